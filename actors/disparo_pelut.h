#pragma once
#include "actors/disparo_enemigo.h"

// The hairball that kind 6 spits: six frame groups, three per facing.
class TDisparoPelut : public TDisparoEnemigo {
 public:
  TDisparoPelut(TVLMSpriteEngine* Motor, TMundo& Mundo, TEnemigo* Desde);

 protected:
  int32_t Grupo(int16_t _Paso, bool Derecha) const override;
  double VelocidadAnimacion(int16_t _Paso) const override;
  double AlturaSonda() const override { return 30; }
};
