#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A small RGB(A) picture the stage tool paints its graphics into.
struct TColor {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

// "#rrggbb" into a colour; false when the text is not one.
bool LeerColor(const std::string& Texto, TColor& Color);
// Towards white (Cuanto > 0) or black (Cuanto < 0), Cuanto in -1..1.
TColor Aclarar(TColor C, double Cuanto);
TColor Mezclar(TColor A, TColor B, double T);

// The colour key of transparent stage graphics: the engine takes the bottom-left pixel.
constexpr TColor ColorClave{255, 0, 255, 255};

class TImagen {
 public:
  TImagen() = default;
  TImagen(int Ancho, int Alto, TColor Fondo = ColorClave);

  int Ancho() const { return FAncho; }
  int Alto() const { return FAlto; }
  TColor Leer(int X, int Y) const;
  // Writes outside the picture are dropped.
  void Poner(int X, int Y, TColor C);
  void Rect(int X, int Y, int W, int H, TColor C);
  void Circulo(double Cx, double Cy, double R, TColor C);
  void Linea(int X0, int Y0, int X1, int Y1, TColor C);
  // Copies O onto this picture at (X, Y); key-coloured pixels of O are skipped.
  void Estampar(const TImagen& O, int X, int Y);

  // PNG bytes of the picture (opaque RGB).
  bool CodificarPNG(std::vector<uint8_t>& Bytes) const;
  // Reads any image SDL_image knows.
  bool Cargar(const std::string& Ruta);

 private:
  int FAncho = 0, FAlto = 0;
  std::vector<TColor> FPixeles;
};
