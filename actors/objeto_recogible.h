#pragma once
#include <cstdint>

#include "engine/sprite.h"

struct TMundo;
class TJugador;

// Base of everything a player can pick up (fruit, big fruit, gifts): the pick-up test
// and the steps every taking shares.
class TObjetoRecogible : public TVLMSprite {
 public:
  TObjetoRecogible(TVLMSpriteEngine* Motor, TMundo& Mundo, TVLMGrafico* Grafico);

 protected:
  // The first player of ListaJugadores whose corner is closer to ours than our width.
  TJugador* JugadorQueLoToca() const;
  // Pop-up in the taker's colour, the item goes, the taker scores and hears Sonido.
  void Entregar(TJugador& Jugador, int32_t Puntos, bool PopUpGrande, const char* Sonido);
  // Falls at Velocidad px/ms until resting on a floor (a solid point under the centre
  // with none 8 px above it), wrapping at the bottom; not above Y 20. After a few wraps
  // down an open shaft it is set down on a floor (see aterrizaje.h).
  void Caer(int32_t dt, double Divisor);
  // Replaces the item by a kind-2 explosion.
  void Desvanecer();

  TMundo& FMundo;

 private:
  int FVueltas = 0;
};
