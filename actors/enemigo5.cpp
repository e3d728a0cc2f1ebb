// TEnemigo5: the hopper.
#include "actors/enemigo5.h"

#include <algorithm>

#include "world/mundo.h"

TEnemigo5::TEnemigo5(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool /*Capsula*/,
                     const std::string& SubTipo)
    : TEnemigoAndante(Motor, Mundo, ID, "N", 5, SubTipo) {
  PonerAspectoDeTipo();
}

void TEnemigo5::Moverse(int32_t dt) {
  const double v = VelocidadActual();
  X += MirandoADerechas ? v * dt : -v * dt;
  if (Y <= YAlturaSalto) BajandoSalto = true;
  // k is 1 within 16 pixels of the hop's top and 1.5 from 24 pixels below it, so the hop is faster
  // near its base; below YBaseSalto, as off a ledge, the descent uses the plain speed.
  const double k = std::clamp((Y - YAlturaSalto) / 16, 1.0, 1.5);
  if (BajandoSalto) Y += Y <= YBaseSalto ? v * dt * k : v * dt;
  else Y -= v * dt * k;
  SensoresPies();
  ParedesAndando(2 * v * dt);
  // It lands only on the way down, on a floor with no wall at its body, and starts the next hop 55
  // pixels up from there.
  if (BajandoSalto && Y > 0 && AlgunoAbajo() && !AlgunoArriba()) {
    Elevar();
    YAlturaSalto = Y - 55;
    YBaseSalto = Y;
    BajandoSalto = false;
  }
}
