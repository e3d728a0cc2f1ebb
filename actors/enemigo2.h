#pragma once
#include "actors/enemigo1.h"

// Kind 2: the walker of kind 1 that blows a ghost at a player ahead on its level.
class TEnemigo2 : public TEnemigo1 {
 public:
  TEnemigo2(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool Capsula, const std::string& SubTipo);

 protected:
  bool Tirador() const override { return true; }
  void CrearProyectil() override;
};
