#include "actors/explosion.h"

#include <cmath>

#include "actors/elementos.h"
#include "actors/fruta.h"
#include "world/mundo.h"

TExplosion::TExplosion(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int16_t _Tipo)
    : TVLMSprite(Motor, GraficoJuego(Mundo, _Tipo == 1 ? "ExplosionBurbuja" : "ExplosionFruta")),
      Tipo(_Tipo),
      FMundo(Mundo) {
  X = _X;
  Y = _Y;
  AnimPos = 0;
  AnimSpeed = 0.012;
  AnimLooped = false;
  SetAlpha(255);
  SetZ(14);
}

void TExplosion::AlMover(int32_t LagCount) {
  // The engine stops a one-shot animation at its end (speed 0, back to frame 0), which a
  // long tick can reach before the rounded position shows it.
  if (std::nearbyint(AnimPos) >= AnimCount || AnimSpeed == 0) {
    Terminar();
    return;
  }
  TVLMSprite::AlMover(LagCount);
}

void TExplosion::Terminar() {
  if (Deaded()) return;
  Dead();
  // Left here rather than when freed, so that a stage change that sweeps the sprites
  // never carries an end fruit into the next stage.
  if (Tipo == 1 && FMundo.Tiempos.TipoFrutaFinal >= 0 && FMundo.Tiempos.FaseAcabada && FMundo.Tiempos.TiempoFaseAcabada < 2000)
    SpriteEngine->Crear<TFruta>(FMundo, X, Y, 10000, FMundo.Tiempos.TipoFrutaFinal, 700);
}
