#pragma once
#include <cstdint>

struct TMundo;

// The kind of special gift a stage event makes from the play statistics, or -1 for
// none. The first rule that applies wins and sets the counter that fed it back to 0.
int16_t ElegirRegaloEspecial(TMundo& Mundo);

// The end fruit chosen at a clear from the players' scores (hundreds and tens digits),
// or -1. Puntos are the scores in joining order.
int16_t FrutaFinalPorPuntos(const int32_t* Puntos, int Cuantos);
