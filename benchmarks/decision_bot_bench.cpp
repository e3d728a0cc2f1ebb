// A bot's decision in real play, against the 15 ms play tick: two bots play the shipped
// catalogue from its first stage (headless, not drawn) and a third bot of the same style
// watches slot 1 and decides every pass of the loop, timed alone. It reads the game and
// never changes it, so the game is the one the two bots play. Range 0: careful bots, which
// read danger; range 1: plain ones. Counters: the mean, 99th percentile and worst decision
// in microseconds, the mean and 99th percentile as a share of the tick in per cent, and how
// many decisions took more than 2 % of it.
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

#include "bots/bot.h"
#include "shell/principal.h"
#include "tests/common/carpeta_programa.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t Ticks = 8000;  // two minutes of game time
constexpr double TickUs = 15000;
constexpr uint8_t EstadoJugando = 4;

double Percentil(std::vector<double> V, double P) {
  if (V.empty()) return 0;
  std::sort(V.begin(), V.end());
  return V[std::min(V.size() - 1, static_cast<size_t>(P * static_cast<double>(V.size())))];
}

void BM_DecisionBotEnPartida(benchmark::State& S) {
  const TEstiloBot Estilo = S.range(0) ? TEstiloBot::Sencillo : TEstiloBot::Prudente;
  const fs::path Carpeta = fs::temp_directory_path() / ("tarvella-bench-decision-" + std::to_string(::getpid()));
  fs::remove_all(Carpeta);
  if (!EnlazarDatosJuego(Carpeta)) {
    S.SkipWithError("the game's content is not built");
    return;
  }
  std::vector<double> Us;
  uint32_t Semilla = 1;
  for (auto _ : S) {
    TOpcionesJuego O;
    O.Plataforma.Headless = true;
    O.Plataforma.SinDibujo = true;
    O.Plataforma.Ticks = Ticks;
    O.Semilla = Semilla++;
    O.Bots = 2;
    O.EstiloBots = Estilo;
    O.CarpetaPrograma = Carpeta.string() + "/";
    TF_Principal P(O);
    std::unique_ptr<TFuenteEntrada> Testigo;
    double Segundos = 0;
    P.AlTerminarPasada = [&](TF_Principal& F) {
      TJuego& J = F.Juego();
      if (J.EstadoJuego != EstadoJugando) return;
      if (!Testigo) Testigo = CrearBot(J.Mundo, 1, Estilo);
      const auto Inicio = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(Testigo->Leer());
      const double D = std::chrono::duration<double>(std::chrono::steady_clock::now() - Inicio).count();
      Segundos += D;
      Us.push_back(D * 1e6);
    };
    P.Ejecutar();
    S.SetIterationTime(Segundos);
  }
  const double Media = Us.empty() ? 0 : std::accumulate(Us.begin(), Us.end(), 0.0) / static_cast<double>(Us.size());
  const double P99 = Percentil(Us, 0.99);
  S.counters["decisions"] = static_cast<double>(Us.size());
  S.counters["mean_us"] = Media;
  S.counters["p99_us"] = P99;
  S.counters["max_us"] = Us.empty() ? 0 : *std::max_element(Us.begin(), Us.end());
  S.counters["mean_pct_tick"] = 100 * Media / TickUs;
  S.counters["p99_pct_tick"] = 100 * P99 / TickUs;
  // Decisions over 2 % of the tick: the first one on each stage works out its spots and moves.
  S.counters["over_2pct"] = static_cast<double>(std::count_if(Us.begin(), Us.end(), [](double u) { return u > TickUs / 50; }));
  fs::remove_all(Carpeta);
}

}  // namespace

BENCHMARK(BM_DecisionBotEnPartida)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
