/*
 * Lays out, draws and runs the game's modal message dialog, and draws the non-modal wait notice,
 * both with ImGui over the game's logical canvas. MostrarMensaje measures the text with the
 * layer's font and keeps the layout from CalcularDisposicion. It then hands BucleModal a TModal
 * whose Dibujar calls DibujarMensaje and whose Cerrado watches FBotonPulsado; that field is set by
 * a button click or by Enter, Escape or Space. BucleModal copies the canvas into a texture,
 * repaints it under every frame and puts it back at the end. The wait notice is an overlay the
 * constructor registers with the layer, drawn while FEsperaVisible is set; showing a message hides
 * it first.
 */
#include "interface/dialogos.h"

#include <imgui.h>

#include <algorithm>
#include <sstream>

#include "engine/log.h"

namespace {

// Each visible button takes PasoBoton of row width. CalcularDisposicion and DibujarMensaje both
// use these numbers, so the computed size and the drawn row agree.
constexpr int AnchoBoton = 140, AltoBoton = 29, PasoBoton = 160;
// Background alpha used when VTransparentes is on; with it off, the window is opaque.
constexpr float AlfaTranslucido = 200.0f / 255.0f;

// Splits on CR, LF or CRLF, and a CRLF counts as one break. It always returns at least one piece:
// "" gives {""}, "a\r\nb" gives {"a","b"}, and "a\n" gives {"a",""}.
std::vector<std::string> PartirLineas(const std::string& Texto) {
  std::vector<std::string> r;
  std::string actual;
  for (size_t i = 0; i < Texto.size(); ++i) {
    const char c = Texto[i];
    if (c == '\r' || c == '\n') {
      r.push_back(actual);
      actual.clear();
      // Skips the LF of a CRLF so the pair does not produce an extra empty line.
      if (c == '\r' && i + 1 < Texto.size() && Texto[i + 1] == '\n') ++i;
    } else {
      actual += c;
    }
  }
  r.push_back(actual);
  return r;
}

// Breaks a line at blanks so that no piece is wider than Ancho.
void Envolver(const std::string& Linea, int Ancho, const TMedirTexto& Medir,
              std::vector<std::string>& Salida) {
  // A line that fits is kept byte for byte. Otherwise it is re-split on whitespace, so runs of
  // blanks shrink to one space and leading blanks are lost.
  if (Medir(Linea) <= Ancho) {
    Salida.push_back(Linea);
    return;
  }
  std::istringstream in(Linea);
  std::string palabra, actual;
  while (in >> palabra) {
    const std::string prueba = actual.empty() ? palabra : actual + " " + palabra;
    // A word is moved to a new piece only when something is already there, so a single word wider
    // than Ancho stays whole on its own piece.
    if (!actual.empty() && Medir(prueba) > Ancho) {
      Salida.push_back(actual);
      actual = palabra;
    } else {
      actual = prueba;
    }
  }
  Salida.push_back(actual);
}

}  // namespace

// Worked example: two buttons give AnchoBotones 320. A widest line of 250 gives AnchoEtiqueta
// min(max(250,300,280),600) = 300. Ancho is max(340,320) = 340. Three wrapped lines at 16 give
// AltoEtiqueta 48 and Alto 138; the extra 90 holds the top margin and the button row.
TDisposicionMensaje CalcularDisposicion(const std::string& Texto, const std::string Botones[3],
                                        const TMedirTexto& Medir, int AltoLinea) {
  TDisposicionMensaje d;
  for (int k = 0; k < 3; ++k)
    if (!Botones[k].empty()) d.AnchoBotones += PasoBoton;
  const auto lineas = PartirLineas(Texto);
  int ancho = 0;
  for (const auto& l : lineas) ancho = std::max(ancho, Medir(l));
  // The label is at least 300 wide, or the button row minus 40 if that is more, and at most 600.
  // Lines are wrapped only against this final width.
  d.AnchoEtiqueta = std::min(std::max({ancho, 300, d.AnchoBotones - 40}), 600);
  for (const auto& l : lineas) Envolver(l, d.AnchoEtiqueta, Medir, d.Lineas);
  d.AltoEtiqueta = static_cast<int>(d.Lineas.size()) * AltoLinea;
  // 20 pixels of margin on each side of the label, unless the button row is wider.
  d.Ancho = std::max(d.AnchoEtiqueta + 40, d.AnchoBotones);
  d.Alto = d.AltoEtiqueta + 90;
  return d;
}

// Registers the wait notice as a layer overlay; both lambdas capture this, so the overlay reads
// this object's FEsperaVisible and FTextoEspera.
TDialogos::TDialogos(TPlataforma& Plataforma, TCapaDialogos& Capa)
    : FPlataforma(Plataforma), FCapa(Capa) {
  FCapa.AgregarSuperpuesto({[this] { return FEsperaVisible; }, [this] { DibujarEspera(); }});
}

TDialogos::~TDialogos() = default;

// Gives k only when button k has a caption, otherwise 0. A 0 lets the callers' ?: chains fall
// through to the next candidate.
int16_t TDialogos::Pulsar(int k, const std::string Botones[3]) const {
  return (k >= 1 && k <= 3 && !Botones[k - 1].empty()) ? static_cast<int16_t>(k) : 0;
}

void TDialogos::DibujarMensaje(const TDisposicionMensaje& D, const std::string Botones[3]) {
  // Centred only when the window appears; SetNextWindowFocus each frame keeps it above other ImGui
  // windows.
  ImGui::SetNextWindowPos(ImVec2(static_cast<float>((TPlataforma::AnchoLogico - D.Ancho) / 2),
                                 static_cast<float>((TPlataforma::AltoLogico - D.Alto) / 2)),
                          ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(D.Ancho), static_cast<float>(D.Alto)));
  ImGui::SetNextWindowBgAlpha(VTransparentes ? AlfaTranslucido : 1.0f);
  ImGui::SetNextWindowFocus();
  ImGui::Begin("##mensaje", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar);
  // Each wrapped line is centred inside the label area, which starts 20 pixels from the left edge
  // and 24 from the top.
  float y = 24;
  for (const auto& l : D.Lineas) {
    const float w = ImGui::CalcTextSize(l.c_str()).x;
    ImGui::SetCursorPos(ImVec2(20 + (D.AnchoEtiqueta - w) / 2, y));
    ImGui::TextUnformatted(l.c_str());
    y += ImGui::GetTextLineHeight();
  }
  // The visible buttons side by side, 10 pixels apart, centred under the text.
  int visibles = 0;
  for (int k = 0; k < 3; ++k) visibles += !Botones[k].empty();
  // Centres the row: with two buttons in a 340-wide dialog, x starts at (340 - 300) / 2 = 20.
  float x = (D.Ancho - (visibles * PasoBoton - 20)) / 2.0f;
  for (int k = 0; k < 3; ++k) {
    if (Botones[k].empty()) continue;
    // The buttons sit 12 pixels above the bottom edge.
    ImGui::SetCursorPos(ImVec2(x, static_cast<float>(D.Alto - 12 - AltoBoton)));
    // Buttons with equal captions would clash as ImGui ids; PushID(k) tells them apart. A click
    // stores the 1-based button number.
    ImGui::PushID(k);
    if (ImGui::Button(Botones[k].c_str(), ImVec2(AnchoBoton, AltoBoton))) FBotonPulsado = static_cast<int16_t>(k + 1);
    if (ImGui::IsItemHovered()) ImGui::SetMouseCursor(ImGuiMouseCursor_Hand);
    ImGui::PopID();
    x += PasoBoton;
  }
  ImGui::End();
}

// Returns at once when the layer is not started or there is no renderer, so M.Cerrado may still be
// false afterwards. Callers settle their own state; MostrarMensaje does so after the call.
void TDialogos::BucleModal(const TModal& M) {
  TSDLPantalla* p = FPlataforma.Pantalla();
  if (!FCapa.Iniciada() || !p || !p->Renderer) return;
  SDL_Renderer* r = p->Renderer;
  // The dialog stands over the frame that was on screen; each modal loop keeps its own
  // copy, so a message opened over another dialog gives the right picture back.
  SDL_Texture* fondo = FPlataforma.Dibuja() ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                                TPlataforma::AnchoLogico, TPlataforma::AltoLogico)
                                           : nullptr;
  // Snapshots the canvas into the texture, then points the target back at the canvas for drawing.
  if (fondo) {
    SDL_SetRenderTarget(r, fondo);
    SDL_RenderCopy(r, FPlataforma.Lienzo(), nullptr, nullptr);
    SDL_SetRenderTarget(r, FPlataforma.Lienzo());
  }
  // The ms between frames goes to NuevoFrame in seconds, for example 16 ms becomes 0.016.
  uint32_t antes = FPlataforma.Reloj();
  while (!M.Cerrado() && !FPlataforma.Terminado()) {
    FPlataforma.ProcesarEventos([&](const SDL_Event& e) {
      // Evento sees each event first; the layer gets it when Evento is absent or returns false.
      if (!(M.Evento && M.Evento(e))) FCapa.ProcesarEvento(e);
    });
    // An event may have closed the dialog; leaving here avoids drawing one more frame of it.
    if (M.Cerrado()) break;
    // Repainting the saved picture every frame keeps earlier frames of the dialog from piling up
    // under it.
    if (fondo) {
      SDL_SetRenderTarget(r, FPlataforma.Lienzo());
      SDL_RenderCopy(r, fondo, nullptr, nullptr);
    }
    const uint32_t ahora = FPlataforma.Reloj();
    if (M.AntesDelFrame) M.AntesDelFrame();
    FCapa.NuevoFrame((ahora - antes) / 1000.0f);
    antes = ahora;
    ImGui::PushFont(FCapa.Fuente());
    M.Dibujar();
    ImGui::PopFont();
    FCapa.Dibujar();
    FPlataforma.Presentar();
    if (M.Despues) M.Despues();
    // Headless runs advance the platform clock by 15 ms instead of sleeping, so frame times stay
    // non-zero without waiting on real time.
    if (FPlataforma.Headless())
      FPlataforma.AvanzarReloj(15);
    else
      SDL_Delay(10);
  }
  // The dialog's own frame is gone: put the picture under it back.
  if (fondo) {
    SDL_SetRenderTarget(r, FPlataforma.Lienzo());
    SDL_RenderCopy(r, fondo, nullptr, nullptr);
    SDL_DestroyTexture(fondo);
  }
}

int16_t TDialogos::MostrarMensaje(const std::string& Texto, const std::string& Boton1,
                                  const std::string& Boton2, const std::string& Boton3) {
  // The wait overlay draws while FEsperaVisible is set; hiding it first leaves only the message on
  // screen.
  OcultarEspera();
  const std::string botones[3] = {Boton1, Boton2, Boton3};
  TSDLPantalla* p = FPlataforma.Pantalla();
  if (Desatendido && Desatendido()) {
    LogLine("message answered by itself, nobody being there: " + Texto, true);
    // Default answer: button 3 if shown, else 2, else 1 (1 even with an empty caption). For
    // ErrorFatal's ("", accept, "") this gives 2.
    FBotonPulsado = Pulsar(3, botones) ? 3 : Pulsar(2, botones) ? 2 : 1;
    return FBotonPulsado;
  }
  if (!FCapa.Iniciada() || !p || !p->Renderer) {
    // No window to ask in: log it and take the safe answer (Escape's).
    LogLine("message without a window: " + Texto);
    FBotonPulsado = Pulsar(3, botones) ? 3 : Pulsar(2, botones) ? 2 : 1;
    return FBotonPulsado;
  }
  // medir uses ImGui's current font. medirCon uses the layer's font at its own size, with a huge
  // wrap width so nothing wraps while measuring, and falls back to medir without a font. Widths
  // are rounded to the nearest pixel.
  const auto medir = [](const std::string& t) { return static_cast<int>(ImGui::CalcTextSize(t.c_str()).x + 0.5f); };
  ImFont* f = FCapa.Fuente();
  const auto medirCon = [f, &medir](const std::string& t) {
    return f ? static_cast<int>(f->CalcTextSizeA(f->FontSize, 1e9f, 0, t.c_str()).x + 0.5f) : medir(t);
  };
  // Line height is the font's size, or 16 when there is no font.
  const TDisposicionMensaje d = CalcularDisposicion(Texto, botones, medirCon, f ? static_cast<int>(f->FontSize) : 16);
  FDisposicion = d;
  FBotonPulsado = 0;
  FMensajeVisible = true;
  FCapa.DibujarPuntero(PunteroOculto && PunteroOculto());
  // Remembers whether the system pointer was shown and forces it on so buttons can be clicked; it
  // is restored before returning.
  const bool puntero = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
  SDL_ShowCursor(SDL_ENABLE);
  // The message's own keys; the dialogs' keyboard navigation stays off while it shows.
  ImGuiIO& io = ImGui::GetIO();
  const ImGuiConfigFlags navegacion = io.ConfigFlags;
  // With navigation on, Enter or Space could also press an ImGui-focused button on top of the
  // handler below.
  io.ConfigFlags &= ~(ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad);
  TModal m;
  m.Cerrado = [this] { return FBotonPulsado != 0; };
  // Keys act only while no button is chosen. Enter picks 1, else 2. Escape picks 3, else 2. Space
  // picks 2. A 0 result, meaning the button is missing, keeps the dialog open, and false lets the
  // layer see the key too.
  m.Evento = [&](const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN || FBotonPulsado) return false;
    switch (e.key.keysym.sym) {
      case SDLK_RETURN:
      case SDLK_KP_ENTER: FBotonPulsado = Pulsar(1, botones) ? 1 : Pulsar(2, botones); break;
      case SDLK_ESCAPE: FBotonPulsado = Pulsar(3, botones) ? 3 : Pulsar(2, botones); break;
      case SDLK_SPACE: FBotonPulsado = Pulsar(2, botones); break;
      default: break;
    }
    return false;
  };
  m.Dibujar = [&] { DibujarMensaje(d, botones); };
  BucleModal(m);
  // The run ended with the dialog open: it closes as cancelled.
  if (FBotonPulsado == 0) FBotonPulsado = Pulsar(3, botones) ? 3 : Pulsar(2, botones) ? 2 : 1;
  // Navigation flags come back before AlCerrarMensaje runs.
  io.ConfigFlags = navegacion;
  FMensajeVisible = false;
  if (AlCerrarMensaje) AlCerrarMensaje();
  SDL_ShowCursor(puntero ? SDL_ENABLE : SDL_DISABLE);
  return FBotonPulsado;
}

// No wrapping here: the label width is the widest line clamped to 250..580, and the height is one
// line height per line plus 64. It pushes the layer's font itself because it draws as an overlay,
// outside the font push of a modal's Dibujar.
void TDialogos::DibujarEspera() {
  const float alto = ImGui::GetTextLineHeight();
  const auto lineas = PartirLineas(FTextoEspera);
  float ancho = 0;
  for (const auto& l : lineas) ancho = std::max(ancho, ImGui::CalcTextSize(l.c_str()).x);
  const float etiqueta = std::clamp(ancho, 250.0f, 580.0f);
  const float w = etiqueta + 40, h = alto * lineas.size() + 64;
  ImGui::SetNextWindowPos(ImVec2((TPlataforma::AnchoLogico - w) / 2, (TPlataforma::AltoLogico - h) / 2),
                          ImGuiCond_Appearing);
  ImGui::SetNextWindowSize(ImVec2(w, h));
  ImGui::SetNextWindowBgAlpha(VTransparentes ? AlfaTranslucido : 1.0f);
  ImGui::PushFont(FCapa.Fuente());
  ImGui::Begin("##espera", nullptr,
               ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                   ImGuiWindowFlags_NoFocusOnAppearing);
  float y = 32;
  for (const auto& l : lineas) {
    ImGui::SetCursorPos(ImVec2(20 + (etiqueta - ImGui::CalcTextSize(l.c_str()).x) / 2, y));
    ImGui::TextUnformatted(l.c_str());
    y += alto;
  }
  ImGui::End();
  ImGui::PopFont();
}

// Only sets state and the wait cursor; the overlay draws it in every later frame until
// OcultarEspera.
void TDialogos::MostrarEspera(const std::string& Texto) {
  FTextoEspera = Texto;
  FEsperaVisible = true;
  SDL_Cursor* espera = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  if (espera) SDL_SetCursor(espera);
  // Paint it now over the current frame, so it shows before the work starts.
  if (FCapa.Iniciada() && !FCapa.EnFrame()) FPlataforma.Presentar();
}

// Calling it again does nothing; the pointer goes back to the system default.
void TDialogos::OcultarEspera() {
  if (!FEsperaVisible) return;
  FEsperaVisible = false;
  SDL_SetCursor(SDL_GetDefaultCursor());
}

// AlErrorFatal runs before the message, and the message is still shown and answered. With only the
// middle button, Enter, Escape and Space all give 2.
void TDialogos::ErrorFatal(const std::string& Texto, const std::string& BotonAceptar) {
  if (AlErrorFatal) AlErrorFatal();
  MostrarMensaje(Texto, "", BotonAceptar, "");
}
