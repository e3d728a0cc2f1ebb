#pragma once
#include <cstdint>
#include <memory>

#include "input/entrada.h"

struct TMundo;

// Computer players. A bot plays one slot through the same input states a person's keys
// give (left, right, shoot, jump); it reads the game and never changes it, and draws its
// choices from a random source of its own (seeded from the game's seed and its slot), so
// the game's random sequence is the same with or without bots.

// How a bot plays. A careful bot reads what can kill it (enemies and their speed, shots,
// whales) and steps out of the way; a plain one only follows its plan and its reflexes, as
// the first bots did: kept to measure what the care is worth.
enum class TEstiloBot : uint8_t { Prudente, Sencillo };

// The input source of a bot playing slot Puesto (1..8).
std::unique_ptr<TFuenteEntrada> CrearBot(TMundo& Mundo, int Puesto, TEstiloBot Estilo = TEstiloBot::Prudente);
