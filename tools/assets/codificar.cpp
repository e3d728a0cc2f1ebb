/*
 * Turns a canvas into PNG or BMP bytes held in a vector. CrearSuperficie copies the pixels into an
 * SDL surface, and each public function hands that surface to SDL_image or SDL to encode into a
 * memory stream opened over Datos. In the keyed RGB path, pixels with alpha under 128 take the
 * background colour and drawn pixels are moved off the key. The surface is freed whether or not
 * encoding succeeds.
 */
#include "tools/assets/codificar.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/rw_memoria.h"

namespace assets {

namespace {

// Keyed pixels: clear ones take the key, drawn ones never equal it.
Color PixelConClave(Color C, Color Fondo) {
  if (!C.Opaco()) return Fondo;
  C.a = 255;
  // A drawn magenta pixel becomes (254,0,255), so a loader keying on the key colour never clears
  // it.
  if (C == ColorClave) C.r = 254;
  return C;
}

SDL_Surface* CrearSuperficie(const Lienzo& L, bool Alfa, Color Fondo) {
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormat(0, L.Ancho(), L.Alto(), Alfa ? 32 : 24,
                                                  Alfa ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
  if (!S) return nullptr;
  auto* Bytes = static_cast<uint8_t*>(S->pixels);
  for (int y = 0; y < L.Alto(); ++y) {
    uint8_t* Fila = Bytes + static_cast<size_t>(y) * S->pitch;
    for (int x = 0; x < L.Ancho(); ++x) {
      Color C = L.Leer(x, y);
      if (Alfa) {
        // Fully clear pixels keep alpha 0 but take the background's RGB, so their colour bytes do
        // not depend on what was drawn there.
        if (C.a == 0) C = Color{Fondo.r, Fondo.g, Fondo.b, 0};
        std::memcpy(Fila + x * 4, &C, 4);
      } else {
        C = PixelConClave(C, Fondo);
        Fila[x * 3] = C.r;
        Fila[x * 3 + 1] = C.g;
        Fila[x * 3 + 2] = C.b;
      }
    }
  }
  return S;
}

}  // namespace

bool CodificarPng(const Lienzo& L, bool Alfa, std::vector<uint8_t>& Datos, std::string& Error) {
  Datos.clear();
  SDL_Surface* S = CrearSuperficie(L, Alfa, ColorClave);
  if (!S) {
    Error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  SDL_RWops* Rw = AbrirRWMemoria(Datos);
  const bool Ok = Rw && IMG_SavePNG_RW(S, Rw, 1) == 0;
  SDL_FreeSurface(S);
  if (!Ok) Error = std::string("cannot encode PNG: ") + SDL_GetError();
  return Ok;
}

bool CodificarBmp(const Lienzo& L, Color Fondo, std::vector<uint8_t>& Datos, std::string& Error) {
  Datos.clear();
  SDL_Surface* S = CrearSuperficie(L, false, Fondo);
  if (!S) {
    Error = std::string("cannot make a surface: ") + SDL_GetError();
    return false;
  }
  SDL_RWops* Rw = AbrirRWMemoria(Datos);
  const bool Ok = Rw && SDL_SaveBMP_RW(S, Rw, 1) == 0;
  SDL_FreeSurface(S);
  if (!Ok) Error = std::string("cannot encode BMP: ") + SDL_GetError();
  return Ok;
}

}  // namespace assets

