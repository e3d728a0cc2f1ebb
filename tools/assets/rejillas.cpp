/*
 * Parses a text file into a palette of one-character colours and a set of named grids, and paints
 * grids onto canvases. Cargar reads line by line and stops at the first bad line with a file:line
 * message. Each row is checked against the palette as it stands at that point, so palette entries
 * must come before the rows that use them. The palette and the grid names accumulate across loads,
 * and Nombres keeps the grids in file order.
 */
#include "tools/assets/rejillas.h"

#include <algorithm>
#include <sstream>

#include "engine/fichero_seguro.h"
#include "tools/assets/salida.h"

namespace assets {

int Rejilla::Ancho() const {
  // Rows may be ragged; the width is the longest row, and shorter rows leave their right end
  // undrawn.
  size_t A = 0;
  for (const std::string& F : Filas) A = std::max(A, F.size());
  return static_cast<int>(A);
}

bool LibroRejillas::Cargar(const std::string& Fichero, std::string& Error) {
  std::string Texto;
  if (LeerFicheroRegular(Fichero, LimiteFuente, Texto) != TResultadoFichero::Correcto) {
    Error = "cannot open " + Fichero;
    return false;
  }
  std::istringstream Entrada(Texto);
  std::string Linea;
  std::string Actual;
  int Numero = 0;
  auto Fallo = [&](const std::string& Texto) {
    Error = Fichero + ":" + std::to_string(Numero) + ": " + Texto;
    return false;
  };
  while (std::getline(Entrada, Linea)) {
    ++Numero;
    // Drops the carriage return of CRLF files so it is not taken as a colour character.
    if (!Linea.empty() && Linea.back() == '\r') Linea.pop_back();
    if (Linea.empty() || Linea[0] == ';') {
      continue;
    }
    if (Linea.rfind(": ", 0) == 0) {
      std::istringstream Partes(Linea.substr(2));
      std::string Letra, Hex;
      Partes >> Letra >> Hex;
      Color C;
      // '.' is reserved for transparency. A repeated letter replaces the earlier colour, and since
      // rows are stored as characters, grids already read are drawn with the new colour.
      if (Letra.size() != 1 || Letra[0] == '.' || !LeerColorHex(Hex, C)) return Fallo("bad palette entry");
      FPaleta[Letra[0]] = C;
      continue;
    }
    if (Linea.rfind("== ", 0) == 0) {
      Actual = Linea.substr(3);
      if (Actual.empty() || FRejillas.count(Actual)) return Fallo("empty or repeated grid name");
      FRejillas[Actual] = Rejilla{};
      FOrden.push_back(Actual);
      continue;
    }
    if (Actual.empty()) return Fallo("row outside a grid");
    // Every character is checked, so a space in a row fails unless it is a palette letter.
    for (char Ch : Linea) {
      if (Ch != '.' && !FPaleta.count(Ch)) return Fallo(std::string("colour '") + Ch + "' is not in the palette");
    }
    FRejillas[Actual].Filas.push_back(Linea);
  }
  return true;
}

const Rejilla& LibroRejillas::Get(const std::string& Nombre) const {
  // An unknown name yields a shared empty grid, which Dibujar paints as a 0x0 canvas.
  static const Rejilla Vacia;
  auto It = FRejillas.find(Nombre);
  return It == FRejillas.end() ? Vacia : It->second;
}

Color LibroRejillas::ColorDe(char Ch) const {
  auto It = FPaleta.find(Ch);
  return It == FPaleta.end() ? Transparente : It->second;
}

Lienzo LibroRejillas::Dibujar(const std::string& Nombre, int Escala, const std::map<char, Color>& Recolor) const {
  const Rejilla& R = Get(Nombre);
  Lienzo L(R.Ancho() * Escala, R.Alto() * Escala);
  for (int y = 0; y < R.Alto(); ++y) {
    const std::string& Fila = R.Filas[y];
    for (int x = 0; x < static_cast<int>(Fila.size()); ++x) {
      if (Fila[x] == '.') continue;
      auto It = Recolor.find(Fila[x]);
      // A Recolor entry takes precedence over the palette for that character.
      const Color C = It != Recolor.end() ? It->second : ColorDe(Fila[x]);
      L.Rect(x * Escala, y * Escala, Escala, Escala, C);
    }
  }
  return L;
}

}  // namespace assets
