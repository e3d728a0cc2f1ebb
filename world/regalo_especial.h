#pragma once
#include <array>
#include <cstdint>
#include <vector>

struct TJuego;

// The kind of special gift a stage event makes from the play statistics, or -1 for
// none. The first rule that applies wins and sets the counter that fed it back to 0.
int16_t ElegirRegaloEspecial(TJuego& Juego);

// The end fruit chosen at a clear from the players' scores (hundreds and tens digits),
// or -1. Puntos are the scores in joining order.
int16_t FrutaFinalPorPuntos(const int32_t* Puntos, int Cuantos);

// The play statistics that feed the chooser, taken whole so that a game that must not
// count (the menu's demo) can put them back as they were.
struct TEstadisticasRegalo {
  static TEstadisticasRegalo Tomar(const TJuego& Juego);
  void Devolver(TJuego& Juego) const;

  std::vector<int32_t> Contadores;
  double Distancia = 0;
  std::array<int32_t, 6> LetrasExplotadas{};
};
