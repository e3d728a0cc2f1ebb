/*
 * A hairball shot flying at 0.25 with six groups: 0..2 for right and 3..5 for left, so vanishing
 * left starts at 5 × AnimCount.
 */
#include "actors/disparo_pelut.h"

TDisparoPelut::TDisparoPelut(TVLMSpriteEngine* Motor, TMundo& Mundo, TEnemigo* Desde)
    : TDisparoEnemigo(Motor, Mundo, "DisparoPelut", 6, Desde, 0.25) {
  Empezar();
}

int32_t TDisparoPelut::Grupo(int16_t _Paso, bool Derecha) const { return (Derecha ? _Paso : _Paso + 3) * AnimCount; }

double TDisparoPelut::VelocidadAnimacion(int16_t _Paso) const {
  return _Paso == Apareciendo ? 0.01 : _Paso == Volando ? 0.015 : 0.008;
}
