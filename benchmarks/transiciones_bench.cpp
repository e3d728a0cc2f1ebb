// Hitches a player feels, in wall-clock time on this machine, headless with every frame drawn:
// the longest wait between two presented frames while a game of two bots starts and changes
// stage (the scroll and the stage load), what F12 costs the game thread, and how long the
// program takes to close once its last frame is shown.
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/common/carpeta_programa.h"
#include "shell/principal.h"

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

double Ms(Reloj::duration D) { return std::chrono::duration<double, std::milli>(D).count(); }

fs::path PrepararCarpeta() {
  const fs::path Carpeta = fs::temp_directory_path() / ("tarvella-bench-transiciones-" + std::to_string(::getpid()));
  fs::remove_all(Carpeta);
  EnlazarDatosJuego(Carpeta, {"Jugadores"});
  fs::create_directories(Carpeta / "Jugadores");
  std::ofstream(Carpeta / "Jugadores" / "ANA.ini") << "[Perfil]\nSubirOffline=0\n";
  return Carpeta;
}

TOpcionesJuego Opciones(const fs::path& Carpeta, int64_t Ticks, int Bots) {
  TOpcionesJuego O;
  O.Plataforma.Headless = true;
  O.Plataforma.Ticks = Ticks;
  O.Semilla = 3;
  O.Bots = Bots;
  O.CarpetaPrograma = Carpeta.string() + "/";
  return O;
}

// Two bots from the first stage's scroll through the second stage change (seed 3): the
// longest gap between presented frames, and the longest one outside play (scroll and load).
void BM_HuecosCambioDeFase(benchmark::State& S) {
  const fs::path Carpeta = PrepararCarpeta();
  for (auto _ : S) {
    fs::remove(Carpeta / "TarvellaOnline.ini");
    TF_Principal P(Opciones(Carpeta, 3000, 2));
    Reloj::time_point Antes{};
    double Mayor = 0, MayorTransicion = 0;
    P.Plataforma().AlPresentar([&](uint32_t) {
      const auto Ahora = Reloj::now();
      if (Antes != Reloj::time_point{}) {
        const double Hueco = Ms(Ahora - Antes);
        Mayor = std::max(Mayor, Hueco);
        if (P.Juego().EstadoJuego != 4) MayorTransicion = std::max(MayorTransicion, Hueco);
      }
      Antes = Ahora;
    });
    P.Ejecutar();
    S.counters["max_gap_ms"] = Mayor;
    S.counters["max_gap_change_ms"] = MayorTransicion;
  }
  fs::remove_all(Carpeta);
}

// F12 in the menu: the time the key's handler holds the game thread.
void BM_CapturaF12(benchmark::State& S) {
  const fs::path Carpeta = PrepararCarpeta();
  for (auto _ : S) {
    fs::remove(Carpeta / "TarvellaOnline.ini");
    TF_Principal P(Opciones(Carpeta, 200, 0));
    double Coste = 0;
    P.AlTerminarPasada = [&](TF_Principal& V) {
      if (V.Plataforma().TicksPresentados() != 100) return;
      const auto Inicio = Reloj::now();
      V.CapturarPantalla();
      Coste = Ms(Reloj::now() - Inicio);
    };
    P.Ejecutar();
    S.counters["f12_game_thread_ms"] = Coste;
  }
  fs::remove_all(Carpeta);
}

// From the last presented frame of a run in the menu to the program's end (objects freed).
void BM_Salida(benchmark::State& S) {
  const fs::path Carpeta = PrepararCarpeta();
  for (auto _ : S) {
    fs::remove(Carpeta / "TarvellaOnline.ini");
    Reloj::time_point Ultimo{};
    {
      TF_Principal P(Opciones(Carpeta, 200, 0));
      P.Plataforma().AlPresentar([&](uint32_t) { Ultimo = Reloj::now(); });
      P.Ejecutar();
    }
    S.counters["exit_ms"] = Ms(Reloj::now() - Ultimo);
  }
  fs::remove_all(Carpeta);
}

}  // namespace

BENCHMARK(BM_HuecosCambioDeFase)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CapturaF12)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Salida)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
