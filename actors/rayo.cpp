/*
 * Moves a bolt sideways by LagCount × Direccion / 2 each move (15 lag to the left gives -7.5),
 * holds it still for 500 lag units after it hits an enemy or stuns a player, and kills it once it
 * leaves -Width()..640.
 */
#include "actors/rayo.h"

#include "actors/elementos.h"
#include "actors/enemigo.h"
#include "actors/explosion.h"
#include "world/mundo.h"

TRayo::TRayo(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _Direccion)
    : TVLMSprite(Motor, GraficoJuego(Mundo, "Rayo")), Direccion(_Direccion), FMundo(Mundo) {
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
  for (TEnemigo* E : FMundo.ListaEnemigos) {
    // Only the first nearby, unbubbled enemy that Alcance still counts is hit in a move.
    if (E->HeMuerto || E->Emburbujado > 0 || DistanciaPuntos(X, Y, E->X, E->Y) >= 30 || !Alcance.Cuenta(*E)) continue;
    SpriteEngine->Crear<TExplosion>(FMundo, E->X, E->Y, int16_t{2});
    LagPausa = 500;
    Alcance.Alcanzar(FMundo, *E, 44);
    break;
  }
  if (AturdirJugador(FMundo, X, Y)) LagPausa = 500;
}
