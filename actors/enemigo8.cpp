// TEnemigo8: the plain walker.
#include "actors/enemigo8.h"

#include <algorithm>

#include "world/mundo.h"

TEnemigo8::TEnemigo8(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool /*Capsula*/,
                     const std::string& SubTipo)
    : TEnemigoAndante(Motor, Mundo, ID, "N", 8, SubTipo) {
  PonerAspectoDeTipo();
  LagDisparos = 2000;
}

void TEnemigo8::Moverse(int32_t dt) {
  const double v = VelocidadActual();
  if (Cayendo) Y += v * dt;
  else X += MirandoADerechas ? v * dt : -v * dt;
  SensoresPies();
  ParedesAndando(2 * v * dt);
  // Landing needs floor below and no wall at the body; the fall check runs afterwards, so stepping
  // off a ledge starts falling on the next tick.
  if (Cayendo && Y > 0 && AlgunoAbajo() && !AlgunoArriba()) {
    Cayendo = false;
    Elevar();
  }
  if (!AlgunoAbajo()) Cayendo = true;
}
