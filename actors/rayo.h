#pragma once
#include <cstdint>

#include "actors/elementos.h"
#include "engine/sprite.h"

struct TMundo;

// A lightning bolt that crosses the screen sideways, killing the enemies it meets (kind
// 44) and stunning players, standing still for 500 ms after each hit.
class TRayo : public TVLMSprite {
 public:
  TRayo(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _Direccion);
  void AlMover(int32_t LagCount) override;

  int32_t Direccion = 1;  // -1 left, 1 right
  int32_t LagPausa = 0;
  TAlcanceElemento Alcance;  // one hit on a boss per bolt

 private:
  TMundo& FMundo;
};
