#pragma once
#include <cstdint>

#include "engine/sprite.h"

struct TMundo;

// A one-shot burst: kind 1 for bubbles (ExplosionBurbuja), kind 2 for items vanishing,
// enemies killed by elements and players dying (ExplosionFruta). A bubble's burst that
// ends during the first two seconds of a stage clear leaves the stage's end fruit.
class TExplosion : public TVLMSprite {
 public:
  TExplosion(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int16_t _Tipo);
  void AlMover(int32_t LagCount) override;

  int16_t Tipo = 0;
  bool PintarAlpha = false;

 private:
  void Terminar();
  TMundo& FMundo;
};
