// Popping a bubble and the chain of bubbles touching it.
#include <algorithm>
#include <cmath>

#include "actors/burbuja.h"
#include "actors/elementos.h"
#include "actors/enemigo.h"
#include "actors/explosion.h"
#include "world/flujo_fase.h"
#include "engine/orden.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "actors/puntuacion.h"

namespace {

// Points of a bubble popped without an enemy, by kind.
int32_t PuntosDeTipo(int16_t Tipo) {
  if (Tipo == 0) return 10;
  if (Tipo >= 1 && Tipo <= 3) return 100;
  if (Tipo == 10) return 100000;
  return 0;
}

// The letter completes EXTEND: its sequence loads other stages and clears this one.
bool CompletaExtend(const TJugador& J, int Letra) {
  const bool Tengo[6] = {J.TengoE, J.TengoX, J.TengoT, J.TengoEverde, J.TengoN, J.TengoD};
  for (int i = 0; i < 6; ++i)
    if (i != Letra && !Tengo[i]) return false;
  return !Tengo[Letra];
}

// Releases what a special bubble holds. False when the stage itself changed.
bool Liberar(TMundo& Mundo, TBurbuja* B, TJugador* J) {
  switch (B->Tipo) {
    case 0:
      if (!B->EnemigoVivo()) ++Mundo.Estadisticas.BurbujasSueltas;
      break;
    case 1:
      ++Mundo.Estadisticas.FuegoExplotadas;
      LanzarFuego(Mundo, B->X, B->Y);
      break;
    case 2:
      ++Mundo.Estadisticas.RayoExplotadas;
      LanzarRayo(Mundo, B->X, B->Y, J);
      break;
    case 3:
      ++Mundo.Estadisticas.AguaExplotadas;
      LanzarAgua(Mundo, B->X, B->Y, J);
      break;
    default:
      if (B->Tipo >= 4 && B->Tipo <= 9) {
        const int Letra = B->Tipo - 4;
        ++Mundo.Estadisticas.LetrasExplotadas[static_cast<size_t>(Letra)];
        if (J) {
          const bool Extend = CompletaExtend(*J, Letra);
          J->CogerLetra(static_cast<int16_t>(Letra));
          if (Extend) return false;
        }
      }
      break;
  }
  return true;
}

}  // namespace

int ExplotarBurbuja(TMundo& Mundo, TBurbuja* B, TJugador* J, bool Primera) {
  if (!B || B->Deaded()) return 0;
  if (J && Primera) J->EnemigosMuertos = 0;
  if (!Liberar(Mundo, B, J)) return 0;
  int n = 0;
  if (TEnemigo* E = B->EnemigoVivo()) {
    if (J) {
      E->TipoFruta = J->EnemigosMuertos;
      ++J->EnemigosMuertos;
      J->SumarPuntos(1000);
    }
    E->Matar();
    B->IndiceEnemigo = -1;
    B->Enemigo.Reset();
    n = 1;
  } else if (J) {
    J->SumarPuntos(PuntosDeTipo(B->Tipo));
  }
  if (B->SpriteEngine) B->SpriteEngine->Crear<TExplosion>(Mundo, B->X, B->Y, int16_t{1});
  B->Dead();
  // Popping never adds bubbles, so the list only shrinks (when a letter changes the stage).
  for (size_t i = 0; i < Mundo.ListaBurbujas.size(); ++i) {
    TBurbuja* P = Mundo.ListaBurbujas[i];
    if (P != B && !P->Deaded() && DistanciaPuntos(B->X, B->Y, P->X, P->Y) < 44)
      n += ExplotarBurbuja(Mundo, P, J, false);
  }
  if (Primera && n > 1 && J) {
    const double Bonus = std::ldexp(1000.0, n - 1);
    J->SumarPuntos(static_cast<int32_t>(std::min(Bonus, double{INT32_MAX})));
    if (n <= 7 && B->SpriteEngine)
      B->SpriteEngine->Crear<TPuntuacion>(Mundo, true, static_cast<int32_t>(Bonus), B->X, B->Y, J->Color());
  }
  if (Primera && n > 0 && Mundo.Flujo) Mundo.Flujo->ComprobarFinFase();
  return n;
}
