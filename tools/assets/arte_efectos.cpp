// Effects of play: bursts, lightning, fire, the water stream and the necklace,
// and the enemies' ghost and hairball shots.
#include <cmath>
#include <vector>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"

namespace assets {

namespace {

constexpr double Pi = 3.14159265358979;

// T runs from 0 to 1 over f/(Total-1), so Total must be at least 2. Frame 0 is the whole bubble
// with a white flash. Later frames show a ring growing from radius 10 to 19 and eight dots moving
// from radius 8 to 20 while shrinking from 2.5 to 1.0. Alfa falls to 255*0.2 = 51 on the last
// frame.
Lienzo Estallido(int f, int Total, Color Tinte) {
  Lienzo L(40, 40);
  const double T = static_cast<double>(f) / (Total - 1);
  const int Alfa = static_cast<int>(255 * (1 - T * 0.8));
  if (f == 0) {
    PintarBurbuja(L, 20, 20, 18, 18, Tinte);
    L.Elipse(20, 20, 6, 6, Rgb(255, 255, 255, 200));
    return L;
  }
  // The ring uses half the dot alpha, so it stays fainter than the dots.
  L.Anillo(20, 20, 10 + 9 * T, 10 + 9 * T, 2, ConAlfa(Tinte, Alfa / 2));
  for (int k = 0; k < 8; ++k) {
    // The 0.3 rad offset keeps the dots off the horizontal and vertical axes.
    const double A = k * Pi / 4 + 0.3, R = 8 + 12 * T;
    L.Elipse(20 + R * std::cos(A), 20 + R * std::sin(A), 2.5 - T * 1.5, 2.5 - T * 1.5, ConAlfa(Tinte, Alfa));
  }
  return L;
}

// Six puffs spread from radius 4 to 15, shrink from 7 to 3 and fade from alpha 255 to 55. The
// central white disc shrinks to nothing on the last frame. The two stars move diagonally outward
// and are left off the last frame.
Lienzo Humo(int f, int Total, const Rostro& Ro) {
  Lienzo L(40, 40);
  const double T = static_cast<double>(f) / (Total - 1);
  for (int k = 0; k < 6; ++k) {
    const double A = k * Pi / 3, R = 4 + 11 * T;
    L.Elipse(20 + R * std::cos(A), 20 + R * std::sin(A), 7 - 4 * T, 7 - 4 * T, Rgb(255, 250, 235, 255 - static_cast<int>(200 * T)));
  }
  L.Elipse(20, 20, 8 * (1 - T), 8 * (1 - T), Rgb(255, 255, 255, 240));
  if (f < Total - 1) Estrella(L, 20 + 14 * T, 20 - 14 * T, 4 - 2 * T, Rgb(255, 236, 80), Ro.Tinta);
  if (f < Total - 1) Estrella(L, 20 - 13 * T, 20 + 10 * T, 3 - T, Rgb(255, 150, 200), Ro.Tinta);
  return L;
}

// A crackling bolt: a bright jagged line with a glow, different on every frame.
Lienzo Chispa(int f, Color Luz) {
  // Is 48 wide so that six segments of 7.3 px fit from x=2 to about 45.8. Ys has four rows, so f
  // must be 0 to 3. Every row starts and ends at y=20, so each frame's ends sit at mid-height.
  Lienzo L(48, 40);
  const double Ys[4][7] = {{20, 12, 26, 10, 28, 16, 20}, {20, 28, 12, 24, 8, 22, 20},
                           {20, 10, 22, 30, 14, 26, 20}, {20, 26, 30, 12, 20, 10, 20}};
  L.Elipse(24, 20, 22, 15, ConAlfa(Luz, 60));
  L.Elipse(24, 20, 12, 10, ConAlfa(Luz, 90));
  for (int i = 0; i < 6; ++i) {
    const double X0 = 2 + i * 7.3, X1 = 2 + (i + 1) * 7.3;
    // Each segment is drawn twice: a 4 px coloured stroke with a 1.6 px white core on top.
    L.Linea(X0, Ys[f][i], X1, Ys[f][i + 1], 4, ConAlfa(Luz, 200));
    L.Linea(X0, Ys[f][i], X1, Ys[f][i + 1], 1.6, Rgb(255, 255, 255));
  }
  return L;
}

// Ten beads sit on a circle of radius 11, and bead 0 is pink. Each frame turns the ring by pi/20,
// a quarter of the bead spacing of pi/5.
Lienzo Perlas(int f) {
  Lienzo L(32, 32);
  for (int k = 0; k < 10; ++k) {
    const double A = k * 2 * Pi / 10 + f * Pi / 20;
    const double X = 16 + 11 * std::cos(A), Y = 16 + 11 * std::sin(A);
    L.Bola(X, Y, 3.2, 3.2, Rampa(k == 0 ? Rgb(255, 120, 170) : Rgb(240, 236, 255)));
  }
  L.Contorno(Rgb(60, 40, 90));
  return L;
}

// Three layers of one nine-point outline are scaled by K, all rooted on y=31. Altura sets the peak
// height and Alfa scales the colour alpha. Baile moves the peak and two side points from frame to
// frame.
Lienzo Llamarada(double Altura, int f, double Alfa) {
  Lienzo L(32, 32);
  const double Baile = std::sin(f * Pi / 2);
  auto Capa = [&](double K, Color C) {
    const double H = Altura * K;
    L.Poligono({{16 - 13 * K, 31}, {16 - 11 * K, 31 - H * 0.5}, {16 - 6 * K + Baile, 31 - H * 0.75},
                {16 - 2 * K, 31 - H * 0.6}, {16 + Baile * 2, 31 - H}, {16 + 5 * K, 31 - H * 0.55},
                {16 + 9 * K - Baile, 31 - H * 0.8}, {16 + 12 * K, 31 - H * 0.4}, {16 + 13 * K, 31}},
               ConAlfa(C, static_cast<int>(255 * Alfa)));
  };
  Capa(1.0, Rgb(220, 40, 30));
  Capa(0.75, Rgb(255, 140, 30));
  Capa(0.45, Rgb(255, 240, 130));
  return L;
}

Lienzo Gotaza(int f) {
  Lienzo L(32, 32);
  // E stretches the drop vertically by up to 8%, and the tip alternates between y=4 and y=3 on
  // f%2.
  const double E = 1 + 0.08 * std::sin(f * Pi / 2);
  L.Elipse(16, 20, 8, 8 * E, Rgb(255, 120, 30));
  L.Poligono({{8.5, 18}, {16, 4.0 - f % 2}, {23.5, 18}}, Rgb(255, 120, 30));
  L.Elipse(16, 21, 5, 5 * E, Rgb(255, 230, 120));
  L.Contorno(Rgb(150, 30, 20));
  return L;
}

// Water pieces, flowing right: 0 tail, 1 body, 2 head, 3 bend down, 4 falling tail,
// 5 falling body, 6 falling head, 7 landing splash.
Lienzo Chorro(int Pieza, int f, Color Agua) {
  Lienzo L(18, 18);
  const Tonos T = Rampa(Agua);
  // Ola is a -1 to 1 wave offset taken from f+Pieza. Cases 0, 1, 5 and 7 use it, and case 1 and
  // case 5 truncate it to an int.
  const double Ola = std::sin((f + Pieza) * Pi / 2);
  switch (Pieza) {
    case 0:
      L.Poligono({{0, 8}, {18, 5 + Ola}, {18, 18}, {0, 18}}, T.Base);
      L.Rect(0, 15, 18, 3, T.Sombra);
      break;
    case 1:
      L.Rect(0, 5 + static_cast<int>(Ola), 18, 13, T.Base);
      L.Rect(0, 15, 18, 3, T.Sombra);
      L.Rect(3, 7 + static_cast<int>(Ola), 5, 1, T.Brillo);
      break;
    case 2:
      L.Elipse(9, 11, 9, 7, T.Base);
      L.Rect(0, 5, 9, 13, T.Base);
      L.Elipse(11, 8, 3, 1.5, T.Brillo);
      break;
    case 3:
      L.Rect(0, 5, 12, 13, T.Base);
      L.Elipse(11, 12, 7, 7, T.Base);
      break;
    case 4:
      L.Poligono({{3, 18}, {4, 0}, {14, 0}, {15, 18}}, ConAlfa(T.Base, 200));
      break;
    case 5:
      L.Rect(3, 0, 12, 18, T.Base);
      L.Rect(5 + static_cast<int>(Ola), 2, 1, 12, T.Brillo);
      break;
    case 6:
      L.Rect(3, 0, 12, 10, T.Base);
      L.Elipse(9, 11, 7, 7, T.Base);
      L.Elipse(7, 10, 2, 2, T.Brillo);
      break;
    // Piece 7, and any value above it, draws the splash.
    default:
      L.Rect(0, 8, 18, 10, T.Base);
      L.Elipse(5, 7, 4, 3 + Ola, T.Luz);
      L.Elipse(13, 6, 3, 4 - Ola, T.Luz);
      break;
  }
  // Every piece gets an outline in the deepest tone of its ramp.
  L.Contorno(T.Hondo);
  return L;
}

Lienzo Fantasma(int Paso, int f) {
  Lienzo L(32, 32);
  double Escala = 1, Alfa = 1;
  // Paso 0 grows the ghost through scales 0.4, 0.6, 0.8 and 1.0. Paso 1 keeps full size. Paso 2
  // fades alpha to 1, 0.75, 0.5 and 0.25 while growing to 1.3. For example, f=3 gives A =
  // int(235*0.25) = 58.
  if (Paso == 0) Escala = 0.4 + 0.2 * f;
  if (Paso == 2) Alfa = 1 - 0.25 * f, Escala = 1 + 0.1 * f;
  const double Ond = std::sin(f * Pi / 2) * 1.5;
  const double R = 10 * Escala;
  const int A = static_cast<int>(235 * Alfa);
  L.Elipse(16, 14, R, R, Rgb(240, 244, 255, A));
  // The skirt's bottom points swing sideways by Ond, which is ±1.5, so the hem waves over the four
  // frames.
  L.Poligono({{16 - R, 14}, {16 + R, 14}, {16 + R + Ond, 14 + R * 1.4}, {16 + R * 0.3, 14 + R * 1.1},
              {16 - R * 0.3, 14 + R * 1.4}, {16 - R - Ond, 14 + R * 1.1}},
             Rgb(240, 244, 255, A));
  L.Contorno(Rgb(120, 130, 220, A));
  L.Elipse(12 + 1, 13, 2 * Escala, 3 * Escala, Rgb(40, 30, 80, A));
  L.Elipse(19 + 1, 13, 2 * Escala, 3 * Escala, Rgb(40, 30, 80, A));
  L.Elipse(16, 20, 2 * Escala, 1.5 * Escala, Rgb(255, 120, 160, A));
  return L;
}

// Sixteen points alternating between radius R and R+3 make a spiky outline, turned 0.4 rad per
// frame and centred at (16, 28). Paso 0 grows R from 3 to 7.5. Paso 2 bursts R from 8 to 14 while
// alpha falls to 0.34, an A of 86.
Lienzo BolaPelo(int Paso, int f) {
  Lienzo L(32, 40);
  double R = 8, Alfa = 1;
  if (Paso == 0) R = 3 + 1.5 * f;
  if (Paso == 2) R = 8 + 2 * f, Alfa = 1 - 0.22 * f;
  const int A = static_cast<int>(255 * Alfa);
  std::vector<Punto> Pelo;
  for (int k = 0; k < 16; ++k) {
    const double Ang = k * 2 * Pi / 16 + f * 0.4;
    const double Rr = (k % 2) ? R + 3 : R;
    Pelo.push_back({16 + Rr * std::cos(Ang), 28 + Rr * std::sin(Ang)});
  }
  L.Poligono(Pelo, Rgb(200, 130, 70, A));
  L.Elipse(16, 28, R * 0.7, R * 0.7, Rgb(235, 170, 100, A));
  L.Elipse(14, 26, R * 0.25, R * 0.25, Rgb(255, 230, 180, A));
  L.Contorno(Rgb(70, 36, 20, A));
  // Only the flying step (Paso 1) gets two trail dots to its left.
  if (Paso == 1) {
    for (int t = 1; t <= 2; ++t) L.Elipse(16 - R - t * 4, 28, 1.5, 1.5, Rgb(200, 130, 70, 180 - t * 60));
  }
  return L;
}

}  // namespace

bool DibujarEfectos(Catalogo& Cat) {
  const Rostro Ro = RostroComun(Cat);
  Hoja& Eb = Cat.Nueva(Lista::Juego, "ExplosionBurbuja", 40, 40);
  Eb.FijarAlfa(true);
  // The burst is tinted with the named bubble colour, so it matches the Burbuja sheet.
  for (int f = 0; f < 6; ++f) Eb.Anadir(Estallido(f, 6, Cat.ColorNombrado("burbuja")));
  Hoja& Ef = Cat.Nueva(Lista::Juego, "ExplosionFruta", 40, 40);
  Ef.FijarAlfa(true);
  for (int f = 0; f < 6; ++f) Ef.Anadir(Humo(f, 6, Ro));

  Hoja& R = Cat.Nueva(Lista::Juego, "Rayo", 48, 40);
  R.FijarAlfa(true);
  for (int f = 0; f < 4; ++f) R.Anadir(Chispa(f, Cat.ColorNombrado("rayo")));
  Hoja& C = Cat.Nueva(Lista::Juego, "Collar", 32, 32);
  for (int f = 0; f < 4; ++f) C.Anadir(Perlas(f));

  // Three rows of four: falling drop, burning, going out.
  Hoja& F = Cat.Nueva(Lista::Juego, "Fuego", 32, 32);
  F.FijarAlfa(true);
  F.FijarColumnas(4);
  for (int f = 0; f < 4; ++f) F.Anadir(Gotaza(f));
  // The burning row's heights run 26, 29, 26 and 23. The going-out row shrinks through 24, 18, 12
  // and 6, with alpha 1, 0.8, 0.6 and 0.4.
  for (int f = 0; f < 4; ++f) F.Anadir(Llamarada(26 + 3 * std::sin(f * Pi / 2), f, 1));
  for (int f = 0; f < 4; ++f) F.Anadir(Llamarada(24 - 6 * f, f, 1 - 0.2 * f));

  Hoja& A = Cat.Nueva(Lista::Juego, "Agua", 18, 18);
  A.FijarAlfa(true);
  A.FijarColumnas(8);
  const Color Agua = Cat.ColorNombrado("agua");
  // Passing f = p gives each piece its own phase. With eight columns, the plain pieces fill the
  // first row and the mirrored copies fill the second.
  for (int p = 0; p < 8; ++p) A.Anadir(Chorro(p, p, Agua));
  for (int p = 0; p < 8; ++p) A.Anadir(Chorro(p, p, Agua).Espejo());
  return true;
}

bool DibujarDisparos(Catalogo& Cat) {
  Hoja& G = Cat.Nueva(Lista::Juego, "DisparoFantasma", 32, 32);
  G.FijarAlfa(true);
  G.FijarColumnas(4);
  // Three rows of four frames: growing, flying and fading.
  for (int Paso = 0; Paso < 3; ++Paso) {
    for (int f = 0; f < 4; ++f) G.Anadir(Fantasma(Paso, f));
  }
  Hoja& P = Cat.Nueva(Lista::Juego, "DisparoPelut", 32, 40);
  P.FijarAlfa(true);
  P.FijarColumnas(4);
  // 24 frames: the three step rows unmirrored, then the same three rows mirrored.
  for (int Lado = 0; Lado < 2; ++Lado) {
    for (int Paso = 0; Paso < 3; ++Paso) {
      for (int f = 0; f < 4; ++f) P.Anadir(Lado ? BolaPelo(Paso, f).Espejo() : BolaPelo(Paso, f));
    }
  }
  return true;
}

}  // namespace assets
