#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "bots/bot_mapa.h"

// The cheapest ways from one spot of a TMapaBot to every other (Dijkstra over its moves).
class TRutaBot {
 public:
  static constexpr int32_t Inalcanzable = INT32_MAX;

  // Prohibidos, when given, has a flag per move of the map: moves that never work out.
  void Calcular(const TMapaBot& Mapa, int Origen, const std::vector<uint8_t>* Prohibidos = nullptr);
  int Origen() const { return FOrigen; }
  int32_t Coste(int Sitio) const {
    return Sitio >= 0 && static_cast<std::size_t>(Sitio) < FCoste.size() ? FCoste[static_cast<std::size_t>(Sitio)] : Inalcanzable;
  }
  // The first move from the origin on the way to Destino; null when Destino is the origin
  // or cannot be reached.
  const TMapaBot::TPaso* PrimerPaso(int Destino) const;

 private:
  int FOrigen = -1;
  std::vector<int32_t> FCoste;
  std::vector<int32_t> FLlegada;  // index of the move that reached each spot, -1 for none
  std::vector<int32_t> FDesde;    // the spot that move starts from
  std::vector<std::pair<int32_t, int32_t>> FMonton;
  const TMapaBot* FMapa = nullptr;
};
