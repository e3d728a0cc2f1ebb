#pragma once
#include "engine/sprite.h"

// One segment of a water stream, moved by its TAgua.
class TAguaAux : public TVLMSprite {
 public:
  TAguaAux(TVLMSpriteEngine* Motor, TVLMGrafico* Grafico) : TVLMSprite(Motor, Grafico) {}
};
