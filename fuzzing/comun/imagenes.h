#pragma once
#include <SDL.h>

#include <string>

// Small pictures for the targets' scratch folders: W x H, one colour, the bottom-left
// pixel in the key colour.
namespace fuzz {

inline bool GuardarImagen(const std::string& Ruta, int W, int H) {
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!S) return false;
  SDL_FillRect(S, nullptr, SDL_MapRGB(S->format, 200, 120, 40));
  SDL_Rect Clave{0, H - 1, 1, 1};
  SDL_FillRect(S, &Clave, SDL_MapRGB(S->format, 255, 0, 255));
  const bool Hecho = SDL_SaveBMP(S, Ruta.c_str()) == 0;
  SDL_FreeSurface(S);
  return Hecho;
}

}  // namespace fuzz
