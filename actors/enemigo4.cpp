/*
 * Gives kind 4 a vertical speed that eases towards half its speed in the current direction and
 * halves on each ceiling or floor bounce.
 */
#include "actors/enemigo4.h"

TEnemigo4::TEnemigo4(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool /*Capsula*/,
                     const std::string& SubTipo)
    : TEnemigo3(Motor, Mundo, ID, 4, SubTipo) {}

void TEnemigo4::PasoVertical(int32_t dt, double v) {
  const double a = dt * 0.0003;
  if (HaciaArriba && VelVertical > -v / 2) VelVertical -= a;
  if (!HaciaArriba && VelVertical < v / 2) VelVertical += a;
  Y += dt * VelVertical;
}

void TEnemigo4::RebotarVertical(bool Arriba, double w) {
  TEnemigo3::RebotarVertical(Arriba, w);
  VelVertical /= 2;
}
