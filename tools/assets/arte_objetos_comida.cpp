// Fruit and food, drawn in a 32-unit square with light from the upper left.
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/assets/arte_objetos.h"

namespace assets {

namespace {

constexpr double Pi = std::numbers::pi;

// Colours shared by several drawings: stem brown, leaf green, a warm white and a dark tone for
// seeds and eyes.
const Color Tallo = Rgb(112, 70, 36), Hoja = Rgb(70, 176, 64), Blanco = Rgb(250, 248, 240), Negro = Rgb(40, 30, 40);

// Draws a leaf of length R whose base is at (X, Y) and which points along Angulo in radians. It is
// a four-point diamond: the base, the tip at distance R, and two side points at half length pushed
// 0.35R to either side. For example, Angulo 0 and R 8 at (17, 6) give (17, 6), (21, 8.8), (25, 6)
// and (21, 3.2). A midrib in the leaf's shadow tone runs to 0.8R. Negative angles, which most
// callers pass, tilt the leaf towards smaller Y.
void HojaEn(const Pincel& P, double X, double Y, double R, double Angulo) {
  const double C = std::cos(Angulo), S = std::sin(Angulo);
  P.Poli({{X, Y}, {X + R * 0.5 * C - R * 0.35 * S, Y + R * 0.5 * S + R * 0.35 * C}, {X + R * C, Y + R * S},
          {X + R * 0.5 * C + R * 0.35 * S, Y + R * 0.5 * S - R * 0.35 * C}},
         Hoja);
  P.Linea(X, Y, X + R * 0.8 * C, Y + R * 0.8 * S, 0.7, Rampa(Hoja).Sombra);
}

// Both stems meet at (17, 6) where the leaf starts. The cherries are painted last so they cover
// the lower stem ends.
void Cerezas(const Pincel& P, Color C) {
  P.Linea(10, 21, 17, 6, 1.3, Tallo);
  P.Linea(22, 20, 17, 6, 1.3, Tallo);
  HojaEn(P, 17, 6, 8, -0.3);
  P.Bola(10, 22, 5.5, 5.5, C);
  P.Bola(22, 21, 5.5, 5.5, C);
}

// Builds a crescent from two arcs. The outer arc (13 by 20 around (16, 4)) runs from angle 0.35 to
// 2.75. The inner arc (11 by 15 around (16, 2)) runs from 0.5 to 2.54 and is walked backwards, so
// the polygon closes without crossing itself.
void Platano(const Pincel& P, Color C) {
  std::vector<Punto> Luna;
  for (int I = 0; I <= 12; ++I) Luna.push_back({16 + 13 * std::cos(0.35 + I * 0.2), 4 + 20 * std::sin(0.35 + I * 0.2)});
  for (int I = 12; I >= 0; --I) Luna.push_back({16 + 11 * std::cos(0.5 + I * 0.17), 2 + 15 * std::sin(0.5 + I * 0.17)});
  P.Poli(Luna, C);
  const Tonos T = Rampa(C);
  // Steps 3 to 9 of the outer arc's angles, placed on a slightly smaller ellipse, give seven
  // shadow dots just inside the outer edge.
  for (int I = 3; I <= 9; ++I) P.Elipse(16 + 12.2 * std::cos(0.35 + I * 0.2), 4 + 18.4 * std::sin(0.35 + I * 0.2), 1, 1, T.Sombra);
  // Dark tips at the two ends of the crescent.
  P.Elipse(28, 10, 1.5, 1.5, Tallo);
  P.Elipse(5.5, 11, 1.3, 1.3, Tallo);
}

// Clears a rectangle or an ellipse of the picture (holes, cut edges).
void Borrar(const Pincel& P, double X0, double Y0, double W, double H, bool Eliptico) {
  // Visits every pixel of the box. Bounds start from the truncated pixel of the top-left corner
  // and end before the ceiling of the bottom-right one.
  for (int Y = static_cast<int>(P.Y(Y0)); Y < static_cast<int>(std::ceil(P.Y(Y0 + H))); ++Y) {
    for (int X = static_cast<int>(P.X(X0)); X < static_cast<int>(std::ceil(P.X(X0 + W))); ++X) {
      // Turns the pixel centre back into drawing units and scales it across the box to -1..1. With
      // X0 12 and W 8, unit 16 gives 0 (the centre) and unit 20 gives 1 (the edge).
      const double Nx = ((X + 0.5) / P.E - P.Dx - X0) / W * 2 - 1, Ny = ((Y + 0.5) / P.E - P.Dy - Y0) / H * 2 - 1;
      // In rectangle mode every pixel of the box is cleared; in ellipse mode only those inside the
      // unit circle are.
      if (!Eliptico || Nx * Nx + Ny * Ny <= 1.0) P.L.Poner(X, Y, Transparente);
    }
  }
}

// Plain round fruit; the table reuses it with three colours.
void Redonda(const Pincel& P, Color C) {
  P.Bola(16, 18, 11, 10.5, C);
  P.Linea(16, 9, 17, 5, 1.5, Tallo);
  HojaEn(P, 17, 7, 7, -0.4);
}

// Two overlapping balls make the dip at the top, and the small shadow ellipse marks the hollow
// where the stem sits.
void Manzana(const Pincel& P, Color C) {
  P.Bola(12, 18, 8, 9.5, C);
  P.Bola(20, 18, 8, 9.5, C);
  P.Elipse(16, 9.5, 2.5, 1.5, Rampa(C).Sombra);
  P.Linea(16, 10, 17, 4, 1.5, Tallo);
  HojaEn(P, 17, 6, 7, -0.5);
}

// The body is painted again, slightly smaller, after the neck, so the neck's lower part ends up
// behind it.
void Pera(const Pincel& P, Color C) {
  P.Bola(16, 21, 9.5, 8.5, C);
  P.Bola(16, 12, 6, 7, C, false);
  P.Bola(16, 20, 9, 8, C);
  P.Linea(16, 6, 18, 2, 1.4, Tallo);
  HojaEn(P, 17, 4, 6, 0.2);
}

// Eleven grapes in rows of 3, 2, 3, 2 and 1 form a bunch narrowing downwards. Stem and leaf come
// first so the top grapes cover their base.
void Uvas(const Pincel& P, Color C) {
  const double Pos[][2] = {{10, 9}, {16, 9}, {22, 9}, {13, 14}, {19, 14}, {10, 19}, {16, 19}, {22, 19}, {13, 24}, {19, 24}, {16, 28}};
  P.Linea(16, 7, 17, 2, 1.4, Tallo);
  HojaEn(P, 17, 4, 8, -0.2);
  for (const auto& Q : Pos) P.Bola(Q[0], Q[1], 3.6, 3.6, C);
}

// Three half-discs share the centre (16, 10): rind 14, white 12.5 and flesh 11. Angles 0..π keep
// sin non-negative, so every point lies at Y 10 or more. Each one paints over the last, leaving
// rings.
void Sandia(const Pincel& P, Color C) {
  std::vector<Punto> Media;
  for (int I = 0; I <= 16; ++I) Media.push_back({16 + 14 * std::cos(I * Pi / 16), 10 + 14 * std::sin(I * Pi / 16)});
  P.Poli(Media, Rgb(50, 150, 60));
  Media.clear();
  for (int I = 0; I <= 16; ++I) Media.push_back({16 + 12.5 * std::cos(I * Pi / 16), 10 + 12.5 * std::sin(I * Pi / 16)});
  P.Poli(Media, Rgb(230, 250, 200));
  Media.clear();
  for (int I = 0; I <= 16; ++I) Media.push_back({16 + 11 * std::cos(I * Pi / 16), 10 + 11 * std::sin(I * Pi / 16)});
  P.Poli(Media, C);
  // Highlight strip along the flat cut edge.
  P.Rect(5, 10, 22, 1.5, Rampa(C).Luz);
  for (const auto& Q : {std::pair{11.0, 14.0}, {16.0, 17.0}, {21.0, 14.0}, {13.0, 19.5}, {19.0, 19.5}}) {
    P.Elipse(Q.first, Q.second, 0.9, 1.4, Negro);
  }
}

void Fresa(const Pincel& P, Color C) {
  // The pentagon in the base tone fills the pointed lower part between and below the three balls.
  P.Poli({{5, 11}, {27, 11}, {24, 21}, {16, 29}, {8, 21}}, Rampa(C).Base);
  P.Bola(11, 14, 6, 5, C, false);
  P.Bola(21, 14, 6, 5, C, false);
  P.Bola(16, 19, 8, 8, C);
  // Column is I%3 and row is I/3, and odd rows shift 3 units right. For example, I=4 gives column
  // 1, row 1: (9+7+3, 14+4.5) = (19, 18.5).
  for (int I = 0; I < 9; ++I) P.Elipse(9 + (I % 3) * 7 + (I / 3 % 2) * 3, 14 + (I / 3) * 4.5, 0.7, 0.9, Rgb(255, 236, 140));
  // Five sepals fan from (16, 10) at angles π+0.2 up to π+3.0. All of them have negative sin, so
  // they point towards smaller Y.
  for (int I = 0; I < 5; ++I) HojaEn(P, 16, 10, 6, Pi + 0.2 + I * 0.7);
}

void Pina(const Pincel& P, Color C) {
  // The five crown leaves span 0.9 rad on each side of -π/2.
  for (int I = 0; I < 5; ++I) HojaEn(P, 16, 12, 9, -Pi / 2 - 0.9 + I * 0.45);
  P.Bola(16, 20, 8.5, 10, C);
  const Tonos T = Rampa(C);
  // The scales: a diamond grid of dark points kept inside the fruit.
  for (int F = 0; F < 6; ++F) {
    for (int K = 0; K < 5; ++K) {
      // Odd rows shift half a column (1.75), which turns the grid into diamonds.
      const double X = 9 + K * 3.5 + (F % 2) * 1.75, Y = 12.5 + F * 3.2;
      // The test ellipse (7.5 by 9) is smaller than the body (8.5 by 10), so the dots stay clear
      // of the edge. The first point, (9, 12.5), gives 0.87+0.69 > 1 and is skipped.
      const double Nx = (X - 16) / 7.5, Ny = (Y - 20) / 9;
      if (Nx * Nx + Ny * Ny < 1.0) P.Elipse(X, Y, 0.8, 0.8, T.Hondo);
    }
  }
}

void Limon(const Pincel& P, Color C) {
  // The hexagon reaches X 3 and 29, beyond the ball's 5..27, so its shadow-toned ends poke out as
  // the lemon's tips.
  P.Poli({{3, 17}, {7, 14}, {25, 14}, {29, 17}, {25, 21}, {7, 21}}, Rampa(C).Sombra);
  P.Bola(16, 17, 11, 8.5, C);
  HojaEn(P, 22, 10, 7, -0.6);
}

void Melocoton(const Pincel& P, Color C) {
  P.Bola(16, 18, 11.5, 11, C);
  // Crease line down the left side in the shadow tone.
  P.Linea(14, 8, 11, 18, 1, Rampa(C).Sombra);
  HojaEn(P, 16, 8, 8, -0.3);
}

void Rodaja(const Pincel& P, Color C) {  // kiwi, orange or lime slice
  const Tonos T = Rampa(C);
  // Three nested ellipses: dark rind, flesh in the base tone and a light core.
  P.Elipse(16, 17, 13, 12, T.Hondo);
  P.Elipse(16, 17, 11.5, 10.5, T.Base);
  P.Elipse(16, 17, 4, 3.5, T.Luz);
  // Ten segment lines every π/5. Seeds sit 0.3 rad past each line, so they fall between
  // neighbouring lines.
  for (int I = 0; I < 10; ++I) {
    const double A = I * Pi / 5;
    P.Linea(16 + 4.5 * std::cos(A), 17 + 4 * std::sin(A), 16 + 10 * std::cos(A), 17 + 9 * std::sin(A), 0.7, T.Luz);
    P.Elipse(16 + 6 * std::cos(A + 0.3), 17 + 5.5 * std::sin(A + 0.3), 0.8, 0.8, Negro);
  }
}

void Tarta(const Pincel& P, Color C) {
  // The cake side takes its colour from Mezcla of a cream tone and C with weight 0.3. The layers
  // after it paint over it in order: filling band, icing edge, top face and cherry.
  P.Poli({{4, 14}, {28, 10}, {28, 26}, {4, 28}}, Mezcla(Rgb(250, 226, 170), C, 0.3));
  P.Poli({{4, 20}, {28, 17}, {28, 19.5}, {4, 22.5}}, C);
  P.Poli({{4, 14}, {28, 10}, {28, 12.5}, {4, 16.5}}, Blanco);
  P.Poli({{4, 14}, {16, 5}, {28, 10}}, Blanco);
  P.Bola(17, 6, 3.5, 3.5, Rgb(220, 30, 50));
}

void Donut(const Pincel& P, Color C) {
  P.Bola(16, 17, 13, 11, Rgb(216, 150, 80));
  P.Elipse(16, 15.5, 11.5, 8.5, C);
  // The box (12, 13, 8, 6) is centred on (16, 16), so the hole cuts through both the glaze and the
  // dough beneath it.
  Borrar(P, 12, 13, 8, 6, true);
  const Color Chispas[] = {Rgb(255, 80, 90), Rgb(80, 200, 255), Rgb(255, 240, 90), Blanco};
  for (int I = 0; I < 8; ++I) {
    // Eight sprinkles every π/4, turned 0.2 rad. Each is a short dash whose far end sits 1 unit
    // further right, and the colours cycle through the four in Chispas.
    const double A = I * Pi / 4 + 0.2;
    P.Linea(16 + 8 * std::cos(A), 15.5 + 6 * std::sin(A), 16 + 9 * std::cos(A) + 1, 15.5 + 6 * std::sin(A), 1, Chispas[I % 4]);
  }
}

void Helado(const Pincel& P, Color C) {
  P.Poli({{9, 15}, {23, 15}, {16, 31}}, Rgb(222, 160, 80));
  // The two crossing lines give the waffle pattern on the cone, drawn before the scoop covers the
  // top.
  P.Linea(11, 18, 17, 28, 0.7, Rgb(170, 110, 50));
  P.Linea(21, 18, 15, 28, 0.7, Rgb(170, 110, 50));
  P.Bola(16, 11, 8.5, 7.5, C);
  P.Bola(19, 4.5, 2.5, 2.5, Rgb(220, 30, 50));
}

void Magdalena(const Pincel& P, Color C) {
  P.Poli({{7, 18}, {25, 18}, {22, 30}, {10, 30}}, Rgb(240, 120, 140));
  // The pleats spread 3.5 apart at the top and 2.5 at the bottom, so they narrow with the wrapper.
  for (int I = 0; I < 5; ++I) P.Linea(9 + I * 3.5, 18, 11 + I * 2.5, 30, 0.7, Rgb(190, 70, 100));
  P.Bola(16, 15, 10, 6, C);
  P.Bola(16, 10, 6, 4, C);
  P.Bola(16, 5, 2.8, 2.8, Rgb(220, 30, 50));
}

void Caramelo(const Pincel& P, Color C) {
  const Tonos T = Rampa(C);
  P.Poli({{3, 10}, {10, 16}, {3, 23}}, T.Luz);
  P.Poli({{29, 10}, {22, 16}, {29, 23}}, T.Luz);
  P.Bola(16, 16, 8.5, 7, C);
  P.Linea(11, 11, 20, 22, 1.5, Blanco);
}

void Piruleta(const Pincel& P, Color C) {
  // The stick goes first so the candy ball covers its top end.
  P.Rect(15, 18, 2.5, 13, Blanco);
  P.Bola(16, 12, 10, 10, C);
  // Each dot turns 0.25 rad and moves out 0.14. After 60 dots that reaches radius 8.26 over about
  // 2.35 turns, inside the ball's radius of 10.
  for (int I = 0; I < 60; ++I) {
    const double A = I * 0.25, R = I * 0.14;
    P.Elipse(16 + R * std::cos(A), 12 + R * std::sin(A), 0.8, 0.8, Blanco);
  }
}

void Galleta(const Pincel& P, Color C) {
  P.Bola(16, 17, 12.5, 12, C);
  const double Chips[][2] = {{11, 12}, {19, 11}, {22, 18}, {14, 19}, {10, 22}, {18, 24}};
  for (const auto& Q : Chips) P.Elipse(Q[0], Q[1], 1.6, 1.3, Rgb(90, 50, 30));
}

void Flan(const Pincel& P, Color C) {
  // The plate goes first, then the body, then the caramel band and the top ellipse over it.
  P.Elipse(16, 27, 14, 3.5, Rgb(200, 220, 240));
  P.Poli({{9, 9}, {23, 9}, {27, 26}, {5, 26}}, C);
  P.Poli({{9, 9}, {23, 9}, {24, 13}, {8, 13}}, Rgb(150, 80, 30));
  P.Elipse(16, 9, 7, 2, Rgb(190, 110, 50));
}

void Hamburguesa(const Pincel& P, Color C) {
  P.Bola(16, 12, 13, 8, Rgb(230, 160, 70));
  P.Rect(3, 15, 26, 3, Rgb(90, 200, 60));
  P.Rect(3, 18, 26, 4, C);
  P.Rect(4, 17, 10, 2, Rgb(250, 210, 60));
  P.Bola(16, 24.5, 13, 3.5, Rgb(230, 160, 70), false);
  for (const auto& Q : {std::pair{11.0, 9.0}, {16.0, 7.0}, {21.0, 9.0}}) P.Elipse(Q.first, Q.second, 1, 0.6, Blanco);
}

void Patatas(const Pincel& P, Color C) {
  // Fries start at heights stepping 0, 2, 4 by I%3. The carton painted afterwards hides their
  // lower ends.
  for (int I = 0; I < 6; ++I) P.Rect(8 + I * 3, 3 + (I % 3) * 2, 2.5, 16, Rgb(250, 210, 80));
  P.Poli({{6, 13}, {26, 13}, {24, 30}, {8, 30}}, C);
  P.Elipse(16, 21, 3.5, 3.5, Blanco);
}

void Pizza(const Pincel& P, Color C) {
  P.Poli({{4, 6}, {28, 6}, {16, 30}}, Rgb(250, 200, 80));
  P.Rect(3, 4, 26, 4, Rgb(200, 120, 50));
  for (const auto& Q : {std::pair{11.0, 12.0}, {20.0, 12.0}, {16.0, 19.0}}) P.Bola(Q.first, Q.second, 2.8, 2.8, C, false);
}

void Onigiri(const Pincel& P, Color C) {
  P.Poli({{16, 3}, {29, 25}, {26, 29}, {6, 29}, {3, 25}}, Blanco);
  P.Rect(10, 19, 12, 10, C);
}

void Huevo(const Pincel& P, Color C) {
  P.Poli({{4, 16}, {8, 7}, {17, 5}, {27, 9}, {29, 18}, {24, 26}, {13, 28}, {5, 24}}, Blanco);
  P.Bola(16, 16, 6, 6, C);
}

void Queso(const Pincel& P, Color C) {
  P.Poli({{3, 26}, {29, 26}, {29, 14}, {3, 20}}, C);
  P.Poli({{3, 20}, {29, 14}, {20, 8}}, Rampa(C).Luz);
  for (const auto& Q : {std::pair{9.0, 23.0}, {17.0, 21.0}, {24.0, 22.5}, {22.0, 16.5}}) P.Elipse(Q.first, Q.second, 1.8, 1.5, Rampa(C).Sombra);
}

void Zanahoria(const Pincel& P, Color C) {
  // The leaves come before the carrot body, so the triangle covers their base.
  for (int I = 0; I < 3; ++I) HojaEn(P, 21, 9, 8, -Pi / 2 + 0.1 + I * 0.5);
  P.Poli({{17, 7}, {26, 12}, {6, 29}}, C);
  P.Linea(14, 14, 17, 16, 0.8, Rampa(C).Sombra);
  P.Linea(11, 20, 14, 22, 0.8, Rampa(C).Sombra);
}

void Maiz(const Pincel& P, Color C) {
  P.Bola(16, 15, 6.5, 12, C);
  for (int F = 0; F < 6; ++F) P.Linea(11, 6 + F * 3.6, 21, 6 + F * 3.6, 0.6, Rampa(C).Sombra);
  P.Poli({{16, 30}, {6, 18}, {8, 10}, {13, 25}}, Rgb(120, 190, 70));
  P.Poli({{16, 30}, {26, 18}, {24, 10}, {19, 25}}, Rgb(90, 170, 60));
}

void Berenjena(const Pincel& P, Color C) {
  P.Bola(18, 19, 9, 11, C);
  P.Bola(12, 11, 5, 6, C, false);
  P.Poli({{7, 3}, {14, 8}, {11, 12}, {5, 9}}, Rgb(80, 160, 60));
  P.Linea(6, 5, 3, 2, 1.3, Rgb(80, 160, 60));
}

void Tomate(const Pincel& P, Color C) {
  P.Bola(16, 18, 12.5, 10.5, C);
  // Five leaves spaced 2π/5 apart, starting straight up, form a star-shaped calyx.
  for (int I = 0; I < 5; ++I) HojaEn(P, 16, 9, 6, -Pi / 2 + I * 2 * Pi / 5);
}

void Seta(const Pincel& P, Color C) {
  P.Bola(16, 15, 14, 11, C);
  // Clears the full width from Y 15 to 27, leaving only the upper half of the cap ball centred at
  // 15. The stem is painted after the clearing so it survives.
  Borrar(P, 0, 15, 32, 12, false);
  P.Bola(16, 21, 5.5, 8, Blanco, false);
  for (const auto& Q : {std::pair{9.0, 9.0}, {17.0, 6.0}, {23.0, 11.0}}) P.Elipse(Q.first, Q.second, 2.2, 2, Blanco);
  P.Elipse(13.5, 21, 1, 1.5, Negro);
  P.Elipse(18.5, 21, 1, 1.5, Negro);
}

void Chocolate(const Pincel& P, Color C) {
  P.Poli({{6, 4}, {26, 4}, {26, 28}, {6, 28}}, Rgb(110, 60, 35));
  for (int I = 1; I < 4; ++I) P.Linea(6, 4 + I * 6, 26, 4 + I * 6, 0.7, Rgb(70, 35, 20));
  P.Linea(16, 4, 16, 16, 0.7, Rgb(70, 35, 20));
  // The wrapper covers the lower part of the bar; the scored squares show only above Y 15.
  P.Poli({{5, 15}, {27, 15}, {27, 29}, {5, 29}}, C);
  P.Rect(5, 20, 22, 3, Rampa(C).Luz);
}

void Bebida(const Pincel& P, Color C) {
  // The straw is drawn first so the glass and drink cover its lower part.
  P.Linea(19, 2, 17, 12, 1.5, Rgb(255, 90, 110));
  P.Poli({{7, 8}, {25, 8}, {22, 30}, {10, 30}}, Rgb(220, 240, 255, 255));
  P.Poli({{8, 13}, {24, 13}, {22, 28}, {10, 28}}, C);
  P.Rect(10, 14, 2, 12, Rampa(C).Luz);
  P.Elipse(25, 9, 3, 3, Rgb(250, 220, 60));
}

void Muslo(const Pincel& P, Color C) {
  // Bone and its two knobs sit at the lower left, under the meat painted last.
  P.Linea(8, 24, 4, 28, 3, Blanco);
  P.Bola(3, 27, 2, 2, Blanco, false);
  P.Bola(5, 30, 2, 2, Blanco, false);
  P.Bola(19, 13, 10, 9, C);
}

void Pescado(const Pincel& P, Color C) {
  // The tail comes first so the body covers its base.
  P.Poli({{24, 16}, {30, 9}, {30, 23}}, Rampa(C).Sombra);
  P.Bola(14, 16, 11, 7.5, C);
  P.Elipse(8, 14, 1.5, 1.5, Negro);
  P.Linea(12, 12, 12, 20, 0.7, Rampa(C).Sombra);
}

void Gema(const Pincel& P, Color C) {
  const Tonos T = Rampa(C);
  // The facets are painted from the full outline inwards; each later polygon covers part of the
  // earlier ones. The table uses this with eight colours.
  P.Poli({{4, 12}, {10, 5}, {22, 5}, {28, 12}, {16, 29}}, T.Base);
  P.Poli({{4, 12}, {28, 12}, {16, 29}}, T.Sombra);
  P.Poli({{10, 12}, {22, 12}, {16, 29}}, T.Base);
  P.Poli({{10, 5}, {16, 12}, {22, 5}}, T.Luz);
  P.Linea(8, 9, 11, 6, 1, T.Brillo);
}

void Moneda(const Pincel& P, Color C) {
  P.Bola(16, 16, 12, 12, C);
  // The inner ring and the light bar stamp the coin face.
  P.Anillo(16, 16, 8.5, 8.5, 1, Rampa(C).Sombra);
  P.Rect(14.5, 10, 3, 12, Rampa(C).Luz);
}

// Each food: its drawing and its own colour.
struct TComida {
  // Called with the brush and C. DibujarComida draws nothing when it is null.
  void (*Dibujar)(const Pincel&, Color);
  Color C;
};

// Built once on the first call and kept for the program's life. The position in this 61-entry list
// is the type number DibujarComida receives. Several drawings repeat with other colours, such as
// Gema eight times.
const std::vector<TComida>& Comidas() {
  static const std::vector<TComida> Tabla = {
      {Platano, Rgb(250, 220, 60)},    {Cerezas, Rgb(220, 30, 50)},      {Redonda, Rgb(250, 150, 30)},
      {Manzana, Rgb(225, 40, 45)},     {Pera, Rgb(180, 210, 70)},        {Uvas, Rgb(140, 70, 190)},
      {Sandia, Rgb(240, 60, 70)},      {Fresa, Rgb(235, 40, 60)},        {Pina, Rgb(240, 190, 60)},
      {Limon, Rgb(250, 235, 70)},      {Melocoton, Rgb(255, 160, 120)},  {Rodaja, Rgb(120, 190, 60)},
      {Tarta, Rgb(240, 90, 120)},      {Donut, Rgb(255, 150, 200)},      {Helado, Rgb(250, 200, 220)},
      {Magdalena, Rgb(250, 240, 250)}, {Caramelo, Rgb(60, 160, 250)},    {Piruleta, Rgb(250, 80, 150)},
      {Galleta, Rgb(220, 170, 100)},   {Flan, Rgb(250, 220, 110)},       {Hamburguesa, Rgb(140, 80, 50)},
      {Patatas, Rgb(230, 40, 50)},     {Pizza, Rgb(210, 50, 40)},        {Onigiri, Rgb(40, 60, 50)},
      {Huevo, Rgb(255, 190, 30)},      {Queso, Rgb(250, 210, 70)},       {Zanahoria, Rgb(250, 130, 30)},
      {Maiz, Rgb(250, 220, 80)},       {Berenjena, Rgb(120, 60, 160)},   {Tomate, Rgb(235, 50, 40)},
      {Seta, Rgb(220, 40, 40)},        {Chocolate, Rgb(200, 50, 60)},    {Bebida, Rgb(250, 150, 40)},
      {Muslo, Rgb(200, 120, 50)},      {Pescado, Rgb(90, 160, 230)},     {Redonda, Rgb(140, 200, 60)},
      {Manzana, Rgb(130, 200, 60)},    {Rodaja, Rgb(250, 170, 40)},      {Helado, Rgb(160, 110, 70)},
      {Donut, Rgb(120, 70, 40)},       {Caramelo, Rgb(250, 90, 100)},    {Piruleta, Rgb(90, 200, 120)},
      {Uvas, Rgb(130, 210, 90)},       {Gema, Rgb(70, 150, 255)},        {Gema, Rgb(255, 220, 60)},
      {Gema, Rgb(255, 80, 60)},        {Gema, Rgb(240, 240, 255)},       {Moneda, Rgb(250, 200, 50)},
      {Moneda, Rgb(210, 215, 225)},    {Bebida, Rgb(120, 220, 90)},      {Magdalena, Rgb(150, 90, 60)},
      {Flan, Rgb(250, 180, 200)},      {Tarta, Rgb(110, 60, 40)},        {Cerezas, Rgb(150, 40, 160)},
      {Limon, Rgb(150, 220, 60)},      {Redonda, Rgb(240, 90, 60)},      {Gema, Rgb(80, 220, 120)},
      {Gema, Rgb(200, 90, 240)},       {Moneda, Rgb(210, 130, 70)},     {Gema, Rgb(90, 230, 230)},
      {Gema, Rgb(255, 130, 200)},
  };
  return Tabla;
}

}  // namespace

// Number of entries in the table, 61.
int ComidasDisponibles() { return static_cast<int>(Comidas().size()); }

void DibujarComida(const Pincel& P, int Tipo) {
  // Tipo is reduced modulo the table size, so 61 maps back to 0 (Platano) and 62 to 1 (Cerezas).
  const TComida& C = Comidas()[static_cast<size_t>(Tipo) % Comidas().size()];
  if (C.Dibujar == nullptr) return;
  C.Dibujar(P, C.C);
}

}  // namespace assets
