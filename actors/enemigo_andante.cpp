#include "actors/enemigo_andante.h"

void TEnemigoAndante::SensoresPies() {
  const double x = static_cast<int32_t>(X), y = static_cast<int32_t>(Y);
  ColArPiesI = Solido(x + 8, y + 35);
  ColArPiesC = Solido(x + 20, y + 35);
  ColArPiesD = Solido(x + 32, y + 35);
  ColBaPiesI = Solido(x + 8, y + 41);
  ColBaPiesC = Solido(x + 20, y + 41);
  ColBaPiesD = Solido(x + 32, y + 41);
  if (AlgunoAbajo()) VueltasSinSuelo = 0;
}

void TEnemigoAndante::Elevar() {
  const double x = static_cast<int32_t>(X), y = static_cast<int32_t>(Y);
  for (int j = 0; j <= 5; ++j) {
    const double Fila = y + 40 - j;
    if (!Solido(x + 8, Fila) && !Solido(x + 20, Fila) && !Solido(x + 32, Fila)) {
      Y -= j;
      return;
    }
  }
}

void TEnemigoAndante::ParedesAndando(double w) {
  // Buried with both sides in a wall: turning at each in turn would leave it facing the
  // wall it came from, so it heads for the middle of the screen until it is out.
  if (ColArPiesD && ColArPiesI) {
    MirandoADerechas = X + 20 < 320;
    return;
  }
  if (MirandoADerechas && ColArPiesD) {
    X -= w;
    MirandoADerechas = false;
  }
  if (!MirandoADerechas && ColArPiesI) {
    X += w;
    MirandoADerechas = true;
  }
}
