// Bubbles: the player's bubble in its three life phases, the element and letter bubbles,
// and the shot that blows a bubble.
#include <cmath>
#include <string>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"
#include "tools/assets/texto.h"

namespace assets {

namespace {

// Frame side in pixels for every sheet here; the centre (20, 20) used by all drawing assumes 40.
constexpr int Lado = 40;
constexpr double Pi = 3.14159265358979;

// The ten frames of one life phase: eight wobbles, stood-on and pushed squashes.
void FasesBurbuja(Hoja& H, Color Tinte) {
  // sin(f*pi/4) makes one full cycle over the eight frames and trades one radius against the
  // other. For example, f=2 gives S=1, so the radii are 19.2 and 16.8; f=6 swaps them.
  for (int f = 0; f < 8; ++f) {
    const double S = std::sin(f * Pi / 4);
    Lienzo L(Lado, Lado);
    PintarBurbuja(L, 20, 20, 18 + 1.2 * S, 18 - 1.2 * S, Tinte);
    H.Anadir(L);
  }
  // The stood-on frame moves the centre 3 px down and flattens the bubble; the pushed frame swaps
  // the two radii. This gives ten frames per phase, matching FijarColumnas(10), so each phase
  // fills one row.
  Lienzo Pisada(Lado, Lado);
  PintarBurbuja(Pisada, 20, 23, 19.5, 15.5, Tinte);
  H.Anadir(Pisada);
  Lienzo Empujada(Lado, Lado);
  PintarBurbuja(Empujada, 20, 20, 15.5, 19.5, Tinte);
  H.Anadir(Empujada);
}

// Draws the same six-point flame three times at scales 1, 0.72 and 0.42, from dark red to pale
// yellow, so the smaller, brighter layers land on top. Baile = sin(f*pi/2)*1.5 moves the tip by 0,
// 1.5, 0 and -1.5 over frames 0 to 3.
void Llama(Lienzo& L, double Cx, double Cy, double Escala, int f) {
  const double Baile = std::sin(f * Pi / 2) * 1.5;
  auto Forma = [&](double K, Color C) {
    L.Poligono({{Cx - 7 * K * Escala, Cy + 4 * Escala},
                {Cx - 5 * K * Escala, Cy - 4 * K * Escala},
                {Cx + Baile * K, Cy - 12 * K * Escala},
                {Cx + 3 * K * Escala, Cy - 5 * K * Escala},
                {Cx + 7 * K * Escala, Cy + 4 * Escala},
                {Cx, Cy + 8 * Escala}},
               C);
  };
  Forma(1.0, Rgb(214, 40, 30));
  Forma(0.72, Rgb(255, 140, 30));
  Forma(0.42, Rgb(255, 236, 120));
}

// The bolt is drawn on its own full-size canvas so that Contorno outlines only the bolt, and then
// it is stamped unshifted onto L.
void Relampago(Lienzo& L, double Cx, double Cy, Color C, Color Borde) {
  Lienzo R(L.Ancho(), L.Alto());
  R.Poligono({{Cx + 2, Cy - 13}, {Cx - 7, Cy + 1}, {Cx - 1, Cy + 1}, {Cx - 4, Cy + 13}, {Cx + 7, Cy - 3},
              {Cx + 1, Cy - 3}, {Cx + 5, Cy - 13}},
             C);
  R.Contorno(Borde);
  L.Estampar(R, 0, 0);
}

// Same separate-canvas pattern as Relampago. The white 2x3 highlight is added after Contorno, so
// it gets no outline. Estira scales only the vertical size.
void Gota(Lienzo& L, double Cx, double Cy, double Estira, Color Claro, Color Oscuro) {
  Lienzo G(L.Ancho(), L.Alto());
  G.Elipse(Cx, Cy + 3, 6.5, 6.5 * Estira, Oscuro);
  G.Poligono({{Cx - 5.8, Cy + 1}, {Cx, Cy - 11 * Estira}, {Cx + 5.8, Cy + 1}}, Oscuro);
  G.Elipse(Cx - 0.5, Cy + 2.5, 4.8, 4.8 * Estira, Claro);
  G.Contorno(Rgb(20, 40, 110));
  G.Rect(static_cast<int>(Cx) - 3, static_cast<int>(Cy), 2, 3, Rgb(255, 255, 255));
  L.Estampar(G, 0, 0);
}

}  // namespace

bool DibujarBurbujas(Catalogo& Cat) {
  const Color Cristal = Cat.ColorNombrado("burbuja");
  // Three calls to FasesBurbuja fill 30 frames: rows of ten for the normal, ageing and
  // about-to-burst phases.
  Hoja& B = Cat.Nueva(Lista::Juego, "Burbuja", Lado, Lado);
  B.FijarAlfa(true);
  B.FijarColumnas(10);
  FasesBurbuja(B, Cristal);
  FasesBurbuja(B, Mezcla(Cristal, Rgb(255, 214, 90), 0.55));  // ageing: warmer
  FasesBurbuja(B, Mezcla(Cristal, Rgb(255, 70, 70), 0.7));    // about to burst: red

  // Element bubbles: a tinted bubble with its element alive inside.
  Hoja& F = Cat.Nueva(Lista::Juego, "BurbujaFuego", Lado, Lado);
  Hoja& R = Cat.Nueva(Lista::Juego, "BurbujaRayo", Lado, Lado);
  Hoja& A = Cat.Nueva(Lista::Juego, "BurbujaAgua", Lado, Lado);
  for (Hoja* H : {&F, &R, &A}) H->FijarAlfa(true);
  // S = sin(f*pi/2) runs 0, 1, 0, -1, so every element bubble's radii go 18/18, 19/17, 18/18 and
  // 17/19.
  for (int f = 0; f < 4; ++f) {
    const double S = std::sin(f * Pi / 2);
    Lienzo Lf(Lado, Lado);
    // The faint glow disc is drawn first, so the element and the bubble shell sit over it.
    Lf.Elipse(20, 20, 17, 17, Rgb(255, 120, 40, 70));
    Llama(Lf, 20, 22, 1.0 + 0.05 * S, f);
    PintarBurbuja(Lf, 20, 20, 18 + S, 18 - S, Mezcla(Cristal, Cat.ColorNombrado("fuego"), 0.45));
    F.Anadir(Lf);

    Lienzo Lr(Lado, Lado);
    // On odd frames the glow rises from alpha 60 to 110 and the bolt turns white instead of the
    // named rayo colour, which gives a flicker.
    Lr.Elipse(20, 20, 17, 17, Rgb(255, 250, 150, f % 2 ? 110 : 60));
    Relampago(Lr, 20, 20, f % 2 ? Rgb(255, 255, 255) : Cat.ColorNombrado("rayo"), Rgb(150, 90, 10));
    PintarBurbuja(Lr, 20, 20, 18 + S, 18 - S, Mezcla(Cristal, Cat.ColorNombrado("rayo"), 0.45));
    R.Anadir(Lr);

    Lienzo La(Lado, Lado);
    La.Elipse(20, 20, 17, 17, Rgb(60, 160, 255, 70));
    const Color Agua = Cat.ColorNombrado("agua");
    // The drop bobs by S pixels and is stretched by 1 - 0.06*S, which ranges from 0.94 to 1.06.
    Gota(La, 20, 20 + S, 1.0 - 0.06 * S, Rampa(Agua).Luz, Agua);
    PintarBurbuja(La, 20, 20, 18 + S, 18 - S, Mezcla(Cristal, Agua, 0.45));
    A.Anadir(La);
  }

  // Letter bubbles E X T E N D; the second E is the green one.
  const LibroRejillas* Letras = Cat.Rejillas("graficos/letras.txt");
  // Without the letter grids the function returns false after the plain and element sheets have
  // already been added to the catalogue.
  if (!Letras) return false;
  const char* Palabra = "EXTEND";
  const Color Colores[6] = {Rgb(255, 70, 90), Rgb(255, 150, 40), Rgb(250, 215, 40),
                            Rgb(70, 210, 80), Rgb(60, 150, 255), Rgb(180, 90, 255)};
  Hoja& E = Cat.Nueva(Lista::Juego, "Extend", Lado, Lado);
  E.FijarAlfa(true);
  // Frame k uses letter k of Palabra and colour k, so the frame order follows the word.
  for (int k = 0; k < 6; ++k) {
    Lienzo L(Lado, Lado);
    L.Elipse(20, 20, 17, 17, ConAlfa(Colores[k], 150));
    // The letter gets its own canvas so that its outline wraps only the glyph; it is then stamped
    // one pixel to the left.
    Lienzo Letra(Lado, Lado);
    EscribirTexto(Letra, *Letras, 13, 9, std::string(1, Palabra[k]), Rgb(255, 255, 255), 3);
    Letra.Contorno(Rampa(Colores[k]).Hondo, true);
    L.Estampar(Letra, -1, 0);
    PintarBurbuja(L, 20, 20, 18.5, 18.5, Mezcla(Cristal, Colores[k], 0.3));
    E.Anadir(L);
  }

  // The shot: a bubble growing from the creature's mouth to full size.
  Hoja& D = Cat.Nueva(Lista::Juego, "DisparoBurbuja", Lado, Lado);
  D.FijarAlfa(true);
  for (int f = 0; f < 9; ++f) {
    Lienzo L(Lado, Lado);
    // R goes from 5 at f=0 through 11.5 at f=4 to 18 at f=8, which is the resting radius of the
    // wobble frames.
    const double R = 5 + 13.0 * f / 8;
    PintarBurbuja(L, 20, 20, R, R, Cristal);
    // Frames 0 to 3 get three trail dots at x = 20 - R - 3t, with alpha 120, 80 and 40.
    if (f < 4) {
      // A short swish trail behind the young bubble.
      for (int t = 1; t <= 3; ++t) L.Elipse(20 - R - t * 3, 20, 1.2, 1.2, ConAlfa(Cristal, 160 - t * 40));
    }
    D.Anadir(L);
  }
  return true;
}

}  // namespace assets
