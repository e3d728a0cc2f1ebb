// How much faster than real time a headless game played by two bots runs: the shipped
// catalogue from its first stage, with the frames drawn (range 1) or not (range 0,
// --no-draw). The rate "x_real_time" is game time over wall time; game time counts
// 15 ms for each tick, as the frame timer runs in play.
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tests/common/carpeta_programa.h"
#include "shell/principal.h"

namespace fs = std::filesystem;

namespace {

constexpr int64_t Ticks = 4000;

void BM_PartidaBots(benchmark::State& S) {
  const fs::path Carpeta = fs::temp_directory_path() / ("tarvella-bench-bots-" + std::to_string(::getpid()));
  fs::remove_all(Carpeta);
  fs::create_directories(Carpeta);
  EnlazarDatosJuego(Carpeta);
  double SegundosJuego = 0;
  uint32_t Semilla = 1;
  for (auto _ : S) {
    TOpcionesJuego O;
    O.Plataforma.Headless = true;
    O.Plataforma.SinDibujo = S.range(0) == 0;
    O.Plataforma.Ticks = Ticks;
    O.Semilla = Semilla++;
    O.Bots = 2;
    O.CarpetaPrograma = Carpeta.string() + "/";
    TF_Principal P(O);
    P.Ejecutar();
    SegundosJuego += static_cast<double>(P.Plataforma().TicksPresentados()) * 0.015;
  }
  S.counters["x_real_time"] = benchmark::Counter(SegundosJuego, benchmark::Counter::kIsRate);
  fs::remove_all(Carpeta);
}

}  // namespace

BENCHMARK(BM_PartidaBots)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
