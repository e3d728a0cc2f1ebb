#pragma once
#include "actors/enemigo3.h"

// Kind 4: the bouncer of kind 3 that eases in and out of its vertical turns, at most
// half its speed vertically.
class TEnemigo4 : public TEnemigo3 {
 public:
  TEnemigo4(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool Capsula, const std::string& SubTipo);

  double VelVertical = 0;  // pixels per ms, positive downwards

 protected:
  void PasoVertical(int32_t dt, double v) override;
  void RebotarVertical(bool Arriba, double w) override;
};
