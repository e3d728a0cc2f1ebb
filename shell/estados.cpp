// The timer step and the game states of the main window.
#include <SDL.h>
#include <strings.h>

#include <cstdio>
#include <exception>

#include "actors/jugador.h"
#include "engine/log.h"
#include "web/pagina_web.h"
#include "shell/principal.h"
#include "shell/version.h"

namespace {
const TSDL_Color Gris{153, 153, 153, 0};
const TSDL_Color Blanco{255, 255, 255, 0};
// Rows of the menu cursor: 235, 270, 305, 340, 375 and 410, each 35 below the one before.
constexpr int YPrimera = 235, YUltima = 410, SaltoMenu = 35;
}  // namespace

// The recording gets the MoveCount reported by the timer, but the step uses at most 30, so a tick
// reporting 45 moves only 30.
void TF_Principal::DX2TimerTimer(int32_t MoveCount) {
  if (FGrabacion) FGrabacion->TimerDisparado(MoveCount);
  MoveCount = std::min(MoveCount, 30);
  try {
    RevisarCapturas();
    if (FJuego.MotorSonido) FJuego.MotorSonido->Update();
    // Last tick's input is kept before Update, so a step can tell a state that began this tick
    // from one that is held (see nuevo in PasoMenu).
    FJuego.EstadosAntes = FDXInput->Estados();
    FDXInput->Update();
    if (FGrabacion) FGrabacion->EntradaPrincipal(*FDXInput);
    // Input during a demo brings the menu back and is used for nothing else.
    if (FDemo && FDemo->AntesDelPaso(MoveCount)) return;
    LeerMandos(MoveCount);
    switch (FJuego.EstadoJuego) {
      case 0: PasoCargarGraficos(); break;
      case 1: PasoPrepararMenu(); break;
      case 2: PasoMenu(); break;
      case 3: PasoSiguienteFase(); break;
      case 4: PasoJugar(MoveCount); break;
      // Both end screens are stepped by FPantallas.
      case TPantallasFin::EstadoResultados:
      case TPantallasFin::EstadoPuntuaciones: FPantallas->Paso(MoveCount); break;
      default: break;
    }
    if (FDemo) FDemo->DespuesDelPaso(MoveCount);
  } catch (const std::exception& e) {
    // The state stays as it is; the next tick runs the step again.
    VLMLog().LogError(NombreClase(e), e.what(), "ERROR in the game state " + std::to_string(FJuego.EstadoJuego));
  }
  // Runs after the catch, so a tick whose step threw is still checked against the recording.
  if (FGrabacion) ComprobarTickGrabado();
}

void TF_Principal::LimpiarLienzo() {
  TSDLPantalla* p = Pantalla();
  // Nothing is cleared without a renderer, or when FPlataforma.Dibuja() is false.
  if (!p || !p->Renderer || !FPlataforma.Dibuja()) return;
  SDL_SetRenderTarget(p->Renderer, FPlataforma.Lienzo());
  SDL_SetRenderDrawColor(p->Renderer, 0, 0, 0, 255);
  SDL_RenderClear(p->Renderer);
}

// State 0: sizes the window unless fullscreen, may ask for a first profile, builds the engines,
// graphics and fonts once, then moves to state 1.
void TF_Principal::PasoCargarGraficos() {
  TSDLPantalla* p = Pantalla();
  if (p && p->Window && !FJuego.FicheroConfiguracion.PantallaCompleta)
    SDL_SetWindowSize(p->Window, TPlataforma::AnchoLogico, TPlataforma::AltoLogico);
  PonerPantallaCompleta(FJuego.FicheroConfiguracion.PantallaCompleta);
  // A first run without profiles asks for one before anything else; cancelling ends the program.
  if (FJuego.ListaPerfiles.empty() && FOpciones.Bots == 0) {
    // The timer is off while the options dialog runs; after ErrorFatal it stays off and the state
    // stays 0, and after Cancel the program closes.
    FSDLTimer.SetEnabled(false);
    const TF_Opciones::TResultado r = MostrarOpciones();
    if (r == TF_Opciones::TResultado::ErrorFatal) return;
    if (r == TF_Opciones::TResultado::Cancel) {
      PuedoCerrar = true;
      FormClose();
      return;
    }
    CargarListaPerfiles();
    FSDLTimer.SetEnabled(true);
  }
  if (!FJuego.GraficosCargados) {
    // Set before loading, so each later pass through state 0 skips this block and only sizes the
    // window.
    FJuego.GraficosCargados = true;
    const std::string& dir = FJuego.CarpetaPrograma;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    FJuego.MotorSprites = std::make_unique<TVLMSpriteEngine>(p, TPlataforma::AnchoLogico, TPlataforma::AltoLogico);
    FJuego.MotorSprites->Dibujar = FPlataforma.Dibuja();
    FJuego.GraficosJuego = std::make_unique<TVLMListaGraficos>(p);
    FJuego.GraficosFase = std::make_unique<TVLMListaGraficos>(p);
    FJuego.GraficosEnemigos = std::make_unique<TVLMListaGraficos>(p);
    FJuego.GraficosJuego->CargarGraficosFicheroIni(dir + "Graficos/Graficos.ini", dir + "Graficos/");
    FFlujo->Conectar();
    FJuego.MotorFuentes = std::make_unique<TVLMFontEngine>(p);
    FJuego.FuenteTexto10 = FJuego.MotorFuentes->CrearFontTexto(dir + "Fonts/verdana.ttf", 10);
    FJuego.FuenteTexto20 = FJuego.MotorFuentes->CrearFontTexto(dir + "Fonts/verdana.ttf", 20, true);
    auto& lista = *FJuego.GraficosJuego;
    FJuego.FuenteLetras = FJuego.MotorFuentes->CrearFontGrafico(lista, VLMFontsGraficosComunes[0]);
    FJuego.FuenteNumerosPeques = FJuego.MotorFuentes->CrearFontGrafico(lista, VLMFontsGraficosComunes[1]);
    FJuego.FuenteNumerosGrandes = FJuego.MotorFuentes->CrearFontGrafico(lista, VLMFontsGraficosComunes[2]);
    FJuego.FuenteContinue = FJuego.MotorFuentes->CrearFontGrafico(lista, VLMFontsGraficosComunes[3]);
    FJuego.PrestarMotores();
    FJuego.Mundo.ColorBlanco = {255, 255, 255, 0};

    TVLMSprite* cursor = FJuego.MotorSprites->Crear<TVLMSprite>(lista.Get("CursorMenu"));
    // Loops through every pattern of its graphic; without the graphic, AnimCount keeps the value
    // the sprite was made with.
    if (TVLMGrafico* g = lista.Get("CursorMenu")) cursor->AnimCount = g->PatternCount();
    cursor->SetZ(50);
    cursor->AnimLooped = true;
    cursor->AnimSpeed = 0.08;
    cursor->Visible = false;
    FJuego.CursorMenu = cursor;

    TVLMSprite* marco = FJuego.MotorSprites->Crear<TVLMSprite>(lista.Get("MarcoChat"), false);
    marco->SetZ(100);
    marco->SetBlendMode(VLMbmBlend);
    marco->SetAlpha(100);
    marco->Visible = false;
    FJuego.SpriteMarcoChat = marco;

    // Applied only during this first load, so changing Transparencias later leaves the loaded
    // graphics as they are.
    if (FJuego.FicheroConfiguracion.Transparencias) {
      auto translucido = [&](const std::string& nombre, uint8_t alfa) {
        if (TVLMGrafico* g = lista.Get(nombre)) {
          g->SetBlendMode(VLMbmBlend);
          g->SetAlpha(alfa);
        }
      };
      translucido("Marcador", 100);
      for (int i = 1; i <= 8; ++i) {
        translucido("f" + std::to_string(i), 120);
        translucido("vida" + std::to_string(i), 200);
      }
      translucido("MiniExtend", 200);
    }
  }
  FJuego.EstadoJuego = 1;
}

// State 1: resets the per-game settings, the players, the chat and the stage list, then moves to
// the menu, state 2.
void TF_Principal::PasoPrepararMenu() {
  // The menu needs what loading makes: without it, load first.
  if (!FJuego.MotorSprites) {
    FJuego.EstadoJuego = 0;
    return;
  }
  auto& m = *FJuego.MotorSprites;
  LimpiarLienzo();
  m.Move(1);
  m.Draw();
  FPlataforma.Presentar();
  // The menu's own music, whatever played before (a stage, a jingle).
  if (auto* s = FJuego.MotorSonido.get(); s && strcasecmp(s->MusicaSonando().c_str(), "MENU") != 0) {
    s->ProximaMusica("", 0, 0);
    s->ReproducirMusica("MENU", -1, 0);
  }
  FJuego.Mundo.Ajustes.PowerUp = false;
  FJuego.ElegirFase = false;
  FJuego.Mundo.Tiempos.CampanaActiva = false;
  FJuego.Mundo.Tiempos.RegaloEspecialIni = 10;
  FJuego.Mundo.Tiempos.RegaloEspecialFin = 25;
  FJuego.Mundo.Tiempos.RegaloTiempoIni = 5;
  FJuego.Mundo.Tiempos.RegaloTiempoFin = 20;
  FJuego.Mundo.Estadisticas.Muertes = 0;
  ++FJuego.Mundo.Estadisticas.Partidas;
  // Each player leaves the lists when the engine frees it; nobody is in the game now.
  for (TJugador* j : FJuego.Mundo.ListaJugadores) j->Dead();
  FJuego.Mundo.ListaJugadores.clear();
  FJuego.PuestoChat = 0;
  for (int i = 1; i <= 8; ++i) {
    FJuego.NombrePendiente[i].clear();
    FJuego.EsperaPendiente[i] = 3000;
  }
  LeerListaFases(FJuego.Carpetas.CarpetasFases(), FJuego.ListaFases, FJuego.Mundo.IndiceFase);
  if (FJuego.Red) {
    // A session plays the server's stages in the server's order.
    std::vector<TInfoMapa> Sesion;
    // The order follows CatalogoSesion; ids that no local stage has are left out, and local stages
    // outside the session are dropped.
    for (const auto& [Id, Crc] : FJuego.Red->Sesion().CatalogoSesion())
      for (const TInfoMapa& F : FJuego.ListaFases)
        if (F.Identificador == Id) Sesion.push_back(F);
    FJuego.ListaFases = std::move(Sesion);
  }
  FJuego.ChatVisible = false;
  FJuego.TextoChat.clear();
  if (FJuego.SpriteMarcoChat) FJuego.SpriteMarcoChat->Visible = false;
  FJuego.Chat.BorrarChat();
  m.SetX(0);
  m.SetY(0);
  FFlujo->LiberarMapa();
  m.Dead();
  // The cursor starts on the first row, the one that starts a game.
  FJuego.CursorMenu->X = 350;
  FJuego.CursorMenu->Y = YPrimera;
  FJuego.CursorMenu->Visible = true;
  FDialogos->OcultarEspera();
  // The mouse pointer is hidden in fullscreen, except on a headless platform.
  if (FJuego.FicheroConfiguracion.PantallaCompleta && !FPlataforma.Headless()) SDL_ShowCursor(SDL_DISABLE);
  FJuego.EstadoJuego = 2;
}

// The six texts m63 to m68 sit at y 245 to 420, 35 apart, each 10 below a cursor row between 235
// and 410.
void TF_Principal::EscribirMenu() {
  auto& f = *FJuego.MotorFuentes;
  const auto t10 = FJuego.FuenteTexto10, t20 = FJuego.FuenteTexto20;
  auto texto = [&](PTTF_Font fuente, int x, int y, const std::string& t, TSDL_Color c) {
    f.EscribirTexto(fuente, x, y, t, true, c, VLMjLeft);
  };
  texto(t10, 595, 465, "RO 602", Gris);
  texto(t10, 75, 465, "Tarvella Online - an original arcade game, made with love for Linux", Gris);
  texto(t10, 7, 0, "www.tarvella-online.net", Blanco);
  texto(t10, 595, 0, "V" + VersionCompleta(), Blanco);
  texto(t20, 325, 200, "1 to 8 players!", Gris);
  texto(t20, 400, 245, FLenguaje->Texto("m63"), Blanco);
  texto(t20, 400, 280, FLenguaje->Texto("m64"), Blanco);
  texto(t20, 400, 315, FLenguaje->Texto("m65"), Blanco);
  texto(t20, 400, 350, FLenguaje->Texto("m66"), Blanco);
  texto(t20, 400, 385, FLenguaje->Texto("m67"), Blanco);
  texto(t20, 400, 420, FLenguaje->Texto("m68"), Blanco);
  if (FJuego.Mundo.Ajustes.PowerUp) texto(t20, 10, 450, "POWER UP!", TSDL_Color{255, 0, 0, 0});
  if (FJuego.ElegirFase) {
    char fase[32];
    // Three digits of IndiceFase + 2: index 3 shows "STAGE 005".
    std::snprintf(fase, sizeof fase, "STAGE %03d", FJuego.Mundo.IndiceFase + 2);
    texto(t20, 150, 450, fase, TSDL_Color{136, 136, 255, 0});
  }
}

// State 2: draws and presents the menu, then reads input unless a message is showing.
void TF_Principal::PasoMenu() {
  LimpiarLienzo();
  try {
    if (TVLMGrafico* logo = FJuego.GraficosJuego->Get("Logo")) logo->Draw(0, 0, 0);
    FJuego.MotorSprites->Move(1);
    FJuego.MotorSprites->Draw();
    EscribirMenu();
  } catch (const std::exception& e) {
    VLMLog().LogError(NombreClase(e), e.what(), "ERROR drawing the menu");
  }
  FPlataforma.Presentar();

  if (FDialogos->MensajeVisible()) return;
  // With bots or a session, the first visit starts a game (state 3) with no input; a later visit
  // ends a headless run, and a windowed run goes on to the normal menu input.
  if (FOpciones.Bots > 0 || FJuego.Red) {
    // --bots plays a game without anyone choosing it; an unattended run ends with it.
    if (!FPartidaDeBotsEmpezada) {
      FPartidaDeBotsEmpezada = true;
      FJuego.EstadoJuego = 3;
      return;
    }
    if (FPlataforma.Headless()) {
      FPlataforma.Terminar();
      return;
    }
  }
  const auto& ahora = FDXInput->Estados();
  // A state counts only on the tick it first appears, so holding a direction moves the cursor one
  // row.
  auto nuevo = [&](int estado) { return ahora.Contiene(estado) && !FJuego.EstadosAntes.Contiene(estado); };
  TVLMSprite& cursor = *FJuego.CursorMenu;
  // The cursor wraps: down from 410 goes to 235, and up from 235 goes to 410.
  if (nuevo(EstAbajo)) cursor.Y = cursor.Y < YUltima ? cursor.Y + SaltoMenu : YPrimera;
  if (nuevo(EstArriba)) cursor.Y = cursor.Y > YPrimera ? cursor.Y - SaltoMenu : YUltima;
  if (nuevo(EstBoton1)) {
    // The chosen row comes from the cursor's Y: 410 exits, 375 opens the options, 340 the tables,
    // 305 creates and 270 joins an online game, and 235 plays.
    const int y = static_cast<int>(cursor.Y);
    if (y == YUltima) {
      // Closes only when FormCloseQuery agrees.
      if (FormCloseQuery()) FormClose();
    } else if (y == 375) {
      FSDLTimer.SetEnabled(false);
      const bool fatal = MostrarOpciones() == TF_Opciones::TResultado::ErrorFatal;
      // The profile list is reloaded whatever the result; the timer restarts only when the result
      // was not fatal.
      CargarListaPerfiles();
      if (!fatal) FSDLTimer.SetEnabled(true);
    } else if (y == 340) {
      // The local high scores first; their fire button opens the online records.
      FPantallas->MostrarTabla(TPantallasFin::TOrigen::Menu);
    } else if (y == YPrimera + SaltoMenu) {
      MenuUnirseOnline();
    } else if (y == YPrimera + 2 * SaltoMenu) {
      MenuCrearOnline();
    } else if (y == YPrimera) {
      FJuego.EstadoJuego = 3;
    }
  }
}

// States 3 and 4 are stepped by FFlujo.
void TF_Principal::PasoSiguienteFase() { FFlujo->PasoSiguienteFase(); }

void TF_Principal::PasoJugar(int32_t MoveCount) { FFlujo->PasoJugar(MoveCount); }
