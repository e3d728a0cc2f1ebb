/*
 * A ghost shot: three frame groups shared by both facings, flying at 0.1875, so Grupo ignores the
 * facing and starts phase Paso at Paso × AnimCount.
 */
#include "actors/disparo_fantasma.h"

TDisparoFantasma::TDisparoFantasma(TVLMSpriteEngine* Motor, TMundo& Mundo, TEnemigo* Desde)
    : TDisparoEnemigo(Motor, Mundo, "DisparoFantasma", 3, Desde, 0.1875) {
  Empezar();
}

int32_t TDisparoFantasma::Grupo(int16_t _Paso, bool /*Derecha*/) const { return _Paso * AnimCount; }

double TDisparoFantasma::VelocidadAnimacion(int16_t _Paso) const {
  return _Paso == Apareciendo ? 0.005 : _Paso == Volando ? 0.01 : 0.008;
}
