#pragma once
#include <SDL.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "input/estados_entrada.h"

// How one input reads its joystick: which one, and the dead zone (percent of the range)
// and range of the X, Y and Z axes.
struct TAjustesJoystick {
  int ID = 0;
  std::array<int, 3> ZonaMuerta{50, 50, 50};
  std::array<int, 3> Rango{1000, 1000, 1000};
};

// What one joystick reports: its input states and its axes scaled to their ranges.
struct TLecturaJoystick {
  TEstadosEntrada Estados;
  std::array<int, 3> Ejes{};
};

// Adds to SDL the mappings of a gamecontrollerdb.txt meant for this platform, up to a
// bound (a huge file would delay the start for minutes); the number added.
int AnyadirMapasMandos(const std::string& Datos);

// The joysticks and gamepads plugged in, numbered 0 to 15 as the profiles name them.
// Pads may come and go while the game runs: each is followed by its instance id, and a pad
// that comes back (same GUID) gets its old number again. Recognised gamepads are read
// through SDL's controller mappings, plus those of gamecontrollerdb.txt in the program folder.
//
// Gamepad buttons are numbered 1 A, 2 B, 3 X, 4 Y, 5 start, 6 back, 7 and 8 the shoulders,
// 9 and 10 the stick clicks, 11 guide, 12 misc, 13-16 paddles, 17 touchpad, 18 and 19 the
// triggers; the left stick and the d-pad are the directions. Other joysticks: button n is
// number n + 1, the first two axes and the first hat are the directions.
class TMandos {
 public:
  static constexpr int MaxMandos = 16;

  explicit TMandos(const std::filesystem::path& CarpetaPrograma = {});
  ~TMandos();
  TMandos(const TMandos&) = delete;
  TMandos& operator=(const TMandos&) = delete;

  // Opens pads plugged in since the last call and closes those pulled out. Cheap; once a tick.
  void Actualizar();

  bool Conectado(int Numero) const;
  std::string Nombre(int Numero) const;
  // Number of the pad with this instance id, or -1.
  int NumeroDeInstancia(SDL_JoystickID Instancia) const;

  // The current state of pad Ajustes.ID; empty when it is not connected.
  TLecturaJoystick Leer(const TAjustesJoystick& Ajustes) const;

 private:
  struct TMando {
    SDL_JoystickGUID GUID{};
    bool Usado = false;  // has had a pad: keeps its number for that pad's return
    SDL_JoystickID Instancia = -1;
    SDL_Joystick* Joystick = nullptr;
    SDL_GameController* Controlador = nullptr;
  };
  int HuecoPara(const SDL_JoystickGUID& GUID) const;
  void Abrir(int Dispositivo, SDL_JoystickID Instancia);
  void Cerrar(TMando& Mando);

  std::array<TMando, MaxMandos> FMandos;
  std::set<SDL_JoystickID> FFallidos;  // pads that would not open: not retried every tick
  bool FIniciado = false;
};
