#pragma once
#include <SDL.h>

#include <vector>

// Gamepad navigation of the dialogs: every joystick's d-pad, hat and left stick move the
// focus, its first button (A) activates, the second (B) backs out of a field, the third or
// fourth (X, Y) starts typing in a text field. Joysticks opened here are closed on destruction.
class TNavegacionMando {
 public:
  TNavegacionMando();
  ~TNavegacionMando();
  TNavegacionMando(const TNavegacionMando&) = delete;
  TNavegacionMando& operator=(const TNavegacionMando&) = delete;

  bool HayMando() const { return !FMandos.empty() || !FJoysticks.empty(); }
  // Before each ImGui frame: fills the frame's navigation inputs from the devices.
  void Rellenar();

 private:
  std::vector<SDL_GameController*> FMandos;
  std::vector<SDL_Joystick*> FJoysticks;  // devices without a controller mapping
};
