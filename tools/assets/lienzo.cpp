/*
 * Implements the canvas: a row-major vector of Ancho×Alto RGBA pixels. Drawing operations end in
 * Pintar, which clips to the canvas and blends with Componer, while Poner overwrites. Transforms
 * build a new canvas and copy through Leer, which reads pixels outside the canvas as transparent.
 * Shapes test each pixel at its centre (x+0.5, y+0.5).
 */
#include "tools/assets/lienzo.h"

#include <algorithm>
#include <cmath>

namespace assets {

Lienzo::Lienzo(int Ancho, int Alto, Color Fondo)
    : FAncho(std::max(0, Ancho)), FAlto(std::max(0, Alto)), FPixeles(static_cast<size_t>(FAncho) * FAlto, Fondo) {}

Color Lienzo::Leer(int X, int Y) const {
  if (X < 0 || Y < 0 || X >= FAncho || Y >= FAlto) return Transparente;
  return FPixeles[static_cast<size_t>(Y) * FAncho + X];
}

void Lienzo::Poner(int X, int Y, Color C) {
  if (X < 0 || Y < 0 || X >= FAncho || Y >= FAlto) return;
  FPixeles[static_cast<size_t>(Y) * FAncho + X] = C;
}

void Lienzo::Pintar(int X, int Y, Color C) {
  if (X < 0 || Y < 0 || X >= FAncho || Y >= FAlto) return;
  Color& P = FPixeles[static_cast<size_t>(Y) * FAncho + X];
  P = Componer(P, C);
}

void Lienzo::Rect(int X, int Y, int W, int H, Color C) {
  for (int j = Y; j < Y + H; ++j) {
    for (int i = X; i < X + W; ++i) Pintar(i, j, C);
  }
}

void Lienzo::Elipse(double Cx, double Cy, double Rx, double Ry, Color C) {
  if (Rx <= 0 || Ry <= 0) return;
  // The scan covers the bounding box rounded out to whole pixels. With Rx=Ry=1 at (2,2), only the
  // four pixels whose centres touch that point pass the test.
  for (int y = static_cast<int>(std::floor(Cy - Ry)); y <= static_cast<int>(std::ceil(Cy + Ry)); ++y) {
    for (int x = static_cast<int>(std::floor(Cx - Rx)); x <= static_cast<int>(std::ceil(Cx + Rx)); ++x) {
      const double Dx = (x + 0.5 - Cx) / Rx, Dy = (y + 0.5 - Cy) / Ry;
      if (Dx * Dx + Dy * Dy <= 1.0) Pintar(x, y, C);
    }
  }
}

void Lienzo::Bola(double Cx, double Cy, double Rx, double Ry, const Tonos& T, bool ConBrillo) {
  if (Rx <= 0 || Ry <= 0) return;
  for (int y = static_cast<int>(std::floor(Cy - Ry)); y <= static_cast<int>(std::ceil(Cy + Ry)); ++y) {
    for (int x = static_cast<int>(std::floor(Cx - Rx)); x <= static_cast<int>(std::ceil(Cx + Rx)); ++x) {
      const double Dx = (x + 0.5 - Cx) / Rx, Dy = (y + 0.5 - Cy) / Ry;
      const double D2 = Dx * Dx + Dy * Dy;
      if (D2 > 1.0) continue;
      // Lambert-like term against a light from the upper left, cut into bands.
      const double Nz = std::sqrt(std::max(0.0, 1 - D2));
      const double Luz = -0.45 * Dx - 0.55 * Dy + 0.70 * Nz;
      Color C = T.Base;
      if (Luz < 0.05) {
        C = T.Hondo;
      } else if (Luz < 0.42) {
        C = T.Sombra;
      } else if (Luz > 0.93) {
        C = T.Luz;
      }
      if (ConBrillo) {
        // The highlight is a small ellipse centred at Dx=-0.42, Dy=-0.5, in the upper-left
        // quarter; the 1.4 factor makes it narrower across than tall.
        const double Bx = Dx + 0.42, By = Dy + 0.5;
        if (Bx * Bx * 1.4 + By * By < 0.035) C = T.Brillo;
      }
      Pintar(x, y, C);
    }
  }
}

void Lienzo::Anillo(double Cx, double Cy, double Rx, double Ry, double Grosor, Color C) {
  for (int y = static_cast<int>(std::floor(Cy - Ry - 1)); y <= static_cast<int>(std::ceil(Cy + Ry + 1)); ++y) {
    for (int x = static_cast<int>(std::floor(Cx - Rx - 1)); x <= static_cast<int>(std::ceil(Cx + Rx + 1)); ++x) {
      const double Dx = (x + 0.5 - Cx) / Rx, Dy = (y + 0.5 - Cy) / Ry;
      const double D = std::sqrt(Dx * Dx + Dy * Dy);
      const double R = std::min(Rx, Ry);
      // Thickness is measured against the smaller radius: with Rx=Ry=10 and Grosor 2, pixels at
      // scaled distance 0.8 to 1 are painted.
      if (D <= 1.0 && D >= 1.0 - Grosor / R) Pintar(x, y, C);
    }
  }
}

void Lienzo::Linea(double X0, double Y0, double X1, double Y1, double Grosor, Color C) {
  const double Largo = std::hypot(X1 - X0, Y1 - Y0);
  const int Pasos = std::max(1, static_cast<int>(std::ceil(Largo * 2)));
  const double R = Grosor / 2;
  // Hecho records pixels already painted by this line, so overlapping stamps at consecutive steps
  // do not blend a translucent colour twice.
  std::vector<bool> Hecho(FPixeles.size(), false);
  for (int s = 0; s <= Pasos; ++s) {
    const double Px = X0 + (X1 - X0) * s / Pasos, Py = Y0 + (Y1 - Y0) * s / Pasos;
    for (int y = static_cast<int>(std::floor(Py - R)); y <= static_cast<int>(std::ceil(Py + R)); ++y) {
      for (int x = static_cast<int>(std::floor(Px - R)); x <= static_cast<int>(std::ceil(Px + R)); ++x) {
        if (x < 0 || y < 0 || x >= FAncho || y >= FAlto) continue;
        const double Dx = x + 0.5 - Px, Dy = y + 0.5 - Py;
        // The radius never drops below half a pixel, so a line thinner than 1 still covers pixels
        // whose centre lies within 0.5 of the path.
        if (Dx * Dx + Dy * Dy > std::max(R * R, 0.25)) continue;
        const size_t k = static_cast<size_t>(y) * FAncho + x;
        if (Hecho[k]) continue;
        Hecho[k] = true;
        Pintar(x, y, C);
      }
    }
  }
}

void Lienzo::Poligono(const std::vector<Punto>& V, Color C) {
  if (V.size() < 3) return;
  double MinY = V[0].y, MaxY = V[0].y;
  for (const Punto& P : V) {
    MinY = std::min(MinY, P.y);
    MaxY = std::max(MaxY, P.y);
  }
  for (int y = static_cast<int>(std::floor(MinY)); y <= static_cast<int>(std::ceil(MaxY)); ++y) {
    const double Py = y + 0.5;
    std::vector<double> Cortes;
    for (size_t i = 0; i < V.size(); ++i) {
      const Punto& A = V[i];
      const Punto& B = V[(i + 1) % V.size()];
      // Half-open crossing test: a shared vertex counts once, and horizontal edges never count,
      // which also keeps the division below from dividing by zero.
      if ((A.y <= Py && B.y > Py) || (B.y <= Py && A.y > Py)) {
        Cortes.push_back(A.x + (Py - A.y) * (B.x - A.x) / (B.y - A.y));
      }
    }
    std::sort(Cortes.begin(), Cortes.end());
    // Sorted crossings pair up into inside spans (even-odd rule). A pixel is filled when its
    // centre lies in the span, so 2.3..5.6 fills x=2..5.
    for (size_t i = 0; i + 1 < Cortes.size(); i += 2) {
      for (int x = static_cast<int>(std::ceil(Cortes[i] - 0.5)); x + 0.5 <= Cortes[i + 1]; ++x) Pintar(x, y, C);
    }
  }
}

void Lienzo::Degradado(int X, int Y, int W, int H, Color Arriba, Color Abajo) {
  for (int j = 0; j < H; ++j) {
    // A single-row gradient takes Arriba; otherwise row 0 is Arriba and row H-1 is Abajo.
    const Color C = Mezcla(Arriba, Abajo, H > 1 ? static_cast<double>(j) / (H - 1) : 0);
    for (int i = 0; i < W; ++i) Pintar(X + i, Y + j, C);
  }
}

void Lienzo::Contorno(Color C, bool Diagonales) {
  // Reads go to a copy, so outline pixels written in this pass never count as opaque neighbours,
  // and the ring stays one pixel wide.
  const Lienzo Antes = *this;
  for (int y = 0; y < FAlto; ++y) {
    for (int x = 0; x < FAncho; ++x) {
      // Only pixels with alpha under 128 can become outline, and Poner replaces them instead of
      // blending.
      if (Antes.Leer(x, y).Opaco()) continue;
      bool Borde = false;
      for (int dy = -1; dy <= 1 && !Borde; ++dy) {
        for (int dx = -1; dx <= 1 && !Borde; ++dx) {
          if ((dx == 0 && dy == 0) || (!Diagonales && dx != 0 && dy != 0)) continue;
          Borde = Antes.Leer(x + dx, y + dy).Opaco();
        }
      }
      if (Borde) Poner(x, y, C);
    }
  }
}

void Lienzo::Sustituir(Color De, Color A) {
  for (Color& P : FPixeles) {
    if (P == De) P = A;
  }
}

void Lienzo::Estampar(const Lienzo& O, int X, int Y) {
  for (int y = 0; y < O.FAlto; ++y) {
    for (int x = 0; x < O.FAncho; ++x) {
      const Color C = O.Leer(x, y);
      if (C.a > 0) Pintar(X + x, Y + y, C);
    }
  }
}

Lienzo Lienzo::Espejo() const {
  Lienzo R(FAncho, FAlto);
  for (int y = 0; y < FAlto; ++y) {
    for (int x = 0; x < FAncho; ++x) R.Poner(FAncho - 1 - x, y, Leer(x, y));
  }
  return R;
}

Lienzo Lienzo::Escalado(int Factor) const {
  Lienzo R(FAncho * Factor, FAlto * Factor);
  for (int y = 0; y < R.FAlto; ++y) {
    // Integer division repeats each source pixel in a Factor×Factor block; a Factor of 0 or less
    // gives an empty canvas.
    for (int x = 0; x < R.FAncho; ++x) R.Poner(x, y, Leer(x / Factor, y / Factor));
  }
  return R;
}

Lienzo Lienzo::Silueta(Color C) const {
  Lienzo R(FAncho, FAlto);
  for (size_t i = 0; i < FPixeles.size(); ++i) {
    if (FPixeles[i].a) R.FPixeles[i] = C;
  }
  return R;
}

void Lienzo::Desvanecer(double F) {
  for (Color& P : FPixeles) P.a = static_cast<uint8_t>(std::clamp(std::lround(P.a * F), 0L, 255L));
}

Lienzo Lienzo::Rotado(double Grados) const {
  Lienzo R(FAncho, FAlto);
  // Each target pixel samples the source through the inverse rotation, so no holes appear. Points
  // that fall outside the source read as transparent, which clips the corners.
  const double A = -Grados * 3.14159265358979 / 180, C = std::cos(A), S = std::sin(A);
  const double Cx = FAncho / 2.0, Cy = FAlto / 2.0;
  for (int y = 0; y < FAlto; ++y) {
    for (int x = 0; x < FAncho; ++x) {
      const double Dx = x + 0.5 - Cx, Dy = y + 0.5 - Cy;
      const int Sx = static_cast<int>(std::floor(Cx + Dx * C - Dy * S));
      const int Sy = static_cast<int>(std::floor(Cy + Dx * S + Dy * C));
      R.Poner(x, y, Leer(Sx, Sy));
    }
  }
  return R;
}

Lienzo Lienzo::Desplazado(int Dx, int Dy) const {
  Lienzo R(FAncho, FAlto);
  for (int y = 0; y < FAlto; ++y) {
    for (int x = 0; x < FAncho; ++x) R.Poner(x + Dx, y + Dy, Leer(x, y));
  }
  return R;
}

}  // namespace assets
