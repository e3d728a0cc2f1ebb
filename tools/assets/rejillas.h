// Pictures drawn as text: a palette of one-character colour names and named grids.
//
// File format (one item per line):
//   ; a comment
//   : k 1a1030        palette entry: character k is colour #1a1030 (8 hex digits give alpha too)
//   == name           starts the grid called name; the rows follow
//   ..kkk..           a row; '.' is always transparent
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/assets/lienzo.h"

namespace assets {

struct Rejilla {
  std::vector<std::string> Filas;
  int Ancho() const;
  int Alto() const { return static_cast<int>(Filas.size()); }
};

class LibroRejillas {
 public:
  // Reads a grid file; on failure Error names the file and line.
  bool Cargar(const std::string& Fichero, std::string& Error);
  bool Existe(const std::string& Nombre) const { return FRejillas.count(Nombre) > 0; }
  const Rejilla& Get(const std::string& Nombre) const;
  const std::vector<std::string>& Nombres() const { return FOrden; }
  // Colour of a palette character; transparent for '.' and unknown characters.
  Color ColorDe(char Ch) const;
  // The grid painted at the given pixel scale; Recolor replaces palette characters.
  Lienzo Dibujar(const std::string& Nombre, int Escala = 1, const std::map<char, Color>& Recolor = {}) const;

 private:
  std::map<char, Color> FPaleta;
  std::map<std::string, Rejilla> FRejillas;
  std::vector<std::string> FOrden;
};

}  // namespace assets
