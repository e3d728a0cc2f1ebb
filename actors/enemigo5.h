#pragma once
#include "actors/enemigo_andante.h"

// Kind 5: hops along in endless 55-pixel hops, turning at walls; off a ledge it keeps
// coming down until it lands.
class TEnemigo5 : public TEnemigoAndante {
 public:
  TEnemigo5(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool Capsula, const std::string& SubTipo);

  double YAlturaSalto = 0;
  double YBaseSalto = 0;
  bool BajandoSalto = false;

 private:
  void Moverse(int32_t dt) override;
};
