#pragma once
#include "actors/enemigo_andante.h"

// Kind 8: walks and falls, turning only at walls; it never jumps or looks for a player.
class TEnemigo8 : public TEnemigoAndante {
 public:
  TEnemigo8(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool Capsula, const std::string& SubTipo);

  bool Cayendo = false;

 private:
  void Moverse(int32_t dt) override;
};
