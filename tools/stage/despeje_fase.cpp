/*
 * Decides whether bots can clear a stage. Probar calls Correr for seeds 1 upward and stops at the
 * first clear unless TodasLasSemillas is set. Correr configures a TPartidaBots for that one stage,
 * plays it with a predicate that stops stalled runs, and reads the result from the trace's current
 * stage. TResultado picks the fastest clear, and Cabecera and Linea format the report around it.
 */
#include "tools/stage/despeje_fase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/stage/partida_bots.h"

namespace {

// Milliseconds a headless tick simulates (the game's default timer interval), and the
// ticks of the scroll into the first stage.
constexpr int32_t MsPorTick = 15, TicksTransicion = 600;

}  // namespace

std::string TDespejeFase::TIntento::Motivo() const {
  // The checks run in a fixed priority: a failed run, a clear, a stall, all lives lost, and
  // otherwise a timeout.
  if (!Error.empty()) return Error;
  if (Despejada) return {};
  char B[128];
  if (AtascoMs >= 0) {
    std::snprintf(B, sizeof B, "stalled: no enemy lost and no point scored for %d s, at %.1f s",
                  TLectorTraza::SinProgresoMs / 1000, AtascoMs / 1000.0);
    return B;
  }
  if (SinVidas) return "every player lost every life";
  return "not cleared in time";
}

bool TDespejeFase::TResultado::Despejada() const { return Mejor() != nullptr; }

const TDespejeFase::TIntento* TDespejeFase::TResultado::Mejor() const {
  const TIntento* M = nullptr;
  for (const TIntento& I : Intentos)
    if (I.Despejada && (!M || I.TiempoMs < M->TiempoMs)) M = &I;
  return M;
}

std::string TDespejeFase::Cabecera() const {
  return "clearability: " + std::to_string(FOpciones.Bots) + (FOpciones.BotsSencillos ? " plain" : "") +
         " bots, seeds 1.." + std::to_string(FOpciones.Semillas) +
         ", at most " + std::to_string(FOpciones.LimiteMs / 1000) + " s of game time per stage, " +
         (FOpciones.Invulnerables ? "players invulnerable (the invulnerability code)" : "players can die");
}

std::string TDespejeFase::Linea(const TResultado& R) {
  char B[160];
  if (R.Omitida) {
    std::snprintf(B, sizeof B, "%-12s skipped (not played from the catalogue)", R.Fase.c_str());
  } else if (const TIntento* M = R.Mejor()) {
    std::snprintf(B, sizeof B, "%-12s cleared     %7.1f s  seed %u", R.Fase.c_str(), M->TiempoMs / 1000.0, M->Semilla);
    // With a single seed the only extra shown is the boss's hit count, when there is a boss.
    if (R.Intentos.size() == 1 && M->GolpesJefe >= 0)
      return B + std::string("  (boss ") + std::to_string(M->GolpesJefe) + " hits)";
    if (R.Intentos.size() > 1) {
      // Every seed tried, when there were several.
      std::string Todas = "  (";
      for (const TIntento& I : R.Intentos) {
        char T[64];
        if (I.Despejada) std::snprintf(T, sizeof T, "%u: %.1f s", I.Semilla, I.TiempoMs / 1000.0);
        else std::snprintf(T, sizeof T, "%u: -", I.Semilla);
        if (I.GolpesJefe >= 0)
          std::snprintf(T + std::strlen(T), sizeof T - std::strlen(T), ", boss %d hits", I.GolpesJefe);
        // "  (" is three characters long, so a separator is added only from the second entry on.
        Todas += (Todas.size() > 3 ? ", " : "") + std::string(T);
      }
      return B + Todas + ")";
    }
  } else {
    // The run's own failure says most; else the last seed's reason.
    std::string Motivo = "no seed cleared it";
    // The first attempt always sets Motivo, since no Motivo() returns the default text. Later
    // attempts replace it only when they errored or stalled. Example: a timeout, then a stall,
    // then lost lives reports the stall.
    for (const TIntento& I : R.Intentos)
      if (!I.Error.empty() || Motivo == "no seed cleared it" || I.AtascoMs >= 0) Motivo = I.Motivo();
    std::snprintf(B, sizeof B, "%-12s NOT CLEARED (%s)", R.Fase.c_str(), Motivo.c_str());
  }
  return B;
}

TDespejeFase::TResultado TDespejeFase::Probar(const std::string& CarpetaFase) const {
  TResultado R;
  R.Fase = IdDeFase(CarpetaFase);
  // The EXTEND sequence's stage is never in the catalogue.
  if (R.Fase == "EXTEND") {
    // The stage is marked skipped and left with no attempts.
    R.Omitida = true;
    return R;
  }
  for (int s = 1; s <= FOpciones.Semillas; ++s) {
    R.Intentos.push_back(Correr(CarpetaFase, R.Fase, static_cast<uint32_t>(s)));
    if (R.Intentos.back().Despejada && !FOpciones.TodasLasSemillas) break;
  }
  return R;
}

TDespejeFase::TIntento TDespejeFase::Correr(const std::string& CarpetaFase, const std::string& Id,
                                           uint32_t Semilla) const {
  TIntento I;
  I.Semilla = Semilla;
  TPartidaBots P;
  P.Juego = FOpciones.Juego;
  P.Fases = {CarpetaFase};
  P.Bots = FOpciones.Bots;
  P.Semilla = Semilla;
  // With the defaults, 300000 / 15 = 20000 ticks of play plus 600 for the scroll gives 20600
  // ticks.
  P.Ticks = TicksTransicion + FOpciones.LimiteMs / MsPorTick;
  P.Invulnerables = FOpciones.Invulnerables;
  P.BotsSencillos = FOpciones.BotsSencillos;
  P.Ejecutable = FOpciones.Ejecutable;
  TLectorTraza Lector;
  const TPartidaBots::TFin Fin = P.Jugar(Lector, [](const TLectorTraza& L) { return L.Atascada(); });
  I.Error = Fin.Error;
  const TLectorTraza::TFase* F = Lector.Actual();
  // If the trace has no current stage, or a different one, the stage did not load. An error
  // already reported by the run is kept.
  if (!F || F->Id != Id) {
    if (I.Error.empty()) I.Error = "the stage was never played: it does not load";
    return I;
  }
  // A clear that comes after LimiteMs does not count.
  I.Despejada = F->Despejada && F->TiempoMs <= FOpciones.LimiteMs;
  I.TiempoMs = F->TiempoMs;
  I.VidasPerdidas = F->VidasPerdidas;
  I.Puntos = F->Puntos;
  I.GolpesJefe = F->GolpesJefe;
  I.AtascoMs = F->Despejada ? -1 : F->AtascoMs;
  // The game closed before its time ran out without a clear: nobody was left to play.
  I.SinVidas = !F->Despejada && !Fin.Parada && Fin.Error.empty() && F->TiempoMs + 1000 < FOpciones.LimiteMs;
  return I;
}
