// Function keys, joystick function buttons and typed codes of the main window.
#include <SDL.h>
#include <SDL_image.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/texto_utf8.h"
#include "interface/global.h"
#include "engine/imagen_segura.h"
#include "actors/jugador.h"
#include "interface/perfil.h"
#include "engine/log.h"
#include "engine/md5.h"
#include "shell/principal.h"
#include "interface/perfil.h"
#include "input/teclas.h"

namespace fs = std::filesystem;

namespace {

// Digests of the six typed codes, in the order they are checked. The codes avoid the
// letters of the function keys and of the menu (h, p, j, k, z, x), which act as they are typed.
constexpr const char* DigestosCodigos[6] = {
    "85bab89075479b2d72b34a159d036a08",  // invulnerable
    "eeb9603d6fdf4a155824172e48c07e4c",  // power up
    "1146a67dc3f47cf8f45b5874893489ea",  // rapid shots
    "0576b97272d1d41dc0e57f11aa516ede",  // long shots
    "e80363b158f83512758d1154a8749c5f",  // fast shots
    "3fc557fe3f1caec458ab067f1333cc46",  // fast walking
};

}  // namespace

// Builds the help text with "\r" as the line break. First come the function keys with their names
// from the configuration, then each local human player's movement, jump and shot keys, read from
// that player's profile file.
std::string TF_Principal::TextoAyuda() const {
  const auto& t = FJuego.FicheroConfiguracion.Teclas;
  std::string r = "KEYS\r\r";
  const std::pair<TFuncion, const char*> lineas[] = {
      {fPause, "   PAUSE"},        {fAyuda, "   HELP"},       {fChat, "   CHAT WRITE"},
      {fVerChat, "   CHAT VIEW"},  {fVerFrames, "   SHOW FPS"}, {fCaptura, "   SNAPSHOOT"},
      {fSalir, "   EXIT"},         {fJugadorAnterior, "   PREVIOUS PLAYER"}, {fJugadorSiguiente, "   NEXT PLAYER"}};
  // Each line is the key's name followed directly by its label, which starts with blanks.
  for (const auto& [f, etiqueta] : lineas) r += NombreTecla(t[f]) + etiqueta + "\r";
  r += "alt + return   FULL SCREEN\r\r" + FLenguaje->Texto("m137") + "\r";
  // Each local player's own keys, from its profile; in the menu, the profile chosen.
  std::vector<std::pair<int, std::string>> jugadores;
  for (const TJugador* j : FJuego.Mundo.ListaJugadores)
    if (j->Local && !j->Bot) jugadores.emplace_back(j->IndiceColor, j->Nombre);
  // With no local player (for example in the menu), the chosen profile is shown if the index is
  // within the list. Its slot 0 leaves out the "player N" prefix below.
  if (jugadores.empty() && FJuego.IndicePerfil >= 0 && FJuego.IndicePerfil < static_cast<int>(FJuego.ListaPerfiles.size()))
    jugadores.emplace_back(0, FJuego.ListaPerfiles[static_cast<size_t>(FJuego.IndicePerfil)]);
  for (const auto& [puesto, nombre] : jugadores) {
    TPerfil p;
    // The profile is read from disk on each call, so the help reflects the keys as currently
    // saved.
    LeerPerfil(RutaPerfil(FJuego.Carpetas.Configuracion(), nombre), p);
    auto tecla = [](int16_t k) { return NombreTecla(static_cast<uint16_t>(k)); };
    r += (puesto > 0 ? FLenguaje->Texto("m143") + " " + std::to_string(puesto) + " " : std::string()) + nombre + ": " +
         FLenguaje->Texto("m138") + " " + tecla(p.TeclaIzquierda) + " " + tecla(p.TeclaDerecha) + ", " +
         FLenguaje->Texto("m139") + " " + tecla(p.TeclaSalto) + ", " + FLenguaje->Texto("m140") + " " +
         tecla(p.TeclaDisparo) + "\r";
  }
  return r + "\r" + FLenguaje->Texto("m141");
}

void TF_Principal::DibujarPausa() {
  TSDLPantalla* p = Pantalla();
  if (p && p->Renderer && FPlataforma.Dibuja() && FJuego.MotorFuentes) {
    // Over the frozen picture, a dark band with the word.
    SDL_SetRenderTarget(p->Renderer, FPlataforma.Lienzo());
    SDL_SetRenderDrawBlendMode(p->Renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(p->Renderer, 0, 0, 0, 150);
    // A semi-transparent black band 52 pixels high across the full logical width. The text is
    // centred horizontally on the band's upper part.
    const SDL_Rect banda{0, 214, TPlataforma::AnchoLogico, 52};
    SDL_RenderFillRect(p->Renderer, &banda);
    FJuego.MotorFuentes->EscribirTexto(FJuego.FuenteTexto20, TPlataforma::AnchoLogico / 2, 226,
                                       FLenguaje->Texto("m136"), true, TSDL_Color{255, 255, 255, 0}, VLMjCenter);
  }
  // The frame is presented even when nothing could be drawn, so the frozen picture still reaches
  // the screen.
  FPlataforma.Presentar();
}

void TF_Principal::FormKeyDown(uint16_t Key, uint16_t Shift) {
  auto& c = FJuego.FicheroConfiguracion;
  const auto& t = c.Teclas;
  // Keys 112–119 map to player slots 1–8 through Key - 111 (112 is slot 1, 119 is slot 8). This
  // only acts during play (state 4) and only on a slot with no player.
  if (FJuego.EstadoJuego == 4 && Key >= 112 && Key <= 119 && !FJuego.Mundo.Jugadores[static_cast<size_t>(Key - 111)]) {
    const int i = Key - 111;
    if (FJuego.Red) {
      // In a session the join goes through the input stream, so every computer makes the
      // player at the same tick; the slot is the session's, the profile this computer's.
      if (FJuego.NombrePendiente[i].empty()) {
        const std::string Nombre = SiguientePerfilLibre("");
        if (!Nombre.empty()) {
          TPerfil P;
          LeerPerfil(RutaPerfil(FJuego.Carpetas.Configuracion(), Nombre), P);
          FJuego.Red->Sesion().Comando({TComando::Unirse, static_cast<uint8_t>(i), P.InvertirDireccion, Nombre});
        }
      }
    } else {
      // Passing the slot's current pending name makes repeated presses step on to the next free
      // profile. The 2600 wait is reset on each step.
      FJuego.NombrePendiente[i] = SiguientePerfilLibre(FJuego.NombrePendiente[i]);
      FJuego.EsperaPendiente[i] = 2600;
    }
  }
  // Alt with key 13 toggles full screen.
  if ((Shift & KMOD_ALT) && Key == 13) PonerPantallaCompleta(!c.PantallaCompleta);
  if (Key == t[fVerFrames]) c.VerFrames = !c.VerFrames;
  if (Key == t[fCaptura]) CapturarPantalla();
  // In a session, pause travels as a command so every computer toggles it at the same tick.
  // Locally it toggles at once and also stops the timer.
  if (Key == t[fPause] && FJuego.EstadoJuego == 4 && !FJuego.ChatVisible && FJuego.Red) {
    FJuego.Red->Sesion().Comando({TComando::Pausa, 0, false, ""});
  } else if (Key == t[fPause] && FJuego.EstadoJuego == 4 && !FJuego.ChatVisible) {
    FPausa = !FPausa;
    // With the timer disabled no ticks run, which is what freezes the game while paused.
    FSDLTimer.SetEnabled(!FPausa);
    if (FPausa && FJuego.MotorSonido) FJuego.MotorSonido->ReproducirSonido("PAUSE");
    if (FPausa) DibujarPausa();
  }
  if (Key == t[fChat] && FJuego.EstadoJuego == 4) {
    FJuego.ChatVisible = !FJuego.ChatVisible;
    FFocoChat = FJuego.ChatVisible;
  }
  if (Key == t[fJugadorSiguiente]) CambiarJugadorVisto(true);
  if (Key == t[fJugadorAnterior]) CambiarJugadorVisto(false);
  // The help dialog runs with the timer stopped, and the timer's previous state is restored
  // afterwards rather than forced on.
  if (Key == t[fAyuda] && !FJuego.ChatVisible) {
    const bool antes = FSDLTimer.Enabled();
    FSDLTimer.SetEnabled(false);
    FDialogos->MostrarMensaje(TextoAyuda(), "", FLenguaje->Texto("b1"), "");
    FSDLTimer.SetEnabled(antes);
  }
  if (Key == t[fVerChat]) {
    auto& chat = FJuego.Chat;
    // Turning the map chat off also clears its lines before writing the notice. Turning it on only
    // writes the notice.
    if (chat.VerChatMapa) {
      chat.BorrarChat();
      chat.EscribirChat("CPU", FLenguaje->Texto("m40"));
      chat.VerChatMapa = false;
    } else {
      chat.VerChatMapa = true;
      chat.EscribirChat("CPU", FLenguaje->Texto("m41"));
    }
  }
}

void TF_Principal::FormKeyPress(char Key) {
  // Return goes on from the end screens, Escape goes to the menu: nothing to abandon there.
  const bool pantallaFin = FJuego.EstadoJuego == TPantallasFin::EstadoResultados ||
                           FJuego.EstadoJuego == TPantallasFin::EstadoPuntuaciones;
  // On the end screens, Return or the exit key goes to FPantallas. Return passes true, and the
  // exit key passes false.
  if (pantallaFin && (Key == 13 || static_cast<unsigned char>(Key) == FJuego.FicheroConfiguracion.Teclas[fSalir])) {
    FPantallas->Tecla(Key == 13);
    return;
  }
  // Key 8 skips the stage during play: locally by setting state 3 at once, in a session by a
  // command that every computer applies at the same tick.
  if (Key == 8 && FJuego.EstadoJuego == 4) {
    if (FJuego.Red) FJuego.Red->Sesion().Comando({TComando::SaltarFase, 0, false, ""});
    else FJuego.EstadoJuego = 3;
  }
  if (Key == 13) {
    // In a session a code reaches every computer in the input stream (cut to what it carries).
    if (FJuego.Red && FJuego.EstadoJuego >= 3 && !FJuego.Tecleado.empty())
      FJuego.Red->Sesion().Comando({TComando::Codigo, 0, false, FJuego.Tecleado.substr(0, MaxNombre)});
    else
      ComprobarCodigo();
    // After Return the typed buffer starts afresh. Any other key, Escape included, is appended, so
    // the buffer keeps growing until Return.
    FJuego.Tecleado.clear();
  } else {
    FJuego.Tecleado += Key;
  }
  const uint16_t salir = FJuego.FicheroConfiguracion.Teclas[fSalir];
  // Escape acts only while the timer runs, so it does nothing while paused or while a modal dialog
  // holds the timer.
  if (FSDLTimer.Enabled() && static_cast<unsigned char>(Key) == salir) {
    // While loading (states 0 and 1) there is no game to abandon: Escape asks to leave.
    if (FJuego.EstadoJuego <= 2) {
      if (FormCloseQuery()) FormClose();
    } else if (FJuego.EstadoJuego == 4 && FJuego.ChatVisible) {
      FJuego.TextoChat.clear();
      FJuego.ChatVisible = false;
    } else {
      PreguntarAbandonar();
    }
  }
  // Keeps the focus request alive so the chat box takes the keyboard on its next draw.
  if (FJuego.ChatVisible) FFocoChat = true;
}

void TF_Principal::ComprobarCodigo(int Equipo) {
  // A code counts at the end of what was typed, whatever came before it.
  const std::string& t = FJuego.Tecleado;
  std::vector<std::string> digestos;
  // Takes the MD5 of every suffix of the typed text, up to 32 characters. For "abcd" that is "d",
  // "cd", "bcd" and "abcd", so a code matches at the end of whatever came before.
  for (size_t n = 1; n <= std::min<size_t>(t.size(), 32); ++n) digestos.push_back(MD5Texto(t.substr(t.size() - n)));
  // The first code that matches applies and the method returns. A text ending in two codes
  // triggers only the earlier one in the list.
  for (int i = 0; i < 6; ++i) {
    if (std::find(digestos.begin(), digestos.end(), DigestosCodigos[i]) == digestos.end()) continue;
    if (i == 0) {
      // Invulnerability is a setting of the configuration, which AjustarMundo then carries into
      // the world.
      FJuego.FicheroConfiguracion.Invulnerable = true;
      FJuego.AjustarMundo();
    }
    if (i == 1) FJuego.Mundo.Ajustes.PowerUp = true;
    for (TJugador* j : FJuego.Mundo.ListaJugadores) {
      // A negative Equipo picks this computer's local players. A session command passes the
      // sending computer's team, so every computer changes the same players.
      if (Equipo < 0 ? !j->Local : j->Equipo != Equipo) continue;
      // Code 1 applies all three player changes below (speed, shot speed, shot lag), but not the
      // shot length that code 3 sets.
      if (i == 1 || i == 5) j->Velocidad = 0.24;
      if (i == 1 || i == 4) j->VelocidadDisparo = 1.6;
      if (i == 1 || i == 2) j->MinLagDisparos = 50;
      if (i == 3) j->LargoDisparo = 300;
    }
    if (FJuego.MotorSonido) FJuego.MotorSonido->ReproducirSonido("CogerRegalo");
    return;
  }
  // Stage identifiers count only in state 2, and only when no code matched.
  if (FJuego.EstadoJuego != 2) return;
  for (size_t p = 0; p < FJuego.ListaFases.size(); ++p) {
    const std::string& id = FJuego.ListaFases[p].Identificador;
    // The typed text must end with the stage's identifier, and an empty identifier never matches.
    if (id.empty() || t.size() < id.size() || t.compare(t.size() - id.size(), id.size(), id) != 0) continue;
    if (FJuego.MotorSonido) FJuego.MotorSonido->ReproducirSonido("CogerRegalo");
    // Sets the index to one before the matching stage: the stage at position 4 gives IndiceFase 3.
    FJuego.Mundo.IndiceFase = static_cast<int32_t>(p) - 1;
    FJuego.ElegirFase = true;
    return;
  }
}

std::string TF_Principal::SiguientePerfilLibre(const std::string& Actual) {
  auto& perfiles = FJuego.ListaPerfiles;
  // An empty Actual means a new join. It plays the credit sound and steps back one, so the loop's
  // first step lands on the current profile again.
  if (Actual.empty()) {
    if (FJuego.MotorSonido) FJuego.MotorSonido->ReproducirSonido("CREDITO");
    --FJuego.IndicePerfil;
  }
  const int n = static_cast<int>(perfiles.size());
  // Tries at most n+1 candidates, wrapping from the last profile to the first. An empty profile
  // list skips the loop and returns "".
  for (int intento = 0; intento <= n && n > 0; ++intento) {
    FJuego.IndicePerfil = static_cast<int16_t>(FJuego.IndicePerfil + 1 >= n ? 0 : FJuego.IndicePerfil + 1);
    // This covers an index of -1 or lower. For example, IndicePerfil -1 with an empty Actual goes
    // to -2, the step gives -1, and this clamp gives 0.
    if (FJuego.IndicePerfil < 0) FJuego.IndicePerfil = 0;
    const std::string& candidato = perfiles[FJuego.IndicePerfil];
    bool ocupado = false;
    for (const TJugador* j : FJuego.Mundo.ListaJugadores)
      if (Mayusculas(j->Nombre) == candidato) ocupado = true;
    for (int s = 1; s <= 8; ++s)
      if (FJuego.NombrePendiente[s] == candidato && FJuego.NombrePendiente[s] != Actual) ocupado = true;
    if (!ocupado) return candidato;
  }
  // No free profile: a chat notice, and an empty name that callers treat as "nothing to join".
  FJuego.Chat.EscribirChat("CPU", FLenguaje->Texto("m100"));
  return "";
}

void TF_Principal::PonerPantallaCompleta(bool Activa) {
  // The setting is stored even without a window or when headless, so the saved configuration
  // follows the request.
  FJuego.FicheroConfiguracion.PantallaCompleta = Activa;
  TSDLPantalla* p = Pantalla();
  if (!p || !p->Window || FPlataforma.Headless()) return;
  // Full screen fills the desktop; the picture keeps its shape with bars at the sides.
  SDL_SetWindowFullscreen(p->Window, Activa ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Leaving full screen restores the window to the logical size and centres it.
  if (!Activa) {
    SDL_SetWindowSize(p->Window, TPlataforma::AnchoLogico, TPlataforma::AltoLogico);
    SDL_SetWindowPosition(p->Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

bool TF_Principal::CapturarPantalla() {
  TSDLPantalla* p = Pantalla();
  if (!p || !p->Renderer) return false;
  // A 32-bit RGB888 surface of the logical size receives the canvas pixels.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, TPlataforma::AnchoLogico, TPlataforma::AltoLogico, 32,
                                                  SDL_PIXELFORMAT_RGB888);
  if (!s) return false;
  SDL_SetRenderTarget(p->Renderer, FPlataforma.Lienzo());
  const bool leido = SDL_RenderReadPixels(p->Renderer, nullptr, SDL_PIXELFORMAT_RGB888, s->pixels, s->pitch) == 0;
  const std::string carpeta = FJuego.Carpetas.Capturas();
  std::string fichero;
  std::error_code ec;
  // The first SnapshotNNN.jpg name that neither exists on disk nor is queued in FCapturas is used.
  // With 001 and 002 present, 003 is chosen, and past 999 the number grows to four digits.
  for (int n = 1;; ++n) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "Snapshot%03d.jpg", n);
    fichero = carpeta + nombre;
    if (!fs::exists(fichero, ec) && !FCapturas.Pendiente(fichero)) break;
  }
  // On a read failure a null surface is still queued, so the failure comes back through
  // RevisarCapturas like a failed save. The method returns true because the job was queued.
  if (!leido) {
    // Nothing to write: the job reports the renderer's reason with the others.
    LogLine(std::string("ERROR reading the frame for a screenshot : ") + SDL_GetError());
    SDL_FreeSurface(s);
    s = nullptr;
  }
  // The job is stamped with the present count, which RevisarCapturas uses to decide when to
  // collect it.
  FCapturas.Encargar(s, fichero, FPlataforma.TicksPresentados());
  return true;
}

void TF_Principal::RevisarCapturas(bool Todas) {
  if (FCapturas.Vacio()) return;
  // Encoding a frame takes far less than this; only a very slow disk makes the game wait.
  constexpr uint32_t PlazoTicks = 20;
  const uint32_t t = FPlataforma.TicksPresentados();
  // Collects jobs queued at least 20 presents ago, or every job when Todas is true. At t = 100
  // that is jobs up to 80, and at t = 15 it is jobs up to 0.
  const uint32_t hasta = Todas ? UINT32_MAX : (t > PlazoTicks ? t - PlazoTicks : 0);
  for (const auto& r : FCapturas.Recoger(hasta)) {
    bool ok = r.Ok;
    if (!ok) LogLine("ERROR saving the screenshot " + r.Fichero + " : " + r.Motivo);
    // When everything is collected, failures are only logged and no dialog is shown.
    if (Todas) continue;
    // Whether the picture could be saved decides whether a message shows: a replay shows it
    // where the recorded run did.
    if (FGrabacion) ok = FGrabacion->Respuesta(ok) != 0;
    if (ok) continue;
    const bool antes = FSDLTimer.Enabled();
    FSDLTimer.SetEnabled(false);
    FDialogos->MostrarMensaje("ERROR: " + r.Fichero + "\r" + r.Motivo, "", FLenguaje->Texto("b1"), "");
    FSDLTimer.SetEnabled(antes);
  }
}

void TF_Principal::PreguntarAbandonar() {
  const bool antes = FSDLTimer.Enabled();
  FSDLTimer.SetEnabled(false);
  const int16_t b = FDialogos->MostrarMensaje(FLenguaje->Texto("m36"), FLenguaje->Texto("b3"), "", FLenguaje->Texto("b4"));
  FSDLTimer.SetEnabled(antes);
  // Only button 1 abandons. A wait message shows while the configuration is saved, and state 1
  // then returns to the menu.
  if (b != 1) return;
  FDialogos->MostrarEspera(FLenguaje->Texto("m59"));
  GrabarConfiguracion();
  FJuego.EstadoJuego = 1;
}

void TF_Principal::MoverPuntero(int DX, int DY) {
  // The pointer lives in logical coordinates, clamped to 0 … width-1 and 0 … height-1.
  FPuntero.x = std::clamp(FPuntero.x + DX, 0, TPlataforma::AnchoLogico - 1);
  FPuntero.y = std::clamp(FPuntero.y + DY, 0, TPlataforma::AltoLogico - 1);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  const SDL_Rect d = FPlataforma.RectDestino();
  // Logical coordinates are scaled into the window's destination rectangle. With d.x 80 and d.w
  // twice the logical width, logical x 10 becomes 80 + 20 = 100.
  e.motion.x = d.x + FPuntero.x * d.w / TPlataforma::AnchoLogico;
  e.motion.y = d.y + FPuntero.y * d.h / TPlataforma::AltoLogico;
  SDL_PushEvent(&e);
}

void TF_Principal::PulsarPuntero(uint8_t Boton, bool Abajo) {
  SDL_Event e{};
  e.type = Abajo ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = Boton;
  e.button.state = Abajo ? SDL_PRESSED : SDL_RELEASED;
  const SDL_Rect d = FPlataforma.RectDestino();
  // The same mapping as in MoverPuntero, so a click lands where the pointer was last moved.
  e.button.x = d.x + FPuntero.x * d.w / TPlataforma::AnchoLogico;
  e.button.y = d.y + FPuntero.y * d.h / TPlataforma::AltoLogico;
  SDL_PushEvent(&e);
}

void TF_Principal::LeerMandos(int32_t MoveCount) {
  const auto& c = FJuego.FicheroConfiguracion;
  const auto& joy = FDXInput->EstadosJoystick();
  const auto& antes = FJuego.EstadosAntes;
  for (TFuncion f : {fAyuda, fChat, fVerChat, fPause, fCaptura, fJugadorAnterior, fJugadorSiguiente, fSalir}) {
    const uint16_t boton = c.Botones[f];
    // A button of 0 means none is assigned to that function.
    if (boton == 0) continue;
    const int estado = BotonAEstado(boton);
    // Only a newly pressed button counts, and it is handled as that function's key, so keys and
    // buttons behave alike.
    if (joy.Contiene(estado) && !antes.Contiene(estado)) FormKeyDown(c.Teclas[f], 0);
  }
  // In the full-screen menu the joystick drives the dialogs' pointer.
  if (FJuego.EstadoJuego != 2 || !c.PantallaCompleta) return;
  auto nuevo = [&](int e) { return joy.Contiene(e) && !antes.Contiene(e); };
  auto suelto = [&](int e) { return !joy.Contiene(e) && antes.Contiene(e); };
  if (nuevo(EstBoton1)) PulsarPuntero(SDL_BUTTON_LEFT, true);
  if (nuevo(EstBoton2)) PulsarPuntero(SDL_BUTTON_RIGHT, true);
  if (suelto(EstBoton1)) PulsarPuntero(SDL_BUTTON_LEFT, false);
  if (suelto(EstBoton2)) PulsarPuntero(SDL_BUTTON_RIGHT, false);
  // The step is taken before the speed grows and is truncated to an integer, so the pointer stays
  // still until VelRaton reaches 1.
  const int paso = static_cast<int>(VelRaton);
  if (joy.Contiene(EstAbajo)) MoverPuntero(0, paso);
  if (joy.Contiene(EstArriba)) MoverPuntero(0, -paso);
  if (joy.Contiene(EstIzquierda)) MoverPuntero(-paso, 0);
  if (joy.Contiene(EstDerecha)) MoverPuntero(paso, 0);
  if (!joy.Vacio()) {
    // Speed grows by MoveCount × 0.018 per call while any joystick state is held (MoveCount 16
    // adds 0.288). Growth stops once the speed reaches 15, and any release resets it to 0.
    if (VelRaton < 15) VelRaton += MoveCount * 0.018f;
  } else {
    VelRaton = 0;
  }
}

void TF_Principal::DibujarCajaChat() {
  // The chat box: white 13-pixel text on dark grey at (92, 49), 465 x 20.
  ImGui::SetNextWindowPos(ImVec2(92, 49));
  ImGui::SetNextWindowSize(ImVec2(465, 20));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3, 1));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ImVec4(0x55 / 255.0f, 0x55 / 255.0f, 0x55 / 255.0f, 1));
  ImGui::Begin("##chat", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground);
  // The focus request is consumed once, so focus is taken on one frame only.
  if (FFocoChat) {
    ImGui::SetKeyboardFocusHere();
    FFocoChat = false;
  }
  char buffer[256];
  // The chat text is copied into a 256-byte buffer, so text longer than 255 bytes is cut to fit.
  SDL_strlcpy(buffer, FJuego.TextoChat.c_str(), sizeof buffer);
  ImGui::SetNextItemWidth(465);
  // With EnterReturnsTrue the call is true only on Enter, which hands the line to the chat. Focus
  // is asked for again if the box is still open.
  if (ImGui::InputText("##e_chat", buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue)) {
    FJuego.TextoChat = buffer;
    FJuego.Chat.EnterEnCaja(FJuego.PuestoChat, FJuego.TextoChat, FJuego.ChatVisible);
    if (FJuego.ChatVisible) FFocoChat = true;
  } else {
    FJuego.TextoChat = buffer;
  }
  ImGui::End();
  // These pops match the one colour and two style variables pushed above.
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
}
