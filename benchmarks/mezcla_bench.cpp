// Levels of the mix as SDL's disk audio driver writes it, headless with the sound paced by
// the simulated clock: a two-bot game of three minutes at the default volumes (peak and RMS
// in dBFS, full-scale samples, seconds of sound), and the menu's music at the volumes 20
// and 70 of the configuration. The same build gives the same figures on any machine.
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/common/carpeta_programa.h"
#include "tests/common/nivel_audio.h"
#include "shell/principal.h"

namespace fs = std::filesystem;

namespace {

struct TCorrida {
  int64_t Ticks = 0;
  int Bots = 0;
  uint32_t Semilla = 1;
  std::string Configuracion;
};

// Plays one headless run in a folder of its own and returns what it sounded like.
std::vector<int16_t> Sonar(const TCorrida& C) {
  const fs::path Carpeta = fs::temp_directory_path() / ("tarvella-bench-mezcla-" + std::to_string(::getpid()));
  fs::remove_all(Carpeta);
  if (!EnlazarDatosJuego(Carpeta, {"Jugadores"})) return {};
  fs::create_directories(Carpeta / "Jugadores");
  std::ofstream(Carpeta / "Jugadores" / "ANA.ini") << "[Perfil]\nSubirOffline=0\n";
  if (!C.Configuracion.empty()) std::ofstream(Carpeta / "TarvellaOnline.ini") << C.Configuracion;
  const fs::path Fichero = Carpeta / "sonido.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", Fichero.c_str(), 1);
  {
    TOpcionesJuego O;
    O.Plataforma.Headless = true;
    O.Plataforma.SinDibujo = true;
    O.Plataforma.Ticks = C.Ticks;
    O.Semilla = C.Semilla;
    O.Bots = C.Bots;
    O.CarpetaPrograma = Carpeta.string() + "/";
    TF_Principal P(O);
    P.Ejecutar();
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto M = LeerAudioCrudo(Fichero.string());
  QuitarSilencioInicial(M);
  fs::remove_all(Carpeta);
  return M;
}

void Informar(benchmark::State& S, const TNivelAudio& N) {
  S.counters["peak_dBFS"] = N.PicoDBFS;
  S.counters["rms_dBFS"] = N.RmsDBFS;
  S.counters["full_scale"] = static_cast<double>(N.FondoEscala);
  S.counters["seconds"] = static_cast<double>(N.Muestras) / 2 / 22050;
}

// Three minutes of two bots (12000 ticks of 15 ms), seed from the range.
void BM_MezclaPartidaDosBots(benchmark::State& S) {
  for (auto _ : S) Informar(S, MedirAudio(Sonar({12000, 2, static_cast<uint32_t>(S.range(0)), ""})));
}

// The menu's music, sounds off, at the music volume of the range; the first and last
// 20 ticks left out.
void BM_MezclaMusicaMenu(benchmark::State& S) {
  const std::string Ini = "[Volumen]\nMusica=" + std::to_string(S.range(0)) + "\nSonidosOn=0\n";
  for (auto _ : S) {
    const auto M = Sonar({400, 0, 1, Ini});
    constexpr size_t PorTick = 15 * 22050 / 1000 * 2;
    Informar(S, MedirAudio(M, 20 * PorTick, 380 * PorTick));
  }
}

}  // namespace

BENCHMARK(BM_MezclaPartidaDosBots)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MezclaMusicaMenu)->Arg(20)->Arg(70)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
