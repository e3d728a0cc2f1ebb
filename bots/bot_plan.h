#pragma once
#include <cstdint>

#include "bots/bot_mapa.h"
#include "bots/bot_ruta.h"
#include "bots/bot_vista.h"

// A bot's plan: which thing it goes for (a bubble to pop, an enemy to shoot, something to
// pick up, or just a spot to wander to when it is stuck) and the spot it wants to stand
// on for it, the cheapest reachable one counting both the way there and how well the spot
// suits the job.
struct TPlanBot {
  enum class TTipo : uint8_t { Nada, Burbuja, Enemigo, Objeto, Explorar };
  TTipo Tipo = TTipo::Nada;
  TVistaBot::TCosa Cosa;  // what it goes for (empty for Explorar)
  int Meta = -1;          // the spot to stand on
  int32_t Coste = TRutaBot::Inalcanzable;
};

// Chooses the plan from the spot the route was worked out from. Desplazamiento skips that
// many of the best candidates (a stuck bot tries another).
TPlanBot ElegirPlan(const TMapaBot& Mapa, const TRutaBot& Ruta, const TVistaBot& Vista, int Desplazamiento = 0);
// How well a spot suits going for a thing of a kind: 0 when the job can be done from it,
// more the further off it is.
int32_t Desajuste(TPlanBot::TTipo Tipo, const TVistaBot::TCosa& Cosa, const TMapaBot::TSitio& Sitio);
