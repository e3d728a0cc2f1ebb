#include "shell/regalo_especial.h"

#include <cstdio>

#include "shell/juego.h"

namespace {

// A rule on one counter: above Umbral gives Regalo and sets the counter back to 0.
struct TRegla {
  int32_t TJuego::*Contador;
  int32_t Umbral;
  int16_t Regalo;
};

// Every whole-number counter of the statistics, in a fixed order.
constexpr int32_t TJuego::*ContadoresRegalo[] = {
    &TJuego::Saltos,          &TJuego::BurbujasSueltas,   &TJuego::Disparos,        &TJuego::AguaExplotadas,
    &TJuego::Regalo0Cogidos,  &TJuego::Regalo1Cogidos,    &TJuego::Regalo2Cogidos,  &TJuego::ParaguasCogidos,
    &TJuego::EntradasBajas,   &TJuego::EntradasAltas,     &TJuego::RelojesCogidos,  &TJuego::RegalosCogidos,
    &TJuego::RegalosPuntosCogidos, &TJuego::Regalo15Cogidos, &TJuego::Regalo14Cogidos, &TJuego::Regalo10Cogidos,
    &TJuego::Regalo36Cogidos, &TJuego::CaidasPorAbajo,    &TJuego::RayoExplotadas,  &TJuego::FuegoExplotadas,
    &TJuego::HurryUps,        &TJuego::FrutasCogidas,     &TJuego::FasesIniciadas,  &TJuego::FasesIniciadas2,
    &TJuego::Ballenas,        &TJuego::Muertes,           &TJuego::Partidas,        &TJuego::RegaloForzado,
};

bool Aplicar(TJuego& J, std::initializer_list<TRegla> Reglas, int16_t& Regalo) {
  for (const TRegla& R : Reglas) {
    if (J.*R.Contador > R.Umbral) {
      J.*R.Contador = 0;
      Regalo = R.Regalo;
      return true;
    }
  }
  return false;
}

}  // namespace

int16_t ElegirRegaloEspecial(TJuego& J) {
  if (J.RegaloForzado >= 0) {
    const auto R = static_cast<int16_t>(J.RegaloForzado);
    J.RegaloForzado = -1;
    return R;
  }
  int16_t R = -1;
  if (Aplicar(J, {{&TJuego::Ballenas, 29, 45}}, R)) return R;
  // A whole game without a death is rewarded at the milestone stages.
  if (J.Muertes == 0 && J.IndiceFase == 49) return 44;
  if (J.Muertes == 0 && (J.IndiceFase == 19 || J.IndiceFase == 29 || J.IndiceFase == 39)) return 43;
  if (Aplicar(J,
              {{&TJuego::FasesIniciadas2, 776, 42},
               {&TJuego::Partidas, 14, 40},
               {&TJuego::FasesIniciadas, 14, 39},
               {&TJuego::FrutasCogidas, 49, 38},
               {&TJuego::HurryUps, 7, 35},
               {&TJuego::FuegoExplotadas, 9, 34},
               {&TJuego::RayoExplotadas, 11, 33},
               {&TJuego::CaidasPorAbajo, 18, 32},
               {&TJuego::CaidasPorAbajo, 17, 31},
               {&TJuego::CaidasPorAbajo, 16, 30},
               {&TJuego::CaidasPorAbajo, 15, 29},
               {&TJuego::CaidasPorAbajo, 14, 28},
               {&TJuego::Regalo36Cogidos, 2, 26},
               {&TJuego::Regalo10Cogidos, 2, 25},
               {&TJuego::Regalo14Cogidos, 2, 24},
               {&TJuego::Regalo15Cogidos, 2, 23}},
              R))
    return R;
  // Letters: D, N, the second E, T, X, the first E.
  for (int k = 5; k >= 0; --k) {
    if (J.LetrasExplotadas[static_cast<size_t>(k)] > 2) {
      J.LetrasExplotadas[static_cast<size_t>(k)] = 0;
      return static_cast<int16_t>(17 + k);
    }
  }
  if (Aplicar(J,
              {{&TJuego::RegalosPuntosCogidos, 9, 15},
               {&TJuego::RegalosCogidos, 9, 14},
               {&TJuego::EntradasAltas, 4, 13},
               {&TJuego::RelojesCogidos, 0, 12},
               {&TJuego::EntradasBajas, 4, 11},
               {&TJuego::ParaguasCogidos, 0, 10},
               {&TJuego::Regalo1Cogidos, 2, 9},
               {&TJuego::Regalo2Cogidos, 2, 8},
               {&TJuego::Regalo0Cogidos, 2, 7},
               {&TJuego::AguaExplotadas, 25, 6},
               {&TJuego::AguaExplotadas, 20, 5},
               {&TJuego::AguaExplotadas, 15, 4}},
              R))
    return R;
  if (J.Distancia > 14) {
    J.Distancia = 0;
    return 3;
  }
  Aplicar(J, {{&TJuego::Disparos, 50, 2}, {&TJuego::BurbujasSueltas, 50, 1}, {&TJuego::Saltos, 50, 0}}, R);
  return R;
}

int16_t FrutaFinalPorPuntos(const int32_t* Puntos, int Cuantos) {
  // Hundreds and tens digits of each score written with nine digits (the last nine
  // digits of a longer one).
  auto Digitos = [&](int i, int& C, int& D) {
    char T[32];
    std::snprintf(T, sizeof T, "%09d", Puntos[i]);
    const std::string S(T);
    C = S[S.size() - 3] - '0';
    D = S[S.size() - 2] - '0';
  };
  for (int i = 0; i < Cuantos; ++i) {
    int C, D;
    Digitos(i, C, D);
    if (C == D && C >= 0 && C <= 9) return static_cast<int16_t>(C + 7);
  }
  int16_t R = -1;
  if (Cuantos < 2) return R;
  for (int i = 0; i < Cuantos; ++i) {
    int Ci, Di;
    Digitos(i, Ci, Di);
    for (int j = i + 1; j < Cuantos; ++j) {
      int Cj, Dj;
      Digitos(j, Cj, Dj);
      if (Ci == Cj && Di == Dj && Di >= 0 && Di <= 9) {
        R = static_cast<int16_t>(Di + 17);
        break;
      }
    }
  }
  return R;
}

TEstadisticasRegalo TEstadisticasRegalo::Tomar(const TJuego& J) {
  TEstadisticasRegalo E;
  for (auto C : ContadoresRegalo) E.Contadores.push_back(J.*C);
  E.Distancia = J.Distancia;
  E.LetrasExplotadas = J.LetrasExplotadas;
  return E;
}

void TEstadisticasRegalo::Devolver(TJuego& J) const {
  size_t i = 0;
  for (auto C : ContadoresRegalo)
    if (i < Contadores.size()) J.*C = Contadores[i++];
  J.Distancia = Distancia;
  J.LetrasExplotadas = LetrasExplotadas;
}
