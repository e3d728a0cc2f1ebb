#pragma once
#include "actors/enemigo1.h"

// Kind 6: the walker of kind 1 that spits a hairball at a player ahead on its level.
class TEnemigo6 : public TEnemigo1 {
 public:
  TEnemigo6(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool Capsula, const std::string& SubTipo);

 protected:
  bool Tirador() const override { return true; }
  void CrearProyectil() override;
};
