/*
 * Runs an ImGui context on the game's logical canvas. Iniciar creates it, loads the dialog font
 * and sets the style; ProcesarEvento turns SDL events into ImGui input; NuevoFrame and Dibujar
 * bracket each frame. Mouse buttons and wheel are gathered in members between frames and handed
 * over in NuevoFrame, while keys and text go straight into ImGuiIO. FEnFrame ties the frame calls
 * together, so Dibujar renders only a frame that NuevoFrame began, and DibujarSuperpuestos opens a
 * frame of its own only when none is open.
 */
#include "interface/capa_dialogos.h"

#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>

#include "engine/fichero_seguro.h"
#include "interface/fuente_ttf.h"
#include "engine/log.h"

namespace {
// Upper bound of 32 MiB on the font file read.
constexpr size_t LimiteFuente = 32u << 20;
}  // namespace

TCapaDialogos::~TCapaDialogos() { Finalizar(); }

bool TCapaDialogos::Iniciar(const std::string& Fuente) {
  // A second call does nothing, so the context and fonts are built once until Finalizar.
  if (FIniciada) return true;
  TSDLPantalla* p = FPlataforma.Pantalla();
  if (!p || !p->Renderer) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // dialogs place themselves; nothing to remember
  io.LogFilename = nullptr;
  io.BackendPlatformName = "tarvella";
  // ImGui's key map indexes io.KeysDown by scancode, the same index ProcesarEvento writes.
  io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
  io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
  io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
  io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
  io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
  io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
  io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
  io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;  // activates with keyboard navigation
  io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
  io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
  io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
  io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
  io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
  io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
  // ImGui keeps the returned pointer after the call, so the text is copied into a static string
  // and SDL's buffer is freed at once. Each call overwrites the previous copy.
  io.SetClipboardTextFn = [](void*, const char* t) { SDL_SetClipboardText(t); };
  io.GetClipboardTextFn = [](void*) -> const char* {
    static std::string copia;
    char* t = SDL_GetClipboardText();
    copia = t ? t : "";
    SDL_free(t);
    return copia.c_str();
  };

  // Latin-1 and Latin Extended cover the shipped languages' accents.
  static const ImWchar rangos[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2026, 0};
  // Read here, as a regular file of a sane size, and checked: a damaged font must not
  // stop the program inside the font atlas.
  FDatosFuente.clear();
  std::string motivo;
  if (!Fuente.empty()) {
    // An empty motivo is taken as a usable font. A failed read puts the read error there instead.
    const TResultadoFichero r = LeerFicheroRegular(Fuente, LimiteFuente, FDatosFuente);
    motivo = r == TResultadoFichero::Correcto ? MotivoFuenteIlegible(FDatosFuente) : TextoResultado(r);
  }
  if (!Fuente.empty() && motivo.empty()) {
    ImFontConfig cfg;
    // The atlas does not own the bytes, so FDatosFuente must stay unchanged while the context
    // lives, because the atlas reads from it.
    cfg.FontDataOwnedByAtlas = false;
    const int largo = static_cast<int>(FDatosFuente.size());
    FFuente = io.Fonts->AddFontFromMemoryTTF(FDatosFuente.data(), largo, 16.0f, &cfg, rangos);
    // Dense dialogs (the options) set their fields in a smaller size of the same face.
    FFuentePeque = io.Fonts->AddFontFromMemoryTTF(FDatosFuente.data(), largo, 13.0f, &cfg, rangos);
  } else {
    // An empty Fuente falls back quietly to the built-in font; only a named file that failed is
    // logged.
    if (!Fuente.empty()) LogLine("dialog font " + Fuente + " " + motivo + ": using the built-in one");
    FDatosFuente.clear();
    FFuente = io.Fonts->AddFontDefault();
  }
  // With the built-in font FFuentePeque is still null here, so both getters return the same font.
  if (!FFuentePeque) FFuentePeque = FFuente;
  // Built now, so texts can be measured before the first frame is drawn.
  io.Fonts->Build();

  ImGuiStyle& st = ImGui::GetStyle();
  st.WindowRounding = 0;
  st.FrameRounding = 0;
  st.WindowBorderSize = 1;
  st.FrameBorderSize = 1;
  st.Colors[ImGuiCol_WindowBg] = ImVec4(0, 0, 0, 1);
  st.Colors[ImGuiCol_Border] = ImVec4(0.75f, 0.75f, 0.75f, 1);
  st.Colors[ImGuiCol_Text] = ImVec4(1, 1, 1, 1);
  const float gris = 0x22 / 255.0f;  // 2236962, the buttons' dark grey
  st.Colors[ImGuiCol_Button] = ImVec4(gris, gris, gris, 1);
  st.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.27f, 0.27f, 0.27f, 1);
  st.Colors[ImGuiCol_ButtonActive] = ImVec4(0.40f, 0.40f, 0.40f, 1);
  st.Colors[ImGuiCol_FrameBg] = ImVec4(0x55 / 255.0f, 0x55 / 255.0f, 0x55 / 255.0f, 1);

  // If the renderer back end fails, the context is destroyed and FIniciada stays false, so a later
  // Iniciar starts over.
  if (!ImGui_ImplSDLRenderer_Init(p->Renderer)) {
    ImGui::DestroyContext();
    return false;
  }
  FIniciada = true;
  return true;
}

void TCapaDialogos::Finalizar() {
  if (!FIniciada) return;
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui::DestroyContext();
  FIniciada = false;
  // The fonts belonged to the destroyed atlas, so the pointers are cleared.
  FFuente = FFuentePeque = nullptr;
}

void TCapaDialogos::ProcesarEvento(const SDL_Event& E) {
  if (!FIniciada) return;
  ImGuiIO& io = ImGui::GetIO();
  switch (E.type) {
    case SDL_MOUSEMOTION: {
      // Positions go through VentanaALogico, so a scaled window still hits the canvas points that
      // ImGui lays out.
      const SDL_Point p = FPlataforma.VentanaALogico(E.motion.x, E.motion.y);
      io.MousePos = ImVec2(static_cast<float>(p.x), static_cast<float>(p.y));
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_Point p = FPlataforma.VentanaALogico(E.button.x, E.button.y);
      io.MousePos = ImVec2(static_cast<float>(p.x), static_cast<float>(p.y));
      // Left, right and middle map to ImGui's buttons 0, 1 and 2; other buttons are ignored.
      const int b = E.button.button == SDL_BUTTON_LEFT ? 0 : E.button.button == SDL_BUTTON_RIGHT ? 1
                  : E.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) break;
      FBotonAbajo[b] = E.type == SDL_MOUSEBUTTONDOWN;
      // A press and release within one frame still counts as a click.
      if (E.type == SDL_MOUSEBUTTONDOWN) FBotonPulsado[b] = true;
      break;
    }
    case SDL_MOUSEWHEEL:
      // Wheel steps add up until NuevoFrame hands them over and resets the total.
      FRueda += static_cast<float>(E.wheel.y);
      break;
    case SDL_TEXTINPUT:
      io.AddInputCharactersUTF8(E.text.text);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int s = E.key.keysym.scancode;
      // The bounds test keeps scancodes beyond io.KeysDown from writing outside it.
      if (s >= 0 && s < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[s] = E.type == SDL_KEYDOWN;
      const SDL_Keymod m = static_cast<SDL_Keymod>(E.key.keysym.mod);
      // The modifier flags come from each key event's mod field, not from the modifier keys' own
      // KeysDown slots.
      io.KeyShift = (m & KMOD_SHIFT) != 0;
      io.KeyCtrl = (m & KMOD_CTRL) != 0;
      io.KeyAlt = (m & KMOD_ALT) != 0;
      break;
    }
    case SDL_WINDOWEVENT:
      // Keys and buttons held when the focus leaves would never see their release, so they are
      // cleared. FBotonPulsado is left alone, so a press already seen still counts.
      if (E.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        for (bool& k : io.KeysDown) k = false;
        for (bool& b : FBotonAbajo) b = false;
      }
      break;
    default:
      break;
  }
}

void TCapaDialogos::NuevoFrame(float Segundos) {
  if (!FIniciada) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(TPlataforma::AnchoLogico, TPlataforma::AltoLogico);
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // A zero or negative time, such as the 0 that DibujarSuperpuestos passes, becomes one 60th of a
  // second.
  io.DeltaTime = Segundos > 0 ? Segundos : 1.0f / 60.0f;
  for (int i = 0; i < 3; ++i) {
    // Example: a press and release in the same frame leave FBotonAbajo false but FBotonPulsado
    // true. MouseDown is then true for this frame and false in the next, which ImGui reads as a
    // click.
    io.MouseDown[i] = FBotonAbajo[i] || FBotonPulsado[i];
    FBotonPulsado[i] = false;
  }
  io.MouseWheel = FRueda;
  FRueda = 0;
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui::NewFrame();
  FEnFrame = true;
}

void TCapaDialogos::Dibujar() {
  if (!FIniciada || !FEnFrame) return;
  // Cleared before rendering, so a second Dibujar in the same frame does nothing.
  FEnFrame = false;
  ImGui::Render();
  // Undrawn runs build the frame (buttons still answer clicks) but render nothing.
  if (!FPlataforma.Dibuja()) return;
  TSDLPantalla* p = FPlataforma.Pantalla();
  // Draws onto the canvas from Lienzo rather than the window, so the dialogs are scaled with the
  // game picture.
  if (p && p->Renderer) SDL_SetRenderTarget(p->Renderer, FPlataforma.Lienzo());
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void TCapaDialogos::DibujarPuntero(bool Si) {
  if (FIniciada) ImGui::GetIO().MouseDrawCursor = Si;
}

void TCapaDialogos::DibujarSuperpuestosEnFrame() {
  // An overlay with an empty Activo function is never drawn.
  for (auto& s : FSuperpuestos)
    if (s.Activo && s.Activo()) s.Dibujar();
}

void TCapaDialogos::DibujarSuperpuestos() {
  // Skips when a frame is already open; those frames draw their overlays through
  // DibujarSuperpuestosEnFrame.
  if (!FIniciada || FEnFrame) return;
  bool alguno = false;
  for (auto& s : FSuperpuestos) alguno = alguno || (s.Activo && s.Activo());
  if (!alguno) return;
  // Passing 0 makes NuevoFrame use its default frame time.
  NuevoFrame(0);
  DibujarSuperpuestosEnFrame();
  Dibujar();
}
