#pragma once
#include <cstdint>

#include "engine/sprite.h"

struct TMundo;
class TJugador;

// A bubble shot: flies from the player a short way, hits the first enemy it meets or
// stops at a wall, and otherwise leaves a free bubble where it comes to rest.
class TDisparoBurbuja : public TVLMSprite {
 public:
  // _Velocidad is the shot's speed (the flight uses half of it); _Dist its reach.
  TDisparoBurbuja(TVLMSpriteEngine* Motor, TMundo& Mundo, TJugador* _Padre, double _Velocidad, double _Dist);

  void AlMover(int32_t LagCount) override;

  TVLMSpriteRef<TJugador> Padre;
  double Velocidad = 0;  // negative flies left
  double XFin = 0;
  double Dist = 0;
  bool EnemigoAlcanzado = false;

 private:
  bool AlcanzarEnemigo();
  bool ChocaConPared() const;
  void Terminar();

  TMundo& FMundo;
  TSDL_Color FColor{};
};
