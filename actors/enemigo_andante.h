#pragma once
#include "actors/enemigo.h"

// An enemy that stands on the scenery: the six foot sensors and the lift on landing
// that kinds 1, 2, 5, 6, 7 and 8 share.
class TEnemigoAndante : public TEnemigo {
 public:
  using TEnemigo::TEnemigo;

  // Upper row: walls at the body; lower row: the ground just under the feet.
  bool ColArPiesI = false, ColBaPiesI = false, ColArPiesC = false, ColBaPiesC = false, ColArPiesD = false,
       ColBaPiesD = false;

 protected:
  bool Anda() const override { return true; }
  // Also notes a floor under the feet (the end of a fall, see VueltasSinSuelo).
  void SensoresPies();
  // Lifts the enemy out of the floor it sank into (up to 5 pixels).
  void Elevar();
  bool AlgunoAbajo() const { return ColBaPiesI || ColBaPiesC || ColBaPiesD; }
  bool AlgunoArriba() const { return ColArPiesI || ColArPiesC || ColArPiesD; }
  // Walls while walking, w pixels back: turn around at the upper sensors.
  void ParedesAndando(double w);
};
