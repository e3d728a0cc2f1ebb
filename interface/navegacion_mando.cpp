/*
 * TNavegacionMando opens every device SDL reports when it is built, game controllers through the
 * controller API and the rest as raw joysticks, and closes them when destroyed. Rellenar runs
 * before each ImGui frame: it sets or clears the gamepad backend flag, then merges each device's
 * buttons, hat and left stick into ImGui's navigation inputs, so a press on any one device counts.
 * TNavegacionDialogo owns one TNavegacionMando and, while it exists, turns on keyboard and pad
 * navigation and shows the pointer, putting both back as they were on destruction.
 */
#include "interface/navegacion_mando.h"

#include <imgui.h>

#include <algorithm>

namespace {
// Axis readings run from -32768 to 32767; a stick counts as a direction only past 12000 either
// way, so small drift at rest does not move the focus.
constexpr int16_t ZonaMuerta = 12000;

// Only ever raises an input to 1 and never lowers it, so with several devices a released one
// cannot cancel another's press.
void Max(ImGuiIO& Io, ImGuiNavInput Entrada, bool Pulsada) {
  if (Pulsada) Io.NavInputs[Entrada] = 1.0f;
}
}  // namespace

TNavegacionMando::TNavegacionMando() {
  // Without the joystick subsystem no device is opened, the lists stay empty and HayMando is
  // false.
  if (!SDL_WasInit(SDL_INIT_JOYSTICK)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    // Mapped devices are read by named buttons; unmapped ones are opened raw and read by index in
    // Rellenar.
    if (SDL_IsGameController(i)) {
      if (SDL_GameController* m = SDL_GameControllerOpen(i)) FMandos.push_back(m);
    } else if (SDL_Joystick* j = SDL_JoystickOpen(i)) {
      FJoysticks.push_back(j);
    }
  }
}

TNavegacionMando::~TNavegacionMando() {
  for (SDL_GameController* m : FMandos) SDL_GameControllerClose(m);
  for (SDL_Joystick* j : FJoysticks) SDL_JoystickClose(j);
}

void TNavegacionMando::Rellenar() {
  ImGuiIO& io = ImGui::GetIO();
  // Updated every frame so ImGui stops expecting pad input once no device is open.
  if (HayMando())
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
  else
    io.BackendFlags &= ~ImGuiBackendFlags_HasGamepad;
  if (!HayMando()) return;
  // Polls the current state of all opened devices before any of them is read.
  SDL_GameControllerUpdate();
  SDL_JoystickUpdate();
  for (SDL_GameController* m : FMandos) {
    const auto boton = [m](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(m, b) != 0; };
    const auto eje = [m](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(m, a); };
    Max(io, ImGuiNavInput_Activate, boton(SDL_CONTROLLER_BUTTON_A));
    Max(io, ImGuiNavInput_Cancel, boton(SDL_CONTROLLER_BUTTON_B));
    Max(io, ImGuiNavInput_Input, boton(SDL_CONTROLLER_BUTTON_Y) || boton(SDL_CONTROLLER_BUTTON_X));
    Max(io, ImGuiNavInput_DpadLeft, boton(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || eje(SDL_CONTROLLER_AXIS_LEFTX) < -ZonaMuerta);
    Max(io, ImGuiNavInput_DpadRight, boton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || eje(SDL_CONTROLLER_AXIS_LEFTX) > ZonaMuerta);
    Max(io, ImGuiNavInput_DpadUp, boton(SDL_CONTROLLER_BUTTON_DPAD_UP) || eje(SDL_CONTROLLER_AXIS_LEFTY) < -ZonaMuerta);
    Max(io, ImGuiNavInput_DpadDown, boton(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || eje(SDL_CONTROLLER_AXIS_LEFTY) > ZonaMuerta);
  }
  for (SDL_Joystick* j : FJoysticks) {
    // A raw joystick may have fewer buttons or axes than the indices used; missing ones read as
    // released or centred (0).
    const auto boton = [j](int b) { return SDL_JoystickNumButtons(j) > b && SDL_JoystickGetButton(j, b) != 0; };
    const auto eje = [j](int a) { return SDL_JoystickNumAxes(j) > a ? SDL_JoystickGetAxis(j, a) : int16_t{0}; };
    // Only the first hat is read; with no hat it reads as centred and only the stick moves the
    // focus.
    const uint8_t hat = SDL_JoystickNumHats(j) > 0 ? SDL_JoystickGetHat(j, 0) : SDL_HAT_CENTERED;
    Max(io, ImGuiNavInput_Activate, boton(0));
    Max(io, ImGuiNavInput_Cancel, boton(1));
    Max(io, ImGuiNavInput_Input, boton(2) || boton(3));
    Max(io, ImGuiNavInput_DpadLeft, (hat & SDL_HAT_LEFT) || eje(0) < -ZonaMuerta);
    Max(io, ImGuiNavInput_DpadRight, (hat & SDL_HAT_RIGHT) || eje(0) > ZonaMuerta);
    Max(io, ImGuiNavInput_DpadUp, (hat & SDL_HAT_UP) || eje(1) < -ZonaMuerta);
    Max(io, ImGuiNavInput_DpadDown, (hat & SDL_HAT_DOWN) || eje(1) > ZonaMuerta);
  }
}

TNavegacionDialogo::TNavegacionDialogo() {
  ImGuiIO& io = ImGui::GetIO();
  // Saved whole so the destructor restores exactly the earlier flags, whatever else was set.
  FOpcionesAntes = io.ConfigFlags;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
  // SDL_QUERY only reads the visibility; the old state is kept for the destructor.
  FPunteroAntes = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
  SDL_ShowCursor(SDL_ENABLE);
}

TNavegacionDialogo::~TNavegacionDialogo() {
  ImGui::GetIO().ConfigFlags = FOpcionesAntes;
  SDL_ShowCursor(FPunteroAntes ? SDL_ENABLE : SDL_DISABLE);
}
