// Writing with the glyph grids of the letter font (labels of the review sheet, title art).
#pragma once

#include <string>

#include "tools/assets/lienzo.h"
#include "tools/assets/rejillas.h"

namespace assets {

// Glyph grid name of a character: the character itself, "espacio" for a blank.
std::string NombreGlifo(char Ch);
// Paints Texto with glyphs of Libro in colour C, scaled; advances Avance x Escala per
// character (0: glyph width + 1). Returns the width written.
int EscribirTexto(Lienzo& L, const LibroRejillas& Libro, int X, int Y, const std::string& Texto, Color C,
                  int Escala = 1, int Avance = 0);

}  // namespace assets
