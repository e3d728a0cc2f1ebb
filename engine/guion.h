#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// An input script: one command a line, "TICK COMMAND ARGS".
//   key down NAME | key up NAME | text TEXT | click X Y | screenshot FILE | close | quit
// Lines starting with '#' and blank lines are ignored.
struct TOrdenGuion {
  enum TTipo { TeclaAbajo, TeclaArriba, Escribir, Click, Captura, Cerrar, Salir };
  uint32_t Tick = 0;
  TTipo Tipo = Salir;
  SDL_Scancode Scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode Keycode = SDLK_UNKNOWN;
  int X = 0, Y = 0;
  std::string Texto;  // text to type, or the screenshot file
  int Linea = 0;
};

class TGuion {
 public:
  // Parses the whole script; on a malformed line returns false and names the line in Error.
  bool Cargar(const std::string& Fichero, std::string& Error);
  bool CargarTexto(const std::string& Contenido, std::string& Error);

  // The commands due at Tick, in script order (each is handed out once).
  std::vector<TOrdenGuion> Pendientes(uint32_t Tick);
  bool Vacio() const { return FSiguiente >= FOrdenes.size(); }
  const std::vector<TOrdenGuion>& Ordenes() const { return FOrdenes; }

 private:
  std::vector<TOrdenGuion> FOrdenes;
  size_t FSiguiente = 0;
};
