#include "tools/assets/codificar.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace assets {

namespace {

// A growing in-memory file for SDL's writers (the BMP writer seeks back to patch its header).
struct Memoria {
  std::vector<uint8_t>* Datos;
  size_t Pos;
};

Sint64 TamMem(SDL_RWops* Rw) { return static_cast<Sint64>(static_cast<Memoria*>(Rw->hidden.unknown.data1)->Datos->size()); }

Sint64 SeekMem(SDL_RWops* Rw, Sint64 Offset, int Desde) {
  auto* M = static_cast<Memoria*>(Rw->hidden.unknown.data1);
  Sint64 Base = 0;
  if (Desde == RW_SEEK_CUR) Base = static_cast<Sint64>(M->Pos);
  if (Desde == RW_SEEK_END) Base = static_cast<Sint64>(M->Datos->size());
  const Sint64 Nueva = Base + Offset;
  if (Nueva < 0) return -1;
  M->Pos = static_cast<size_t>(Nueva);
  return Nueva;
}

size_t ReadMem(SDL_RWops* Rw, void* Ptr, size_t Tam, size_t N) {
  auto* M = static_cast<Memoria*>(Rw->hidden.unknown.data1);
  if (Tam == 0 || M->Pos >= M->Datos->size()) return 0;
  const size_t Piezas = std::min(N, (M->Datos->size() - M->Pos) / Tam);
  std::memcpy(Ptr, M->Datos->data() + M->Pos, Piezas * Tam);
  M->Pos += Piezas * Tam;
  return Piezas;
}

size_t WriteMem(SDL_RWops* Rw, const void* Ptr, size_t Tam, size_t N) {
  auto* M = static_cast<Memoria*>(Rw->hidden.unknown.data1);
  const size_t Bytes = Tam * N;
  if (M->Pos + Bytes > M->Datos->size()) M->Datos->resize(M->Pos + Bytes);
  std::memcpy(M->Datos->data() + M->Pos, Ptr, Bytes);
  M->Pos += Bytes;
  return N;
}

int CloseMem(SDL_RWops* Rw) {
  SDL_FreeRW(Rw);
  return 0;
}

SDL_RWops* AbrirMemoria(Memoria& M) {
  SDL_RWops* Rw = SDL_AllocRW();
  if (!Rw) return nullptr;
  Rw->type = SDL_RWOPS_UNKNOWN;
  Rw->hidden.unknown.data1 = &M;
  Rw->size = TamMem;
  Rw->seek = SeekMem;
  Rw->read = ReadMem;
  Rw->write = WriteMem;
  Rw->close = CloseMem;
  return Rw;
}

// Keyed pixels: clear ones take the key, drawn ones never equal it.
Color PixelConClave(Color C, Color Fondo) {
  if (!C.Opaco()) return Fondo;
  C.a = 255;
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
  Memoria M{&Datos, 0};
  SDL_RWops* Rw = AbrirMemoria(M);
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
  Memoria M{&Datos, 0};
  SDL_RWops* Rw = AbrirMemoria(M);
  const bool Ok = Rw && SDL_SaveBMP_RW(S, Rw, 1) == 0;
  SDL_FreeSurface(S);
  if (!Ok) Error = std::string("cannot encode BMP: ") + SDL_GetError();
  return Ok;
}

}  // namespace assets

