// Plain fruit and gift pictures for any item sheet the item artwork has not made yet,
// so the game always finds every item graphic with its full frame count.
#include <cmath>
#include <string>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"

namespace assets {

namespace {

constexpr double Pi = 3.14159265358979;

// Cycles through ten colours, so k and k+10 share a hue.
Color Matiz(int k) {
  const Color Tabla[10] = {Rgb(230, 40, 50),  Rgb(255, 150, 30), Rgb(250, 220, 40), Rgb(120, 210, 60),
                           Rgb(60, 170, 240), Rgb(160, 90, 230), Rgb(250, 120, 180), Rgb(140, 90, 50),
                           Rgb(240, 240, 230), Rgb(60, 200, 170)};
  return Tabla[k % 10];
}

Lienzo Fruta(int k, int Lado, const Rostro& Ro) {
  Lienzo L(Lado, Lado);
  const double C = Lado / 2.0, R = Lado * 0.34;
  const Tonos T = Rampa(Matiz(k));
  // Shape from (k/10)%3: k 0 to 9 gives one ball, 10 to 19 a pair, 20 to 29 a tall oval, and 30
  // onward starts again.
  const int Forma = (k / 10) % 3;
  if (Forma == 0) {
    L.Bola(C, C + R * 0.2, R, R, T);
  } else if (Forma == 1) {
    L.Bola(C - R * 0.45, C + R * 0.3, R * 0.62, R * 0.62, T);
    L.Bola(C + R * 0.45, C + R * 0.3, R * 0.62, R * 0.62, T);
  } else {
    L.Bola(C, C + R * 0.25, R * 0.8, R, T);
  }
  // Stem width is Lado/16 but never below 1: 2 pixels on a 32 sheet, 4 on a 64 one.
  L.Linea(C, C - R * 0.6, C + R * 0.3, C - R * 1.2, std::max(1.0, Lado / 16.0), Rgb(110, 70, 30));
  L.Elipse(C + R * 0.55, C - R * 1.0, R * 0.4, R * 0.2, Rgb(80, 190, 70));
  L.Contorno(Ro.Tinta);
  L.Poner(0, Lado - 1, Transparente);
  return L;
}

Lienzo Regalo(int k, int Lado, const Rostro& Ro) {
  Lienzo L(Lado, Lado);
  // The ribbon takes the hue three steps further on, so it never matches the box.
  const Tonos Caja = Rampa(Matiz(k)), Cinta = Rampa(Matiz(k + 3));
  // Margin of a fifth of the side: 6 pixels at Lado 32.
  const int M = Lado / 5;
  L.Rect(M, M + 4, Lado - 2 * M, Lado - 2 * M - 4, Caja.Base);
  L.Rect(M, M + 4, Lado - 2 * M, 3, Caja.Luz);
  L.Rect(Lado / 2 - 2, M + 4, 4, Lado - 2 * M - 4, Cinta.Base);
  L.Elipse(Lado / 2.0 - 4, M + 2, 4, 3, Cinta.Base);
  L.Elipse(Lado / 2.0 + 4, M + 2, 4, 3, Cinta.Base);
  L.Contorno(Ro.Tinta);
  // Every fifth gift (k 0, 5, 10...) gets a star, added after the outline.
  if (k % 5 == 0) Estrella(L, Lado - M, M + 2, 3, Rgb(255, 240, 120), Ro.Tinta);
  L.Poner(0, Lado - 1, Transparente);
  return L;
}

void Completar(Catalogo& Cat, const std::string& Nombre, int Cuantos, int Lado, bool EsRegalo, const Rostro& Ro) {
  // A sheet already in the catalogue is left untouched. Only missing sheets are filled, with
  // frames 0 to Cuantos-1.
  if (Cat.Existe(Nombre)) return;
  Hoja& H = Cat.Nueva(Lista::Juego, Nombre, Lado, Lado);
  for (int k = 0; k < Cuantos; ++k) H.Anadir(EsRegalo ? Regalo(k, Lado, Ro) : Fruta(k, Lado, Ro));
}

}  // namespace

// The sheets are added in this order; every path returns true.
bool DibujarObjetosReserva(Catalogo& Cat) {
  const Rostro Ro = RostroComun(Cat);
  Completar(Cat, "FrutasEnemigos", 47, 32, false, Ro);
  Completar(Cat, "FrutasBaston", 11, 64, false, Ro);
  Completar(Cat, "Frutas", 60, 32, false, Ro);
  Completar(Cat, "Regalos", 50, 32, true, Ro);
  return true;
}

}  // namespace assets
