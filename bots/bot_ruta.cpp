/*
 * Finds the cheapest cost from one spot to every spot with Dijkstra over the map's moves, using a
 * min-heap of cost and spot pairs. Moves flagged in Prohibidos are skipped. For each spot it
 * records the move and the spot it was reached by, and PrimerPaso walks these back to the move
 * that leaves the origin.
 */
#include "bots/bot_ruta.h"

#include <algorithm>
#include <functional>

void TRutaBot::Calcular(const TMapaBot& Mapa, int Origen, const std::vector<uint8_t>* Prohibidos) {
  FMapa = &Mapa;
  FOrigen = Origen;
  const size_t N = Mapa.Sitios().size();
  FCoste.assign(N, Inalcanzable);
  FLlegada.assign(N, -1);
  FDesde.assign(N, -1);
  if (Origen < 0 || static_cast<size_t>(Origen) >= N) return;
  FMonton.clear();
  FCoste[static_cast<size_t>(Origen)] = 0;
  FMonton.push_back({0, Origen});
  const auto Mayor = std::greater<>();
  while (!FMonton.empty()) {
    std::pop_heap(FMonton.begin(), FMonton.end(), Mayor);
    const auto [Coste, s] = FMonton.back();
    FMonton.pop_back();
    // Skips a heap entry that a cheaper one has since replaced.
    if (Coste > FCoste[static_cast<size_t>(s)]) continue;
    const TMapaBot::TSitio& S = Mapa.Sitios()[static_cast<size_t>(s)];
    for (uint32_t k = S.PrimerPaso; k < S.PrimerPaso + S.NumPasos; ++k) {
      if (Prohibidos && k < Prohibidos->size() && (*Prohibidos)[k]) continue;
      const TMapaBot::TPaso& P = Mapa.Pasos()[k];
      const int32_t Nuevo = Coste + P.Coste;
      const auto d = static_cast<size_t>(P.Destino);
      if (Nuevo >= FCoste[d]) continue;
      FCoste[d] = Nuevo;
      FLlegada[d] = static_cast<int32_t>(k);
      FDesde[d] = s;
      FMonton.push_back({Nuevo, P.Destino});
      std::push_heap(FMonton.begin(), FMonton.end(), Mayor);
    }
  }
}

const TMapaBot::TPaso* TRutaBot::PrimerPaso(int Destino) const {
  if (!FMapa || Destino == FOrigen || Coste(Destino) == Inalcanzable) return nullptr;
  int s = Destino;
  // Walk back to the spot whose move leaves the origin.
  for (size_t Pasos = 0; Pasos <= FCoste.size() && FDesde[static_cast<size_t>(s)] != FOrigen; ++Pasos)
    s = FDesde[static_cast<size_t>(s)];
  if (FDesde[static_cast<size_t>(s)] != FOrigen) return nullptr;
  return &FMapa->Pasos()[static_cast<size_t>(FLlegada[static_cast<size_t>(s)])];
}
