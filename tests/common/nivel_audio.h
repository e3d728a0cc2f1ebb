#pragma once
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Levels of what SDL's disk audio driver wrote: signed 16-bit little-endian samples, every
// channel interleaved. Peak and RMS in dB below full scale; full-scale samples are the ones
// the mix clipped to (or reached) the largest value.
struct TNivelAudio {
  uint64_t Muestras = 0;
  uint64_t FondoEscala = 0;
  double PicoDBFS = -INFINITY;
  double RmsDBFS = -INFINITY;
};

inline std::vector<int16_t> LeerAudioCrudo(const std::string& Fichero) {
  std::ifstream F(Fichero, std::ios::binary);
  std::vector<int16_t> Muestras;
  unsigned char Par[2];
  while (F.read(reinterpret_cast<char*>(Par), 2))
    Muestras.push_back(static_cast<int16_t>(static_cast<uint16_t>(Par[0] | (Par[1] << 8))));
  return Muestras;
}

// While the device opens, before the mixer is hooked to the game's clock, SDL's disk driver
// writes a few buffers of silence, as many as the machine's speed allows: what the game
// sounds like starts after them.
inline void QuitarSilencioInicial(std::vector<int16_t>& M) {
  size_t i = 0;
  while (i < M.size() && M[i] == 0) ++i;
  M.erase(M.begin(), M.begin() + static_cast<std::ptrdiff_t>(i & ~size_t{1}));
}

// Desde and Hasta count samples (all channels); Hasta 0 reads to the end.
inline TNivelAudio MedirAudio(const std::vector<int16_t>& M, size_t Desde = 0, size_t Hasta = 0) {
  if (Hasta == 0 || Hasta > M.size()) Hasta = M.size();
  TNivelAudio N;
  int Pico = 0;
  double Suma = 0;
  for (size_t i = Desde; i < Hasta; ++i) {
    const int s = M[i];
    const int a = std::abs(s);
    Pico = std::max(Pico, a);
    if (s >= 32767 || s <= -32767) ++N.FondoEscala;
    Suma += static_cast<double>(s) * s;
    ++N.Muestras;
  }
  if (N.Muestras == 0) return N;
  if (Pico > 0) N.PicoDBFS = 20 * std::log10(Pico / 32768.0);
  if (Suma > 0) N.RmsDBFS = 10 * std::log10(Suma / static_cast<double>(N.Muestras)) - 20 * std::log10(32768.0);
  return N;
}
