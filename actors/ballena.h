#pragma once
#include <cstdint>

#include "engine/sprite.h"

struct TMundo;
class TJugador;

// The white whale that hunts a player who stays too long on a stage: it waits and moves
// along one axis at a time, a little faster every phase, passing through walls, until
// it catches a player, its player starts dying or the stage is cleared.
class TBallena : public TVLMSprite {
 public:
  TBallena(TVLMSpriteEngine* Motor, TMundo& Mundo, TJugador* _JugadorSigo);
  void AlMover(int32_t LagCount) override;

  TVLMSpriteRef<TJugador> JugadorSigo;
  bool EnVertical = false;
  int32_t Lag = 0;
  int32_t LagEspera = 1000;
  bool Esperando = true;
  double Velocidad = 1;

 private:
  void Fase(int32_t dt);
  void Acercarse(int32_t dt, const TJugador& J);
  void Atrapar();

  TMundo& FMundo;
};
