#pragma once
#include <cstdint>

#include "actors/elementos.h"
#include "engine/sprite.h"

struct TMundo;

// Fire: a drop falls to a floor and spreads into a row of flames (over gaps, not through
// walls) that burn five seconds, killing enemies (kind 45) and stunning players.
class TFuego : public TVLMSprite {
 public:
  // _Paso 1 falling (the first drop, which spreads), 2 burning, 3 going out.
  TFuego(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _Paso);
  void AlMover(int32_t LagCount) override;

  int32_t Lag = 0;
  int32_t Paso = 1;
  bool PuedoMorir = false;
  TAlcanceElemento Alcance;  // shared by the drop and its flames: one hit on a boss

 private:
  void PonerFila(int32_t _Paso);
  void CaerGota(int32_t dt);
  void Extender();
  void Quemar();
  TMundo& FMundo;
};
