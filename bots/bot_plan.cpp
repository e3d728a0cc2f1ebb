#include "bots/bot_plan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// What each kind of thing is worth against the way to it: popping first (it clears the
// stage and frees nothing), then shooting, then picking up.
int32_t Peso(TPlanBot::TTipo Tipo) {
  switch (Tipo) {
    case TPlanBot::TTipo::Burbuja: return 0;
    case TPlanBot::TTipo::Enemigo: return 12;
    case TPlanBot::TTipo::Objeto: return 30;
    default: return 0;
  }
}

}  // namespace

int32_t Desajuste(TPlanBot::TTipo Tipo, const TVistaBot::TCosa& Cosa, const TMapaBot::TSitio& Sitio) {
  const double PX = TMapaBot::XDeSitio(Sitio) + 20, PY = TMapaBot::YDeSitio(Sitio) + 21;
  const double DX = std::abs(Cosa.CX() - PX), DY = Cosa.CY() - PY;  // DY < 0: above
  double Fuera = 0;
  switch (Tipo) {
    case TPlanBot::TTipo::Enemigo:
      // Level with it and within a shot's reach, not on top of it.
      Fuera = std::max(0.0, std::abs(DY) - 20) + std::max(0.0, DX - 130) + std::max(0.0, 40 - DX);
      break;
    case TPlanBot::TTipo::Burbuja:
      // Under it or beside it, close enough for a jump to touch it.
      Fuera = std::max(0.0, DX - 10) + std::max(0.0, -DY - 110) + std::max(0.0, DY - 20);
      break;
    case TPlanBot::TTipo::Objeto:
      Fuera = std::max(0.0, DX - 10) + std::max(0.0, std::abs(DY) - 24);
      break;
    default: break;
  }
  return Fuera <= 0 ? 0 : 20 + static_cast<int32_t>(Fuera / 6);
}

TPlanBot ElegirPlan(const TMapaBot& Mapa, const TRutaBot& Ruta, const TVistaBot& Vista, int Desplazamiento) {
  std::vector<TPlanBot> Candidatos;
  const auto& Sitios = Mapa.Sitios();
  auto Considerar = [&](TPlanBot::TTipo Tipo, const TVistaBot::TCosa& Cosa, int32_t Extra) {
    TPlanBot Mejor;
    for (size_t s = 0; s < Sitios.size(); ++s) {
      const int32_t Camino = Ruta.Coste(static_cast<int>(s));
      // The mismatch only adds: a way as long as the best so far cannot beat it.
      if (Camino >= Mejor.Coste) continue;
      const int32_t Coste = Camino + Desajuste(Tipo, Cosa, Sitios[s]);
      if (Coste < Mejor.Coste) {
        Mejor.Coste = Coste;
        Mejor.Meta = static_cast<int>(s);
      }
    }
    if (Mejor.Meta < 0) return;
    Mejor.Tipo = Tipo;
    Mejor.Cosa = Cosa;
    Mejor.Coste += Peso(Tipo) + Extra;
    Candidatos.push_back(Mejor);
  };
  for (const auto& B : Vista.Burbujas) {
    // Bubbles close to others pop in a chain: go for those first.
    int Vecinas = 0;
    for (const auto& O : Vista.Burbujas) Vecinas += std::hypot(O.X - B.X, O.Y - B.Y) < 60;
    Considerar(TPlanBot::TTipo::Burbuja, B, -4 * (Vecinas - 1));
  }
  for (const auto& E : Vista.Enemigos) Considerar(TPlanBot::TTipo::Enemigo, E, 0);
  for (const auto& O : Vista.Objetos) Considerar(TPlanBot::TTipo::Objeto, O, 0);
  if (Candidatos.empty()) return {};
  std::stable_sort(Candidatos.begin(), Candidatos.end(),
                   [](const TPlanBot& A, const TPlanBot& B) { return A.Coste < B.Coste; });
  return Candidatos[static_cast<size_t>(Desplazamiento) % Candidatos.size()];
}
