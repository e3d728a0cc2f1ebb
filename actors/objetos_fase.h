#pragma once
#include <cstdint>

struct TMundo;
struct TEvento;
class TRegalo;
class TFrutaGrande;

// Items the stage flow creates.
// A gift event (class "B"): kind 1 a special gift chosen by ElegirRegaloEspecial (none when
// it answers -1), kind 2 a time gift whose kind follows the last stage's play time. Any
// other kind creates nothing. Answers the gift or nullptr.
TRegalo* LanzarRegaloEvento(TMundo& Mundo, const TEvento& E);
// The big end fruit of a clear, 10000 ms.
TFrutaGrande* CrearFrutaFinal(TMundo& Mundo, int16_t Tipo);
