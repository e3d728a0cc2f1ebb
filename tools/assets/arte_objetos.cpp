// The item sheets: small fruit, big fruit, time gifts and special gifts.
#include "tools/assets/arte_objetos.h"

#include <array>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"

namespace assets {

namespace {

// What each enemy-fruit kind shows: 0..6 are the chain-pop prizes, 7..42 everyday food,
// 43..46 the jewels of water, lightning, fire and the top prize.
int ComidaDeFruta(int Tipo) { return Tipo; }

// Time gifts from the cheapest (made late) to the most valuable (made early).
constexpr std::array<int, 60> ComidasDeTiempo = {
    1,  53, 7,  42, 5,  9,  54, 29, 26, 27,                              // 10 .. 100 points
    28, 30, 2,  55, 3,  36, 4,  10, 0,  11, 37, 8,  6,  24, 25, 23, 34, 33,  // 150 .. 1000
    22, 20, 21, 32, 49, 18,                                              // 1000 .. 2000
    16, 40, 17, 41, 13, 39, 14, 38, 15, 50, 19, 51,                      // 3000 .. 5000
    12, 52, 31, 58, 48, 47,                                              // 6000, 7000
    56, 57, 59, 60, 43, 44, 45, 46};                                     // 8000 .. 10000

// Big fruit frames follow the small kinds that ask for them.
constexpr std::array<int, 11> ComidasGrandes = {16, 30, 1, 3, 12, 11, 6, 43, 44, 45, 46};

Lienzo Comida(int Indice, int Lado, Color Tinta) {
  Lienzo L(Lado, Lado);
  const Pincel P{L, Lado / 32.0};
  DibujarComida(P, Indice);
  for (int I = 0; I < Lado / 40 + 1; ++I) L.Contorno(Tinta);
  return L;
}

}  // namespace

void DibujarFrutaGrande(const Pincel& P, int Frame) { DibujarComida(P, ComidasGrandes[Frame % 11]); }

bool DibujarObjetos(Catalogo& Cat) {
  const Color Tinta = Cat.ColorNombrado("tinta");

  Hoja& Frutas = Cat.Nueva(Lista::Juego, "FrutasEnemigos", 32, 32);
  for (int Tipo = 0; Tipo <= 46; ++Tipo) Frutas.Anadir(Comida(ComidaDeFruta(Tipo), 32, Tinta));

  Hoja& Grandes = Cat.Nueva(Lista::Juego, "FrutasBaston", 96, 96);
  for (int Frame = 0; Frame < 11; ++Frame) Grandes.Anadir(Comida(ComidasGrandes[Frame], 96, Tinta));

  Hoja& Tiempo = Cat.Nueva(Lista::Juego, "Frutas", 32, 32);
  for (int Indice : ComidasDeTiempo) Tiempo.Anadir(Comida(Indice, 32, Tinta));

  Hoja& Regalos = Cat.Nueva(Lista::Juego, "Regalos", 40, 40);
  Regalos.FijarAlfa(true);  // the gift bubble (frame 46) is see-through
  for (int Tipo = 0; Tipo < 50; ++Tipo) {
    Lienzo L(40, 40);
    DibujarRegalo(Pincel{L, 1.0, 4.0, 4.0}, Tipo, Tinta);
    Regalos.Anadir(L);
  }
  return true;
}

}  // namespace assets
