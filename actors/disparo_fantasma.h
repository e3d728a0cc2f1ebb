#pragma once
#include "actors/disparo_enemigo.h"

// The ghost that kind 2 (and the boss) blows: three frame groups, one for both facings.
class TDisparoFantasma : public TDisparoEnemigo {
 public:
  TDisparoFantasma(TVLMSpriteEngine* Motor, TMundo& Mundo, TEnemigo* Desde);

 protected:
  int32_t Grupo(int16_t _Paso, bool Derecha) const override;
  double VelocidadAnimacion(int16_t _Paso) const override;
  double AlturaSonda() const override { return Height() / 2.0; }
};
