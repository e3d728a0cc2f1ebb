#pragma once
#include <SDL.h>

#include <string>

// The start-up splash: a borderless picture, shaped to the logo where the window
// system allows (every pixel of the top-left pixel's colour is cut out).
class TF_Inicio {
 public:
  ~TF_Inicio();
  // False when the picture cannot be loaded; Error then holds the message to show.
  bool Crear(const std::string& CarpetaPrograma, const std::string& Logo, std::string& Error);
  void Liberar();

 private:
  SDL_Window* FVentana = nullptr;
  SDL_Renderer* FRenderer = nullptr;
};
