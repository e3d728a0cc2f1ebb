#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

// An SDL stream over a growable byte vector that the caller owns: it reads, writes and
// seeks as a file would (SDL's BMP writer seeks back to patch its header), starting at
// the vector's first byte. Closing it frees the stream, never the vector. Null when SDL
// cannot make one.
SDL_RWops* AbrirRWMemoria(std::vector<uint8_t>& Datos);
