#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/orden.h"
#include "engine/sprite.h"

struct TMundo;
class TVLMGrafico;
class TEnemigo;
class TJugador;
class TMapa;

// What popping a special bubble releases, at the bubble's position.
// Fire (bubble kind 1): a falling drop.
void LanzarFuego(TMundo& Mundo, double X, double Y);
// Lightning (kind 2): runs left when the popping player faces right, else right.
void LanzarRayo(TMundo& Mundo, double X, double Y, const TJugador* Jugador);
// Water (kind 3): only popped by a player and while no stream runs.
void LanzarAgua(TMundo& Mundo, double X, double Y, const TJugador* Jugador);

// Stuns the first player of ListaJugadores closer than 30 px to (X, Y) that is not
// stunned already, with the sound Rayo; true when one was.
bool AturdirJugador(TMundo& Mundo, double X, double Y);
// Kills an enemy by an element or gift: it drops fruit of kind Tipo, then the stage-end check.
void MatarEnemigoConFruta(TMundo& Mundo, TEnemigo& Enemigo, int16_t Tipo);

// What one element (a bolt, a fire drop with all its flames, a stream, the necklace) has
// done to the bosses it reached. An ordinary enemy dies at the touch; a boss takes one hit
// from each element, and only once its core is unlocked (nothing while it is locked), so
// an element never kills a boss outright. Copies share the record: a flame copies its drop's.
class TAlcanceElemento {
 public:
  // Whether reaching enemy E does something: always for an ordinary enemy; for a boss,
  // only while alive with its core unlocked and not yet hit by this element.
  bool Cuenta(const TEnemigo& E) const;
  // The element reaches E, whose touch counts: an ordinary enemy dies into fruit of kind
  // Tipo (then the stage-end check); a boss takes its one hit.
  void Alcanzar(TMundo& Mundo, TEnemigo& E, int16_t Tipo);

 private:
  std::shared_ptr<std::vector<TVLMSpriteRef<TEnemigo>>> FJefes =
      std::make_shared<std::vector<TVLMSpriteRef<TEnemigo>>>();
};
// Some solid object covers (X1, Y1) but not (X2, Y2): a floor under an item when the
// second point is above the first, a wall ahead of the water when it is behind.
bool CubreUnoSinOtro(const TMapa& Mapa, double X1, double Y1, double X2, double Y2);
inline bool HaySueloEn(const TMapa& Mapa, double X, double Y, double YArriba) {
  return CubreUnoSinOtro(Mapa, X, Y, X, YArriba);
}
// Plays a sound of the game's list (nothing without a sound engine).
void SonarEfecto(TMundo& Mundo, const char* Sonido);
// A graphic of GraficosJuego by name, or nullptr.
TVLMGrafico* GraficoJuego(const TMundo& Mundo, const char* Nombre);
