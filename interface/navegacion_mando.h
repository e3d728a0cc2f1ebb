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

// A dialog of fields while it is open: keyboard and pad navigation on, the pads opened and
// the pointer shown (in full screen too); everything as it was once the dialog closes.
class TNavegacionDialogo {
 public:
  TNavegacionDialogo();
  ~TNavegacionDialogo();
  TNavegacionDialogo(const TNavegacionDialogo&) = delete;
  TNavegacionDialogo& operator=(const TNavegacionDialogo&) = delete;

  // Before each ImGui frame: the pads' navigation inputs.
  void Rellenar() { FMando.Rellenar(); }

 private:
  TNavegacionMando FMando;
  int FOpcionesAntes = 0;
  bool FPunteroAntes = false;
};
