#include "actors/rayo.h"

#include "actors/elementos.h"
#include "actors/enemigo.h"
#include "actors/explosion.h"
#include "shell/juego.h"

TRayo::TRayo(TVLMSpriteEngine* Motor, TJuego& Juego, double _X, double _Y, int32_t _Direccion)
    : TVLMSprite(Motor, GraficoJuego(Juego, "Rayo")), Direccion(_Direccion), FJuego(Juego) {
  X = _X;
  Y = _Y;
  SetZ(10);
  AnimSpeed = 0.012;
  AnimLooped = true;
}

void TRayo::AlMover(int32_t LagCount) {
  if (Deaded()) return;
  if (LagPausa <= 0)
    X += LagCount * Direccion / 2.0;
  else
    LagPausa -= LagCount;
  if (X < -Width() || X > 640) {
    Dead();
    return;
  }
  for (TEnemigo* E : FJuego.ListaEnemigos) {
    if (E->HeMuerto || E->Emburbujado > 0 || DistanciaPuntos(X, Y, E->X, E->Y) >= 30) continue;
    SpriteEngine->Crear<TExplosion>(FJuego, E->X, E->Y, int16_t{2});
    LagPausa = 500;
    MatarEnemigoConFruta(FJuego, *E, 44);
    break;
  }
  if (AturdirJugador(FJuego, X, Y)) LagPausa = 500;
}
