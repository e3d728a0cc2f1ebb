// A canvas of RGBA pixels with the drawing operations the content is made of.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/assets/color.h"

namespace assets {

struct Punto {
  double x = 0, y = 0;
};

class Lienzo {
 public:
  Lienzo() = default;
  Lienzo(int Ancho, int Alto, Color Fondo = Transparente);

  int Ancho() const { return FAncho; }
  int Alto() const { return FAlto; }
  const std::vector<Color>& Pixeles() const { return FPixeles; }

  // Outside the canvas reads as transparent and writes are dropped.
  Color Leer(int X, int Y) const;
  void Poner(int X, int Y, Color C);
  // Paints C over what is there (source-over).
  void Pintar(int X, int Y, Color C);

  void Rect(int X, int Y, int W, int H, Color C);
  void Elipse(double Cx, double Cy, double Rx, double Ry, Color C);
  // A ball lit from the upper left: bands of the ramp's tones, with a highlight spot.
  void Bola(double Cx, double Cy, double Rx, double Ry, const Tonos& T, bool ConBrillo = true);
  void Anillo(double Cx, double Cy, double Rx, double Ry, double Grosor, Color C);
  void Linea(double X0, double Y0, double X1, double Y1, double Grosor, Color C);
  void Poligono(const std::vector<Punto>& Vertices, Color C);
  // Vertical gradient over a rectangle.
  void Degradado(int X, int Y, int W, int H, Color Arriba, Color Abajo);

  // Rings every opaque shape with one pixel of C (4-neighbourhood, or 8 with Diagonales).
  void Contorno(Color C, bool Diagonales = false);
  // Pixels of one colour become another (exact match).
  void Sustituir(Color De, Color A);
  // Copies O onto this canvas at (X, Y), compositing over what is there.
  void Estampar(const Lienzo& O, int X, int Y);
  Lienzo Espejo() const;
  Lienzo Escalado(int Factor) const;
  // Every painted pixel in colour C (a shadow or a glow).
  Lienzo Silueta(Color C) const;
  // Multiplies every pixel's alpha by F (0..1).
  void Desvanecer(double F);
  // Turned about its centre by Grados clockwise (nearest pixel), same size.
  Lienzo Rotado(double Grados) const;
  // Shifts the whole picture by whole pixels (what leaves is lost).
  Lienzo Desplazado(int Dx, int Dy) const;

 private:
  int FAncho = 0;
  int FAlto = 0;
  std::vector<Color> FPixeles;
};

}  // namespace assets
