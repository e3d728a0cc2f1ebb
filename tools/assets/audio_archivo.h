// Encoders for the rendered audio: 16-bit PCM WAV for effects, Ogg Vorbis for music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

// Interleaved float samples in -1..1 to a 16-bit WAV file image.
std::vector<uint8_t> CodificarWav(const std::vector<float>& Muestras, int Canales, int Frecuencia);

// Interleaved float samples to an Ogg Vorbis file image (quality 0..1). Deterministic:
// the stream serial is fixed. Returns an empty vector and fills Error on failure.
std::vector<uint8_t> CodificarOgg(const std::vector<float>& Muestras, int Canales, int Frecuencia, float Calidad,
                                  std::string& Error);

}  // namespace assets
