// The game's memory over a long unattended run: the menu left alone (demos every 30 s),
// headless and undrawn, for 100,000 and 1,000,000 ticks, with the frame counters shown
// or not. Each run is the game as its own process; "rss_mb" is its peak resident memory.
// TARVELLA_MEMORIA_PROGRAMA=PROGRAM measures another build of the game instead.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/carpeta_programa.h"

namespace fs = std::filesystem;

namespace {

// Peak resident kilobytes of the game run with these arguments; -1 when it failed.
long MemoriaPartida(const std::string& Programa, const fs::path& Carpeta, int64_t Ticks) {
  const std::string T = std::to_string(Ticks), C = Carpeta.string();
  const pid_t Hijo = ::fork();
  if (Hijo == 0) {
    ::execl(Programa.c_str(), Programa.c_str(), "--headless", "--no-draw", "--seed", "1", "--ticks", T.c_str(),
            "--program-folder", C.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (Hijo < 0) return -1;
  int Estado = 0;
  struct rusage Uso {};
  if (::wait4(Hijo, &Estado, 0, &Uso) != Hijo || !WIFEXITED(Estado) || WEXITSTATUS(Estado) != 0) return -1;
  return Uso.ru_maxrss;
}

void BM_MemoriaMenu(benchmark::State& S) {
  const char* Otro = std::getenv("TARVELLA_MEMORIA_PROGRAMA");
  const std::string Programa = Otro && *Otro ? Otro : std::string(TARVELLA_GAME_DIR) + "/tarvella";
  const fs::path Carpeta = fs::temp_directory_path() / ("tarvella-bench-memoria-" + std::to_string(::getpid()));
  long Kb = -1;
  for (auto _ : S) {
    S.PauseTiming();
    fs::remove_all(Carpeta);
    fs::create_directories(Carpeta / "Jugadores");
    EnlazarDatosJuego(Carpeta);
    // A profile, so the menu comes up at once (no first-start dialog).
    std::ofstream(Carpeta / "Jugadores" / "P1.ini") << "[Perfil]\nSubirOffline=0\n";
    std::ofstream(Carpeta / "TarvellaOnline.ini")
        << "[Pantalla]\nVerFrames=" << S.range(1) << "\n[Perfil]\nNombre=P1\n";
    S.ResumeTiming();
    Kb = MemoriaPartida(Programa, Carpeta, S.range(0));
  }
  fs::remove_all(Carpeta);
  if (Kb < 0) S.SkipWithError("the game failed");
  S.counters["rss_mb"] = static_cast<double>(Kb) / 1024.0;
}

}  // namespace

// Arguments: ticks, frame counters (1) or not (0).
BENCHMARK(BM_MemoriaMenu)
    ->ArgNames({"ticks", "fps"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
