/*
 * Paints text from the font's glyph grids: every grid cell that is not '.' becomes an Escala-sized
 * square, and the pen then moves right one step per character.
 */
#include "tools/assets/texto.h"

namespace assets {

std::string NombreGlifo(char Ch) { return Ch == ' ' ? std::string("espacio") : std::string(1, Ch); }

int EscribirTexto(Lienzo& L, const LibroRejillas& Libro, int X, int Y, const std::string& Texto, Color C, int Escala,
                  int Avance) {
  int x = X;
  for (char Ch : Texto) {
    const std::string Nombre = NombreGlifo(Ch);
    const Rejilla& G = Libro.Get(Nombre);
    for (int gy = 0; gy < G.Alto(); ++gy) {
      for (int gx = 0; gx < static_cast<int>(G.Filas[gy].size()); ++gx) {
        if (G.Filas[gy][gx] != '.') L.Rect(x + gx * Escala, Y + gy * Escala, Escala, Escala, C);
      }
    }
    // Without Avance, a character with no grid in the book steps 4 columns; a 5-wide glyph at
    // Escala 2 steps (5 + 1) x 2 = 12 pixels.
    const int Paso = Avance > 0 ? Avance : (Libro.Existe(Nombre) ? G.Ancho() + 1 : 4);
    x += Paso * Escala;
  }
  return x - X;
}

}  // namespace assets
