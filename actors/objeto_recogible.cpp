#include "actors/objeto_recogible.h"

#include "actors/elementos.h"
#include "actors/explosion.h"
#include "shell/juego.h"
#include "actors/jugador.h"
#include "stage/mapa.h"
#include "actors/puntuacion.h"

TObjetoRecogible::TObjetoRecogible(TVLMSpriteEngine* Motor, TJuego& Juego, TVLMGrafico* Grafico)
    : TVLMSprite(Motor, Grafico), FJuego(Juego) {}

TJugador* TObjetoRecogible::JugadorQueLoToca() const {
  for (TJugador* J : FJuego.ListaJugadores)
    if (J && !J->Deaded() && DistanciaPuntos(J->X, J->Y, X, Y) < Width()) return J;
  return nullptr;
}

void TObjetoRecogible::Entregar(TJugador& Jugador, int32_t Puntos, bool PopUpGrande, const char* Sonido) {
  SpriteEngine->Crear<TPuntuacion>(FJuego, PopUpGrande, Puntos, X, Y, Jugador.Color());
  Dead();
  Jugador.SumarPuntos(Puntos);
  SonarEfecto(FJuego, Sonido);
}

void TObjetoRecogible::Caer(int32_t dt, double Divisor) {
  const double cx = static_cast<int32_t>(X) + Width() / 2;
  const double b = static_cast<int32_t>(Y) + Height();
  if (FJuego.Mapa && Y >= 20 && HaySueloEn(*FJuego.Mapa, cx, b, b - 8)) return;
  Y += dt / Divisor;
  if (Y > 480) Y = -Height();
}

void TObjetoRecogible::Desvanecer() {
  SpriteEngine->Crear<TExplosion>(FJuego, X, Y, int16_t{2});
  Dead();
}
