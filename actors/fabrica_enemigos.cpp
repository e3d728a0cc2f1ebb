// The enemies and the boss of the stage events.
#include "actors/fabrica_enemigos.h"

#include <algorithm>

#include "actors/enemigo1.h"
#include "actors/enemigo2.h"
#include "actors/enemigo3.h"
#include "actors/enemigo4.h"
#include "actors/enemigo5.h"
#include "actors/enemigo6.h"
#include "actors/enemigo7.h"
#include "actors/enemigo8.h"
#include "stage/evento.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "actors/monstruo1.h"

namespace {

// Maps the event's kind 1..8 to its class; any other kind answers null and creates nothing.
TEnemigo* CrearDeTipo(TMundo& Mundo, const TEvento& E) {
  TVLMSpriteEngine& M = *Mundo.MotorSprites;
  const int32_t ID = E.IDEnemigo;
  const std::string& S = E.SubTipoEnemigo;
  const bool C = E.DaCapsula;
  switch (E.TipoEnemigo) {
    case 1: return M.Crear<TEnemigo1>(Mundo, ID, C, S);
    case 2: return M.Crear<TEnemigo2>(Mundo, ID, C, S);
    case 3: return M.Crear<TEnemigo3>(Mundo, ID, C, S);
    case 4: return M.Crear<TEnemigo4>(Mundo, ID, C, S);
    case 5: return M.Crear<TEnemigo5>(Mundo, ID, C, S);
    case 6: return M.Crear<TEnemigo6>(Mundo, ID, C, S);
    case 7: return M.Crear<TEnemigo7>(Mundo, ID, C, S);
    case 8: return M.Crear<TEnemigo8>(Mundo, ID, C, S);
    default: return nullptr;
  }
}

}  // namespace

TEnemigo* CrearEnemigoDeEvento(TMundo& Mundo, const TEvento& E) {
  // Only the first letter of the class name is looked at; without a sprite engine nothing is
  // created.
  if (!Mundo.MotorSprites || E.ClaseEnemigo.empty()) return nullptr;
  TEnemigo* Nuevo = nullptr;
  // A boss takes no facing from the event, unlike the "N" enemies.
  if (E.ClaseEnemigo[0] == 'M' && E.TipoEnemigo == 4) {
    Nuevo = Mundo.MotorSprites->Crear<TMonstruo1>(Mundo, E.IDEnemigo, E.FinNivel, E.SubTipoEnemigo);
  } else if (E.ClaseEnemigo[0] == 'N') {
    Nuevo = CrearDeTipo(Mundo, E);
    if (Nuevo) Nuevo->MirandoADerechas = E.MirandoADerechas;
  }
  if (!Nuevo) return nullptr;
  Nuevo->X = E.XEnemigo;
  Nuevo->Y = E.YEnemigo;
  Nuevo->SetZ(E.ZEnemigo);
  // Beyond a pixel per ms an enemy would pass through walls.
  Nuevo->Velocidad = std::clamp(E.VelocidadEnemigo / 256.0, 0.0, 1.0);
  // A probability p maps to 404 - 4p: p 1 gives 400, p 50 gives 204, p 100 gives 4; 0 stays 0.
  Nuevo->ProbabiDisparo = E.ProbabilidadDisparo != 0 ? 404 - 4 * E.ProbabilidadDisparo : 0;
  const int Sigo = E.IndiceJugadorSigo;
  // Only indices 1..8 address Mundo.Jugadores; any other index, or an empty slot, leaves no
  // followed player.
  Nuevo->JugadorSigo = Sigo >= 1 && Sigo <= 8 ? Mundo.Jugadores[static_cast<size_t>(Sigo)] : nullptr;
  // The hopper starts as if landing from a hop.
  if (auto* Saltarin = dynamic_cast<TEnemigo5*>(Nuevo)) {
    // Taken from Y only after Y is placed, since the hop's top and base derive from the start
    // position.
    Saltarin->YAlturaSalto = Nuevo->Y - 55;
    Saltarin->YBaseSalto = Nuevo->Y;
    Saltarin->BajandoSalto = true;
  }
  return Nuevo;
}
