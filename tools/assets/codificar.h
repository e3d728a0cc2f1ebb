// Encoding canvases as image files in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assets/lienzo.h"

namespace assets {

// Colour used for every clear pixel of a keyed sheet; drawn pixels never take it.
inline constexpr Color ColorClave{255, 0, 255, 255};

// Alfa false: an RGB PNG where clear pixels take the key colour (the loader keys
// on the bottom-left pixel). Alfa true: an RGBA PNG keeping partial transparency.
bool CodificarPng(const Lienzo& L, bool Alfa, std::vector<uint8_t>& Datos, std::string& Error);
// A 24-bit BMP where clear pixels take Fondo.
bool CodificarBmp(const Lienzo& L, Color Fondo, std::vector<uint8_t>& Datos, std::string& Error);

}  // namespace assets
