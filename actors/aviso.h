#pragma once
#include <cstdint>
#include <string>

#include "engine/sprite.h"

struct TMundo;

// A notice graphic (HurryUp, ...) that rises off the top of the screen and goes.
class TAviso : public TVLMSprite {
 public:
  TAviso(TVLMSpriteEngine* Motor, TMundo& Mundo, const std::string& _Grafico, int16_t Posicion, double _X,
         double _Y, TSDL_Color _Color);
  void AlMover(int32_t LagCount) override;

  TSDL_Color Color{};
};
