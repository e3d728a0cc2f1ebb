/*
 * Drawing helpers for creature faces and small effects on a Lienzo. RostroComun gathers the
 * catalogue's named face colours into a Rostro, which Ojo then draws with. Ojo, PintarBurbuja and
 * Entintar draw straight onto the given canvas. Estrella first paints onto a scratch canvas of the
 * same size.
 */
#include "tools/assets/pincel.h"

#include <cmath>

namespace assets {

Rostro RostroComun(Catalogo& Cat) {
  return Rostro{Cat.ColorNombrado("tinta"), Cat.ColorNombrado("ojo_blanco"), Cat.ColorNombrado("ojo_iris"),
                Cat.ColorNombrado("rubor"), Cat.ColorNombrado("boca"), Cat.ColorNombrado("lengua")};
}

void Ojo(Lienzo& L, const Rostro& Ro, double Cx, double Cy, double R, Mirada M, double Mx, double My) {
  const double Ry = R * 1.25;
  // Closed, happy and cross eyes are ink strokes only and return early; every other mood draws the
  // full eyeball below.
  switch (M) {
    case Mirada::Cerrada:
      L.Linea(Cx - R, Cy + 0.5, Cx + R, Cy + 0.5, 1.2, Ro.Tinta);
      return;
    case Mirada::Feliz:
      L.Linea(Cx - R, Cy + 1, Cx, Cy - 1.5, 1.2, Ro.Tinta);
      L.Linea(Cx, Cy - 1.5, Cx + R, Cy + 1, 1.2, Ro.Tinta);
      return;
    case Mirada::Cruz:
      L.Linea(Cx - R * 0.8, Cy - R * 0.8, Cx + R * 0.8, Cy + R * 0.8, 1.3, Ro.Tinta);
      L.Linea(Cx - R * 0.8, Cy + R * 0.8, Cx + R * 0.8, Cy - R * 0.8, 1.3, Ro.Tinta);
      return;
    default:
      break;
  }
  // An ink ellipse 0.8 px larger under the white one leaves a thin outline.
  L.Elipse(Cx, Cy, R + 0.8, Ry + 0.8, Ro.Tinta);
  L.Elipse(Cx, Cy, R, Ry, Ro.Blanco);
  if (M == Mirada::Espiral) {
    // The spiral's radius grows linearly over one and a half turns (3π), plotted as single dots,
    // with y stretched by 1.2 to fit the taller eye.
    for (double t = 0; t < 3 * 3.14159; t += 0.15) {
      const double Rr = R * 0.9 * t / (3 * 3.14159);
      L.Poner(static_cast<int>(Cx + Rr * std::cos(t)), static_cast<int>(Cy + Rr * 1.2 * std::sin(t)), Ro.Iris);
    }
    return;
  }
  // The iris shifts 0.3 of the radius towards the gaze; Mx = 1 moves it 0.3 R to the right.
  const double Ix = Cx + Mx * R * 0.3, Iy = Cy + My * Ry * 0.3 + 0.3;
  L.Elipse(Ix, Iy, R * 0.72, Ry * 0.74, Ro.Iris);
  // A 2x2 white highlight at the iris's upper left.
  const int Hx = static_cast<int>(std::floor(Ix - R * 0.45)), Hy = static_cast<int>(std::floor(Iy - Ry * 0.45));
  L.Rect(Hx, Hy, 2, 2, Ro.Blanco);
  if (M == Mirada::Enfadada) {
    // A heavy brow slanting down towards the middle of the face.
    L.Linea(Cx - R - 0.5, Cy - Ry - 0.5, Cx + R + 0.5, Cy - Ry * 0.35, 1.6, Ro.Tinta);
  }
}

void Estrella(Lienzo& L, double Cx, double Cy, double R, Color Relleno, Color Borde) {
  std::vector<Punto> P;
  // Ten vertices alternate between the outer radius R and the inner radius 0.45 R, 36° apart and
  // starting straight up at -π/2.
  for (int i = 0; i < 10; ++i) {
    const double A = -3.14159265 / 2 + i * 3.14159265 / 5;
    const double Rr = (i % 2) ? R * 0.45 : R;
    P.push_back(Punto{Cx + Rr * std::cos(A), Cy + Rr * std::sin(A)});
  }
  // On its own sheet, the outline rings only the star and not whatever is already on L; the sheet
  // is then stamped at the origin.
  Lienzo S(L.Ancho(), L.Alto());
  S.Poligono(P, Relleno);
  S.Contorno(Borde);
  L.Estampar(S, 0, 0);
}

void PintarBurbuja(Lienzo& L, double Cx, double Cy, double Rx, double Ry, Color Tinte) {
  // Alpha rises from the body (46) through the inner ring (70) to the rim (215).
  L.Elipse(Cx, Cy, Rx, Ry, ConAlfa(Tinte, 46));
  L.Anillo(Cx, Cy, Rx - 1.5, Ry - 1.5, 2.5, ConAlfa(Tinte, 70));
  L.Anillo(Cx, Cy, Rx, Ry, 1.6, ConAlfa(Tinte, 215));
  // Highlights: an arc at the upper left and a dot at the lower right.
  for (double A = 3.6; A < 4.5; A += 0.04) {
    const double X = Cx + (Rx - 4.5) * std::cos(A), Y = Cy + (Ry - 4.5) * std::sin(A);
    L.Rect(static_cast<int>(X), static_cast<int>(Y), 2, 2, Rgb(255, 255, 255, 240));
  }
  L.Elipse(Cx + Rx * 0.55, Cy + Ry * 0.55, 1.6, 1.6, Rgb(255, 255, 255, 200));
}

void Entintar(Lienzo& L, Color Tinta) {
  L.Contorno(Tinta);
  // The pixel is cleared after the outline, which may have inked it.
  L.Poner(0, L.Alto() - 1, Transparente);
}

}  // namespace assets
