#pragma once
#include <cstdint>
#include <string>

// Repeatable pseudo-random values for the painted graphics: the same stage source
// always gives the same pictures.
inline uint32_t Hash(const std::string& Texto) {
  uint32_t H = 2166136261u;
  for (unsigned char C : Texto) H = (H ^ C) * 16777619u;
  return H;
}

inline uint32_t Mezcla(uint32_t X) {
  X ^= X >> 16;
  X *= 0x7feb352du;
  X ^= X >> 15;
  X *= 0x846ca68bu;
  X ^= X >> 16;
  return X;
}

// A value in -1..1 for a pixel.
inline double Ruido(int X, int Y, uint32_t Semilla) {
  uint32_t H = Mezcla(static_cast<uint32_t>(X) * 73856093u ^ static_cast<uint32_t>(Y) * 19349663u ^ Semilla);
  return (H & 0xFFFF) / 32767.5 - 1.0;
}
