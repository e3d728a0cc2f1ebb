/*
 * Rates stages by having TDespejeFase play each one with bots that can die on every seed, and
 * boils the runs down to percentiles and one difficulty figure. Caidas compares those figures
 * along the catalogue. JugarCatalogo plays one long game through TPartidaBots and reads from the
 * trace how far it got. The remaining methods format Markdown text. The methods share only the
 * options given at construction.
 */
#include "tools/stage/calificacion_fase.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "tools/stage/partida_bots.h"

namespace {

// Turns the game-time limit into ticks for JugarCatalogo: 120000 / 15 = 8000 ticks per stage, plus
// TicksEntreFases.
constexpr int32_t MsPorTick = 15;
// Ticks of a stage's scroll in and of its clear wait, with room to spare.
constexpr int32_t TicksEntreFases = 1200;

// Nearest rank with rounding, index = P x (n - 1) + 0.5 truncated. With 5 values and P = 0.9 that
// gives 4.1, so the largest value; the median of 4 values is the third when sorted. An empty
// vector gives T{}. The vector is a copy, so sorting leaves the caller's data alone.
template <class T>
T Percentil(std::vector<T> V, double P) {
  if (V.empty()) return T{};
  std::sort(V.begin(), V.end());
  const auto i = static_cast<size_t>(P * static_cast<double>(V.size() - 1) + 0.5);
  return V[std::min(i, V.size() - 1)];
}

}  // namespace

double TCalificacion::Dificultad(double TasaDespeje, double Vidas, int32_t MedianaMs, int32_t P90Ms) {
  // 15000 ms is a quarter minute. Example: clear rate 0.6, 0.5 lives, median 30000 and p90 60000
  // give 16 + 5 + 3 = 24.
  return 40 * (1 - TasaDespeje) + 10 * Vidas + (MedianaMs + P90Ms) / 2.0 / 15000.0;
}

TCalificacion::TNota TCalificacion::Calificar(const std::string& CarpetaFase) const {
  TDespejeFase::TOpciones O;
  O.Juego = FOpciones.Juego;
  O.Ejecutable = FOpciones.Ejecutable;
  O.Semillas = FOpciones.Semillas;
  O.Bots = FOpciones.Bots;
  O.LimiteMs = FOpciones.LimiteMs;
  // The bots can die, and every seed is asked for, so each stage is rated over the same number of
  // runs.
  O.Invulnerables = false;
  O.BotsSencillos = FOpciones.BotsSencillos;
  O.TodasLasSemillas = true;
  const TDespejeFase::TResultado R = TDespejeFase(O).Probar(CarpetaFase);
  TNota N;
  N.Fase = R.Fase;
  std::vector<int32_t> Tiempos;
  std::vector<int64_t> Puntos;
  int Vidas = 0;
  for (const TDespejeFase::TIntento& I : R.Intentos) {
    // A run with an error is not counted as played. Fallo ends up holding the message of whichever
    // error or uncleared run came last.
    if (!I.Error.empty()) {
      N.Fallo = "seed " + std::to_string(I.Semilla) + ": " + I.Error;
      continue;
    }
    ++N.Jugadas;
    N.Despejadas += I.Despejada;
    if (!I.Despejada) N.Fallo = "seed " + std::to_string(I.Semilla) + ": " + I.Motivo();
    // An uncleared run counts as the full limit. With times 40 s, 50 s and three misses, the
    // median (index 2) is the limit itself.
    Tiempos.push_back(I.Despejada ? I.TiempoMs : FOpciones.LimiteMs);
    Puntos.push_back(I.Puntos);
    Vidas += I.VidasPerdidas;
  }
  // With no playable run, the note keeps only Fase and Fallo, and no division by zero happens.
  if (N.Jugadas == 0) return N;
  N.MedianaMs = Percentil(Tiempos, 0.5);
  N.P90Ms = Percentil(Tiempos, 0.9);
  N.Vidas = static_cast<double>(Vidas) / N.Jugadas;
  N.Puntos = Percentil(Puntos, 0.5);
  N.Dificultad = Dificultad(static_cast<double>(N.Despejadas) / N.Jugadas, N.Vidas, N.MedianaMs, N.P90Ms);
  return N;
}

std::vector<std::string> TCalificacion::Caidas(const std::vector<TNota>& Notas, double Tolerancia) {
  std::vector<std::string> R;
  char B[200];
  // Starts at the sixth stage, the first one with five before it. If those five average 20 and the
  // tolerance is 0.25, a rating below 15 is reported.
  for (size_t i = 5; i < Notas.size(); ++i) {
    double Media = 0;
    for (size_t k = i - 5; k < i; ++k) Media += Notas[k].Dificultad / 5;
    if (Notas[i].Dificultad < Media * (1 - Tolerancia)) {
      std::snprintf(B, sizeof B, "%s (stage %zu) rates %.1f, below the mean %.1f of the five before it by more than %.0f %%",
                    Notas[i].Fase.c_str(), i + 1, Notas[i].Dificultad, Media, Tolerancia * 100);
      R.push_back(B);
    }
  }
  auto MediaBloque = [&](size_t b) {
    double S = 0;
    for (size_t k = b * 5; k < b * 5 + 5; ++k) S += Notas[k].Dificultad / 5;
    return S;
  };
  // Only full blocks of five are compared, and a trailing partial block is ignored. A block whose
  // mean merely equals the one before it is reported too. Stage numbers in the text count from 1.
  for (size_t b = 1; b * 5 + 5 <= Notas.size(); ++b) {
    if (MediaBloque(b) > MediaBloque(b - 1)) continue;
    std::snprintf(B, sizeof B, "stages %zu to %zu rate %.1f on average, no harder than %.1f for stages %zu to %zu",
                  b * 5 + 1, b * 5 + 5, MediaBloque(b), MediaBloque(b - 1), b * 5 - 4, b * 5);
    R.push_back(B);
  }
  return R;
}

TCalificacion::TPartida TCalificacion::JugarCatalogo(const std::vector<std::string>& Fases,
                                                     const std::vector<std::string>& Extra, uint32_t Semilla) const {
  TPartida P;
  P.Semilla = Semilla;
  TPartidaBots Juego;
  Juego.Juego = FOpciones.Juego;
  Juego.Ejecutable = FOpciones.Ejecutable;
  Juego.Fases = Fases;
  Juego.Fases.insert(Juego.Fases.end(), Extra.begin(), Extra.end());
  Juego.Bots = FOpciones.Bots;
  Juego.Semilla = Semilla;
  Juego.Invulnerables = false;
  Juego.BotsSencillos = FOpciones.BotsSencillos;
  // The tick budget covers only the played stages, not Extra: for example 10 stages at the default
  // limit give 10 x 9200 ticks.
  Juego.Ticks = static_cast<int32_t>(Fases.size()) * (FOpciones.LimiteMs / MsPorTick + TicksEntreFases);
  TLectorTraza Lector;
  // A stage that stalls or outlasts the limit ends the game there.
  const TPartidaBots::TFin Fin = Juego.Jugar(Lector, [&](const TLectorTraza& L) {
    // Checked during the game, so a stall or a stage over the limit stops play early instead of
    // running out the whole budget.
    return L.Atascada() || (L.Actual() && !L.Actual()->Despejada && L.Actual()->TiempoMs > FOpciones.LimiteMs);
  });
  // Stages cleared in catalogue order; the EXTEND picture and stages skipped by a gift do
  // not break the count.
  const TLectorTraza::TFase* Ultima = nullptr;
  for (const TLectorTraza::TFase& F : Lector.Fases()) {
    // Trace stages outside the catalogue (negative index) and the EXTEND picture are skipped.
    // Pasadas becomes one past the highest cleared index, so a stage skipped by a gift between
    // cleared ones does not lower it.
    if (F.Indice < 0 || F.Id == "EXTEND") continue;
    Ultima = &F;
    if (F.Despejada) P.Pasadas = std::max(P.Pasadas, F.Indice + 1);
  }
  // Compared against Fases alone, so the Extra folders never count toward a complete run.
  P.Completa = P.Pasadas >= static_cast<int>(Fases.size());
  char B[160];
  // The end message goes by priority: a game error first, then a full clear, then the reason at
  // the last catalogue stage seen.
  if (!Fin.Error.empty()) {
    P.Fin = Fin.Error;
  } else if (P.Completa) {
    P.Fin = "cleared the catalogue";
  } else if (Ultima) {
    // A non-negative AtascoMs marks a stall. Otherwise a time over the limit means it ran out of
    // time, and anything else means every life was lost.
    const char* Por = Ultima->AtascoMs >= 0 ? "stalled"
                      : Ultima->TiempoMs > FOpciones.LimiteMs ? "out of time"
                                                                : "every life lost";
    std::snprintf(B, sizeof B, "ended at %s (stage %d, %.1f s): %s", Ultima->Id.c_str(), Ultima->Indice + 1,
                  Ultima->TiempoMs / 1000.0, Por);
    P.Fin = B;
  } else {
    P.Fin = "no stage was played";
  }
  return P;
}

std::string TCalificacion::Cabecera() const {
  // The limit is shown in whole seconds by integer division, so 90500 ms prints as 90 s.
  return "rating: " + std::to_string(FOpciones.Bots) + (FOpciones.BotsSencillos ? " plain" : "") +
         " bots that can die, seeds 1.." +
         std::to_string(FOpciones.Semillas) + ", at most " + std::to_string(FOpciones.LimiteMs / 1000) +
         " s of game time per stage; difficulty = 40 x (1 - clear rate) + 10 x lives lost per run + "
         "(median + p90 time) / 2 in quarter minutes";
}

std::string TCalificacion::CabeceraTabla() {
  return "| Stage | Cleared | Median | p90 | Lives lost | Score | Difficulty |\n"
         "| --- | ---: | ---: | ---: | ---: | ---: | ---: |";
}

std::string TCalificacion::Fila(const TNota& N) {
  char B[200];
  // Times are printed in seconds with one decimal: a median of 45250 ms shows as 45.3 s.
  std::snprintf(B, sizeof B, "| %s | %d/%d | %.1f s | %.1f s | %.1f | %lld | %.1f |", N.Fase.c_str(), N.Despejadas,
                N.Jugadas, N.MedianaMs / 1000.0, N.P90Ms / 1000.0, N.Vidas, static_cast<long long>(N.Puntos),
                N.Dificultad);
  return B;
}

std::string TCalificacion::CabeceraComparada() {
  return "| Stage | Cleared | Lives lost | Difficulty | Cleared (plain) | Lives lost (plain) | Difficulty (plain) |\n"
         "| --- | ---: | ---: | ---: | ---: | ---: | ---: |";
}

std::string TCalificacion::FilaComparada(const TNota& P, const TNota& S) {
  char B[240];
  // The stage name comes from the first note only, so both notes should be for the same stage.
  std::snprintf(B, sizeof B, "| %s | %d/%d | %.1f | %.1f | %d/%d | %.1f | %.1f |", P.Fase.c_str(), P.Despejadas,
                P.Jugadas, P.Vidas, P.Dificultad, S.Despejadas, S.Jugadas, S.Vidas, S.Dificultad);
  return B;
}
