#pragma once
#include "actors/enemigo.h"

// Kind 3: flies diagonally through the air and bounces off every wall, ceiling and
// floor. Kind 4 is the same with a soft vertical speed.
class TEnemigo3 : public TEnemigo {
 public:
  TEnemigo3(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool Capsula, const std::string& SubTipo);

  bool HaciaArriba = false;

 protected:
  TEnemigo3(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, int32_t Tipo, const std::string& SubTipo);
  virtual void PasoVertical(int32_t dt, double v);
  // A bounce off a ceiling (Arriba false) or a floor (Arriba true).
  virtual void RebotarVertical(bool Arriba, double w);
  void Moverse(int32_t dt) override;

 private:
  void Rebotar(double v, int32_t dt);
};
