#pragma once
#include <cstdint>

#include "actors/elementos.h"
#include "engine/sprite.h"

struct TMundo;

// The necklace of gift 39: bounces around the stage until it ends, killing every enemy
// it touches (kind 6), trapped ones included; wraps at the top and bottom.
class TCollar : public TVLMSprite {
 public:
  TCollar(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _DireccionX, int32_t _DireccionY);
  void AlMover(int32_t LagCount) override;

  int32_t DireccionX = -1, DireccionY = -1;
  int32_t LagHorizontal = 0, LagVertical = 0;
  TAlcanceElemento Alcance;  // one hit on a boss

 private:
  void Rebotar();
  TMundo& FMundo;
};
