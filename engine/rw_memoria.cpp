/*
 * Backs an SDL stream with a byte vector that the caller owns. Opening allocates a small cursor
 * record that holds the vector's address and a position, stores it in the stream's spare data
 * pointer, and wires in size, seek, read, write and close callbacks that all reach it through
 * Memoria. Closing deletes that record and the stream but leaves the vector alone.
 */
#include "engine/rw_memoria.h"

#include <algorithm>
#include <cstring>

namespace {

struct TMemoria {
  std::vector<uint8_t>* Datos;
  size_t Pos;
};

TMemoria& Memoria(SDL_RWops* Rw) { return *static_cast<TMemoria*>(Rw->hidden.unknown.data1); }

Sint64 Tamano(SDL_RWops* Rw) { return static_cast<Sint64>(Memoria(Rw).Datos->size()); }

Sint64 Buscar(SDL_RWops* Rw, Sint64 Desplazamiento, int Desde) {
  TMemoria& M = Memoria(Rw);
  const Sint64 Base = Desde == RW_SEEK_SET   ? 0
                      : Desde == RW_SEEK_CUR ? static_cast<Sint64>(M.Pos)
                                             : static_cast<Sint64>(M.Datos->size());
  const Sint64 P = Base + Desplazamiento;
  if (P < 0) return SDL_SetError("seek before start");
  // Seeking past the end is allowed; a later write fills the gap with zero bytes through resize.
  M.Pos = static_cast<size_t>(P);
  return P;
}

size_t Leer(SDL_RWops* Rw, void* Destino, size_t Tam, size_t Max) {
  TMemoria& M = Memoria(Rw);
  if (Tam == 0 || M.Pos >= M.Datos->size()) return 0;
  // Only whole items are read: with 10 bytes left and Tam 4, N is 2 and the last 2 bytes stay
  // unread.
  const size_t N = std::min(Max, (M.Datos->size() - M.Pos) / Tam);
  std::memcpy(Destino, M.Datos->data() + M.Pos, N * Tam);
  M.Pos += N * Tam;
  return N;
}

size_t Escribir(SDL_RWops* Rw, const void* Origen, size_t Tam, size_t Num) {
  TMemoria& M = Memoria(Rw);
  const size_t Bytes = Tam * Num;
  if (M.Pos + Bytes > M.Datos->size()) M.Datos->resize(M.Pos + Bytes);
  if (Bytes) std::memcpy(M.Datos->data() + M.Pos, Origen, Bytes);
  M.Pos += Bytes;
  // A write always reports every item as written, because the vector grows to fit.
  return Num;
}

int Cerrar(SDL_RWops* Rw) {
  delete &Memoria(Rw);
  SDL_FreeRW(Rw);
  return 0;
}

}  // namespace

SDL_RWops* AbrirRWMemoria(std::vector<uint8_t>& Datos) {
  SDL_RWops* Rw = SDL_AllocRW();
  if (!Rw) return nullptr;
  Rw->type = SDL_RWOPS_UNKNOWN;
  Rw->hidden.unknown.data1 = new TMemoria{&Datos, 0};
  Rw->size = Tamano;
  Rw->seek = Buscar;
  Rw->read = Leer;
  Rw->write = Escribir;
  Rw->close = Cerrar;
  return Rw;
}
