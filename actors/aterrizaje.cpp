#include "actors/aterrizaje.h"

#include <algorithm>
#include <cmath>

#include "stage/mapa.h"

namespace {

// The columns things can fall down (the side walls stand outside them).
constexpr double XMinima = 64, XMaxima = 576, Paso = 16;

bool EsSuelo(const TMapa& Mapa, double X, double Y, double Alto) {
  if (!Mapa.Solido(X, Y) || Mapa.Solido(X, Y - 1)) return false;
  for (double y = Y - Paso; y > Y - Alto; y -= Paso)
    if (Mapa.Solido(X, y)) return false;
  return !Mapa.Solido(X, Y - Alto + 1);
}

}  // namespace

std::optional<TAterrizaje> LugarDeAterrizaje(const TMapa& Mapa, double CX, double Y, double Alto) {
  CX = std::clamp(CX, XMinima, XMaxima);
  const double Desde = std::max(Alto, std::floor(Y));
  for (double y = Desde; y < 480; ++y)
    if (EsSuelo(Mapa, CX, y, Alto)) return TAterrizaje{CX, y};
  // Alternately left and right of the column, a cell further each time.
  for (int k = 1; k <= static_cast<int>((XMaxima - XMinima) / Paso); ++k)
    for (int Lado : {-1, 1}) {
      const double X = CX + Lado * k * Paso;
      if (X < XMinima || X > XMaxima) continue;
      for (double y = 479; y >= Alto; --y)
        if (EsSuelo(Mapa, X, y, Alto)) return TAterrizaje{X, y};
    }
  return std::nullopt;
}
