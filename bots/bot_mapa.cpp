#include "bots/bot_mapa.h"

#include <algorithm>
#include <cmath>

#include "stage/mapa.h"

TMapaBot TMapaBot::DeMapa(const TMapa& Mapa) {
  // A cell is solid when its centre is: the scenery is drawn in whole blocks.
  return TMapaBot([&](int c, int r) { return Mapa.Solido(c * Celda + Celda / 2, r * Celda + Celda / 2); });
}

bool TMapaBot::Solida(int Columna, int Fila) const {
  if (Columna < 0 || Columna >= Columnas) return true;
  Fila = (Fila % Filas + Filas) % Filas;
  return FSolida[Columna][Fila];
}

int TMapaBot::Sitio(int Columna, int Fila) const {
  if (Columna < 0 || Columna >= Columnas || Fila < 0 || Fila >= Filas) return -1;
  return FIndice[Columna][Fila];
}

int TMapaBot::SitioDeJugador(double X, double Y) const {
  const int c = static_cast<int>(std::floor((X + 20) / Celda));
  const int r = static_cast<int>(std::floor((Y + 41) / Celda));
  // The feet reach 12 px either side of the centre.
  for (int dc : {0, 1, -1})
    for (int dr : {0, 1}) {
      const int s = Sitio(c + dc, r + dr);
      if (s >= 0) return s;
    }
  return -1;
}

int TMapaBot::Caida(int Columna, int Desde) const {
  if (Columna < PrimeraColumna || Columna > UltimaColumna) return -1;
  // A player lands on the first floor with room above it; above the third row it cannot
  // land at all (it is coming in from the top).
  for (int Paso = 0, r = Desde; Paso < 2 * Filas; ++Paso, r = (r + 1) % Filas) {
    if (r < 3 || !FSolida[Columna][r] || FSolida[Columna][r - 1]) continue;
    return Sitio(Columna, r);
  }
  return -1;
}

void TMapaBot::Construir() {
  for (auto& Columna : FIndice) std::fill(std::begin(Columna), std::end(Columna), int16_t{-1});
  FSitios.clear();
  FPasos.clear();
  for (int c = PrimeraColumna; c <= UltimaColumna; ++c)
    for (int r = 3; r < Filas; ++r)
      if (FSolida[c][r] && !FSolida[c][r - 1] && !FSolida[c][r - 2]) {
        FIndice[c][r] = static_cast<int16_t>(FSitios.size());
        FSitios.push_back({static_cast<int8_t>(c), static_cast<int8_t>(r)});
      }
  auto Anadir = [&](int Destino, TTipoPaso Tipo, int Direccion, int Coste) {
    if (Destino < 0) return;
    FPasos.push_back({static_cast<int16_t>(Destino), Tipo, static_cast<int8_t>(Direccion),
                      static_cast<uint8_t>(std::clamp(Coste, 1, 255))});
  };
  for (TSitio& S : FSitios) {
    S.PrimerPaso = static_cast<uint32_t>(FPasos.size());
    const int c = S.Columna, r = S.Fila;
    for (int d : {-1, 1}) {
      const int c1 = c + d;
      if (c1 < PrimeraColumna || c1 > UltimaColumna || Solida(c1, r - 1)) continue;
      if (Sitio(c1, r) >= 0) {
        Anadir(Sitio(c1, r), TTipoPaso::Andar, d, 1);
      } else if (!Solida(c1, r) && (d < 0 ? c * Celda - 32 > XMinima : c * Celda + 7 < XMaxima)) {
        // Off the edge (where the feet can get clear of it): straight down, or a column
        // further on with the steering in the air.
        for (int c2 : {c1, c1 + d}) {
          if (c2 != c1 && (Solida(c2, r) || Solida(c2, r - 1))) continue;
          const int Destino = Caida(c2, r);
          if (Destino < 0) continue;
          const int Filas = (FSitios[static_cast<size_t>(Destino)].Fila - r + TMapaBot::Filas) % TMapaBot::Filas;
          Anadir(Destino, TTipoPaso::Caer, d, 3 + Filas / 2 + (c2 != c1));
        }
      }
    }
    // Up: a jump passes through floors on its way up and lands on the first floor it meets
    // coming down, the highest one within reach in the column it drifts to.
    for (int dc = -AnchoSalto; dc <= AnchoSalto; ++dc) {
      const int c1 = c + dc;
      if (c1 < PrimeraColumna || c1 > UltimaColumna) continue;
      for (int r1 = r - AlturaSalto; r1 < r; ++r1) {
        const int Destino = Sitio(c1, r1);
        if (Destino < 0) continue;
        Anadir(Destino, TTipoPaso::Saltar, (dc > 0) - (dc < 0), 8 + (r - r1) + std::abs(dc));
        break;
      }
    }
    S.NumPasos = static_cast<uint32_t>(FPasos.size()) - S.PrimerPaso;
  }
}
