#pragma once
#include <cstdint>

struct TMundo;
class TJugador;

// What a special gift (0..49) is worth, whether it rings the bell, and what taking it does;
// what a time gift (100..159) is worth.
struct TEfectoRegalo {
  int32_t Puntos = 0;
  bool Campana = false;
  // Runs the effect for the taker; X, Y is the gift's position.
  void (*Aplicar)(TMundo& Mundo, TJugador& Jugador, double X, double Y) = nullptr;
};

// The entry of a special gift kind, or nullptr outside 0..49.
const TEfectoRegalo* EfectoRegalo(int32_t Tipo);
// Points of a time gift kind, or -1 outside 100..159.
int32_t PuntosRegaloTiempo(int32_t Tipo);
// True for a kind of either table.
bool TipoRegaloValido(int32_t Tipo);
// Runs the taking of gift Tipo by Jugador: counters, the effect, RegaloForzado.
void AplicarRegalo(TMundo& Mundo, TJugador& Jugador, int32_t Tipo, double X, double Y);
