#pragma once
#include "actors/enemigo1.h"

// Kind 7: the walker of kind 1 that stops as if to shoot, but has no projectile.
class TEnemigo7 : public TEnemigo1 {
 public:
  TEnemigo7(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool Capsula, const std::string& SubTipo);

 protected:
  bool Tirador() const override { return true; }
  void CrearProyectil() override;
};
