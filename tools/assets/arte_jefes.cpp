// The white whale that hunts slow players, and the big boss.
#include <cmath>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"

namespace assets {

namespace {

// Draws the white whale and the bat king boss as animation frames. Ballena and Jefe each build one
// frame from its index, timing the tail, spout and wings with sines of that index.
// DibujarBallenaYJefe stores four whale frames facing right followed by the same four mirrored,
// then ten boss frames.
constexpr double Pi = 3.14159265358979;

// Facing right; the tail beats with the frame.
Lienzo Ballena(int f, const Rostro& Ro) {
  Lienzo L(80, 60);
  const Tonos T = Rampa(Rgb(236, 240, 252));
  // sin(f·π/2) over f = 0..3 gives 0, 1, 0, −1, so both tail tips shift by 0, +6, 0, −6 pixels.
  const double Cola = std::sin(f * Pi / 2) * 6;
  L.Poligono({{14, 30}, {1, 18 + Cola}, {4, 30}, {1, 44 + Cola}}, T.Sombra);
  L.Bola(42, 32, 32, 22, T);
  L.Elipse(48, 46, 22, 8, Rgb(255, 220, 230));
  L.Poligono({{36, 44}, {30, 56}, {44, 48}}, T.Sombra);
  // The face is drawn after Entintar, so only the body shapes above go through it.
  Entintar(L, Ro.Tinta);
  Ojo(L, Ro, 60, 26, 4, Mirada::Abierta, 0.5, 0.2);
  L.Linea(56, 40, 72, 38, 1.2, Ro.Tinta);
  L.Elipse(64, 34, 2.5, 1.4, Ro.Rubor);
  // A spout that rises and falls.
  const double Chorro = 4 + 3 * std::sin(f * Pi / 2 + 1);
  // Three drops at x 37, 40 and 43; k % 2 puts the middle one a pixel lower.
  for (int k = 0; k < 3; ++k) L.Elipse(40 + (k - 1) * 3, 9 - Chorro + k % 2, 2, 2 + Chorro * 0.3, Rgb(130, 200, 255));
  L.Poner(0, 59, Transparente);
  return L;
}

// A crowned king of the bats. 0..5 flapping, 6..8 roaring (firing), 9 diving.
Lienzo Jefe(int f, const Rostro& Ro) {
  Lienzo L(96, 96);
  const Tonos Cuerpo = Rampa(Rgb(120, 60, 200)), Ala = Rampa(Rgb(70, 40, 120)), Oro = Rampa(Rgb(255, 200, 40));
  const bool Picado = f == 9, Ruge = f >= 6 && f <= 8;
  // Flapping frames 0..5 give about 0, 12, 12, 0, −12, −12, and roaring frames 6..8 continue the
  // same sine. The dive holds the wings at +14, which is lowered because y grows downwards.
  const double A = Picado ? 14 : std::sin(f * Pi / 3) * 14;
  // Lado mirrors each wing point across x = 48.
  for (int Lado : {-1, 1}) {
    const double Bx = 48 + Lado * 22;
    L.Poligono({{Bx, 40}, {48 + Lado * 47.0, 22 + A}, {48 + Lado * 42.0, 42 + A}, {48 + Lado * 46.0, 58 + A * 0.5},
                {48 + Lado * 36.0, 56 + A * 0.3}, {Bx, 62}},
               Ala.Base);
    L.Linea(Bx, 42, 48 + Lado * 46.0, 24 + A, 2, Ala.Luz);
  }
  L.Bola(48, 52, 28, Picado ? 32 : 28, Cuerpo);
  L.Elipse(48, 64, 16, 10, Rampa(Rgb(200, 150, 255)).Base);
  // The crown.
  L.Poligono({{30, 30}, {32, 12}, {40, 22}, {48, 8}, {56, 22}, {64, 12}, {66, 30}}, Oro.Base);
  L.Rect(30, 26, 37, 5, Oro.Sombra);
  Entintar(L, Ro.Tinta);
  L.Elipse(48, 18, 2.5, 2.5, Rgb(255, 60, 100));
  L.Elipse(36, 25, 1.6, 1.6, Rgb(80, 220, 255));
  L.Elipse(60, 25, 1.6, 1.6, Rgb(80, 220, 255));
  const Mirada M = (Ruge || Picado) ? Mirada::Enfadada : Mirada::Abierta;
  Ojo(L, Ro, 38, 46, 6, M, 0, 0.3);
  Ojo(L, Ro, 58, 46, 6, M, 0, 0.3);
  if (Ruge) {
    // Frames 6, 7 and 8 open the mouth to half-heights of 4, 6 and 8; the inner ellipse is 1.5
    // smaller on each axis, leaving a dark rim.
    const double Abre = 4 + (f - 6) * 2;
    L.Elipse(48, 66, 9, Abre, Ro.Tinta);
    L.Elipse(48, 66, 7.5, Abre - 1.5, Ro.Boca);
    L.Elipse(48, 68, 4, Abre * 0.4, Rgb(255, 220, 90));
  } else {
    L.Poligono({{40, 63}, {56, 63}, {48, 68}}, Ro.Tinta);
    L.Poner(43, 64, Ro.Blanco);
    L.Poner(52, 64, Ro.Blanco);
  }
  L.Poner(0, 95, Transparente);
  return L;
}

}  // namespace

bool DibujarBallenaYJefe(Catalogo& Cat) {
  const Rostro Ro = RostroComun(Cat);
  // First half faces right, second half left.
  Hoja& B = Cat.Nueva(Lista::Enemigos, "Ballena", 80, 60);
  B.FijarColumnas(4);
  for (int f = 0; f < 4; ++f) B.Anadir(Ballena(f, Ro));
  // These mirrored copies become frames 4..7.
  for (int f = 0; f < 4; ++f) B.Anadir(Ballena(f, Ro).Espejo());

  Hoja& J = Cat.Nueva(Lista::Enemigos, "Boss_04A", 96, 96);
  J.FijarColumnas(5);
  for (int f = 0; f < 10; ++f) J.Anadir(Jefe(f, Ro));
  return true;
}

}  // namespace assets
