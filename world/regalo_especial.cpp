/*
 * Chooses which special gift a stage event makes from the play statistics, and which end fruit a
 * clear gives from the players' scores. The gift choice walks a fixed order of rules over the
 * counters in the world's TEstadisticasRegalo through the Aplicar helper, so an earlier rule
 * shadows a later one on the same call. It zeroes only the counter that fed the winning rule, so
 * the other counters keep building towards later gifts.
 */
#include "world/regalo_especial.h"

#include <cstdio>

#include "world/mundo.h"

namespace {

// A rule on one counter: above Umbral gives Regalo and sets the counter back to 0.
struct TRegla {
  int32_t TEstadisticasRegalo::*Contador;
  int32_t Umbral;
  int16_t Regalo;
};

// Tries the rules in the order given. The first whose counter is strictly above its threshold
// wins. On no match, Regalo is left as it was and the result is false.
bool Aplicar(TEstadisticasRegalo& E, std::initializer_list<TRegla> Reglas, int16_t& Regalo) {
  for (const TRegla& R : Reglas) {
    if (E.*R.Contador > R.Umbral) {
      E.*R.Contador = 0;
      Regalo = R.Regalo;
      return true;
    }
  }
  return false;
}

}  // namespace

int16_t ElegirRegaloEspecial(TMundo& Mundo) {
  TEstadisticasRegalo& E = Mundo.Estadisticas;
  // A forced gift is used once and then cleared back to -1.
  if (E.RegaloForzado >= 0) {
    const auto R = static_cast<int16_t>(E.RegaloForzado);
    E.RegaloForzado = -1;
    return R;
  }
  int16_t R = -1;
  if (Aplicar(E, {{&TEstadisticasRegalo::Ballenas, 29, 45}}, R)) return R;
  // A whole game without a death is rewarded at the milestone stages.
  if (E.Muertes == 0 && Mundo.IndiceFase == 49) return 44;
  if (E.Muertes == 0 && (Mundo.IndiceFase == 19 || Mundo.IndiceFase == 29 || Mundo.IndiceFase == 39)) return 43;
  if (Aplicar(E,
              {{&TEstadisticasRegalo::FasesIniciadas2, 776, 42},
               {&TEstadisticasRegalo::Partidas, 14, 40},
               {&TEstadisticasRegalo::FasesIniciadas, 14, 39},
               {&TEstadisticasRegalo::FrutasCogidas, 49, 38},
               {&TEstadisticasRegalo::HurryUps, 7, 35},
               {&TEstadisticasRegalo::FuegoExplotadas, 9, 34},
               {&TEstadisticasRegalo::RayoExplotadas, 11, 33},
               {&TEstadisticasRegalo::CaidasPorAbajo, 18, 32},
               {&TEstadisticasRegalo::CaidasPorAbajo, 17, 31},
               {&TEstadisticasRegalo::CaidasPorAbajo, 16, 30},
               {&TEstadisticasRegalo::CaidasPorAbajo, 15, 29},
               {&TEstadisticasRegalo::CaidasPorAbajo, 14, 28},
               {&TEstadisticasRegalo::Regalo36Cogidos, 2, 26},
               {&TEstadisticasRegalo::Regalo10Cogidos, 2, 25},
               {&TEstadisticasRegalo::Regalo14Cogidos, 2, 24},
               {&TEstadisticasRegalo::Regalo15Cogidos, 2, 23}},
              R))
    return R;
  // Letters: D, N, the second E, T, X, the first E.
  for (int k = 5; k >= 0; --k) {
    // Index 5 is checked first. A count of 3 there gives gift 22.
    if (E.LetrasExplotadas[static_cast<size_t>(k)] > 2) {
      E.LetrasExplotadas[static_cast<size_t>(k)] = 0;
      return static_cast<int16_t>(17 + k);
    }
  }
  if (Aplicar(E,
              {{&TEstadisticasRegalo::RegalosPuntosCogidos, 9, 15},
               {&TEstadisticasRegalo::RegalosCogidos, 9, 14},
               {&TEstadisticasRegalo::EntradasAltas, 4, 13},
               {&TEstadisticasRegalo::RelojesCogidos, 0, 12},
               {&TEstadisticasRegalo::EntradasBajas, 4, 11},
               {&TEstadisticasRegalo::ParaguasCogidos, 0, 10},
               {&TEstadisticasRegalo::Regalo1Cogidos, 2, 9},
               {&TEstadisticasRegalo::Regalo2Cogidos, 2, 8},
               {&TEstadisticasRegalo::Regalo0Cogidos, 2, 7},
               {&TEstadisticasRegalo::AguaExplotadas, 25, 6},
               {&TEstadisticasRegalo::AguaExplotadas, 20, 5},
               {&TEstadisticasRegalo::AguaExplotadas, 15, 4}},
              R))
    return R;
  if (E.Distancia > 14) {
    E.Distancia = 0;
    return 3;
  }
  // If none of these rules match, R is still -1, meaning no gift.
  Aplicar(E, {{&TEstadisticasRegalo::Disparos, 50, 2}, {&TEstadisticasRegalo::BurbujasSueltas, 50, 1}, {&TEstadisticasRegalo::Saltos, 50, 0}}, R);
  return R;
}

int16_t FrutaFinalPorPuntos(const int32_t* Puntos, int Cuantos) {
  // Hundreds and tens digits of each score written with nine digits (the last nine
  // digits of a longer one).
  auto Digitos = [&](int i, int& C, int& D) {
    char T[32];
    // %09d pads to at least nine characters, so the hundreds and tens are counted from the end.
    // For example, 1550 gives "000001550": C=5 and D=5.
    std::snprintf(T, sizeof T, "%09d", Puntos[i]);
    const std::string S(T);
    C = S[S.size() - 3] - '0';
    D = S[S.size() - 2] - '0';
  };
  for (int i = 0; i < Cuantos; ++i) {
    int C, D;
    Digitos(i, C, D);
    // The range checks skip a character that is not a digit. A score like 1550 returns 5+7=12.
    if (C == D && C >= 0 && C <= 9) return static_cast<int16_t>(C + 7);
  }
  int16_t R = -1;
  // With fewer than two scores, no pair can match.
  if (Cuantos < 2) return R;
  for (int i = 0; i < Cuantos; ++i) {
    int Ci, Di;
    Digitos(i, Ci, Di);
    for (int j = i + 1; j < Cuantos; ++j) {
      int Cj, Dj;
      Digitos(j, Cj, Dj);
      if (Ci == Cj && Di == Dj && Di >= 0 && Di <= 9) {
        R = static_cast<int16_t>(Di + 17);
        // Only the inner loop stops here. A later i can still replace R, so the last matching pair
        // found wins. For example, 120 and 3120 both have 1 and 2, giving 2+17=19.
        break;
      }
    }
  }
  return R;
}
