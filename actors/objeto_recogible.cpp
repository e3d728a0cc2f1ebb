/*
 * Common base of pick-ups: it finds the player touching an item, hands over its points with a
 * pop-up and sound, lets it fall onto a floor and replaces it with an explosion. FVueltas counts
 * the wraps since it last rested, and Caer resets it on landing or after a set-down.
 */
#include "actors/objeto_recogible.h"

#include "actors/aterrizaje.h"
#include "actors/elementos.h"
#include "actors/explosion.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "stage/mapa.h"
#include "actors/puntuacion.h"

TObjetoRecogible::TObjetoRecogible(TVLMSpriteEngine* Motor, TMundo& Mundo, TVLMGrafico* Grafico)
    : TVLMSprite(Motor, Grafico), FMundo(Mundo) {}

TJugador* TObjetoRecogible::JugadorQueLoToca() const {
  for (TJugador* J : FMundo.ListaJugadores)
    if (J && !J->Deaded() && DistanciaPuntos(J->X, J->Y, X, Y) < Width()) return J;
  return nullptr;
}

void TObjetoRecogible::Entregar(TJugador& Jugador, int32_t Puntos, bool PopUpGrande, const char* Sonido) {
  SpriteEngine->Crear<TPuntuacion>(FMundo, PopUpGrande, Puntos, X, Y, Jugador.Color());
  Dead();
  Jugador.SumarPuntos(Puntos);
  SonarEfecto(FMundo, Sonido);
}

void TObjetoRecogible::Caer(int32_t dt, double Divisor) {
  const double cx = static_cast<int32_t>(X) + Width() / 2;
  const double b = static_cast<int32_t>(Y) + Height();
  // Above Y 20 the floor test is skipped, so an item there always falls.
  if (FMundo.Mapa && Y >= 20 && HaySueloEn(*FMundo.Mapa, cx, b, b - 8)) {
    FVueltas = 0;
    return;
  }
  // Falls dt/Divisor px per step: Divisor 8 moves 2 px in 16 ms.
  Y += dt / Divisor;
  if (Y <= 480) return;
  Y = -Height();
  // Only after VueltasMaximas wraps is the item moved to a landing spot; with none found it keeps
  // falling.
  if (++FVueltas < TAterrizaje::VueltasMaximas || !FMundo.Mapa) return;
  FVueltas = 0;
  if (const auto L = LugarDeAterrizaje(*FMundo.Mapa, cx, Y, Height())) {
    X = L->CX - Width() / 2.0;
    Y = L->Suelo - Height();
  }
}

void TObjetoRecogible::Desvanecer() {
  SpriteEngine->Crear<TExplosion>(FMundo, X, Y, int16_t{2});
  Dead();
}
