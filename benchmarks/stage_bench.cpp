// Speed of the scenery point test and of loading a stage.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "tools/stage/compilador_fase.h"
#include "tools/stage/entorno_fase.h"
#include "tools/stage/fuente_fase.h"

namespace fs = std::filesystem;

namespace {

// A shipped stage compiled into a temporary folder, loaded with the game's code.
struct TEscenario {
  TEscenario() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_Init(SDL_INIT_VIDEO);
    Carpeta = (fs::temp_directory_path() / "tarvella-bench" / "FRAGUA").string();
    TFuenteFase F;
    std::vector<std::string> Errores;
    if (F.Leer(std::string(TARVELLA_SOURCE_DIR) + "/data/mapas/fragua.fase", Errores))
      TCompiladorFase().Compilar(F, Carpeta, Errores);
    Entorno = std::make_unique<TEntornoFase>(TARVELLA_GAME_DIR);
  }
  std::string Carpeta;
  std::unique_ptr<TEntornoFase> Entorno;
};

TEscenario& Escenario() {
  static TEscenario E;
  return E;
}

// The probes of an actor's outline over the whole playfield, as actors test them each tick.
void BM_PuntoSolido(benchmark::State& S) {
  auto M = Escenario().Entorno->Cargar(Escenario().Carpeta);
  if (!M->MapaCorrecto) {
    S.SkipWithError("stage does not load");
    return;
  }
  int X = 0, Y = 0, Solidos = 0;
  for (auto _ : S) {
    Solidos += M->Solido(X, Y);
    X = (X + 37) % 640;
    Y = (Y + 23) % 480;
  }
  benchmark::DoNotOptimize(Solidos);
  S.SetItemsProcessed(S.iterations());
}
BENCHMARK(BM_PuntoSolido);

void BM_CargarFase(benchmark::State& S) {
  for (auto _ : S) {
    auto M = Escenario().Entorno->Cargar(Escenario().Carpeta);
    benchmark::DoNotOptimize(M->MapaCorrecto);
    M.reset();
    Escenario().Entorno->Motor().Dead();
  }
}
BENCHMARK(BM_CargarFase)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
