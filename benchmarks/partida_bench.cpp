// A play tick's simulation and a full play frame: eight players, 64 bubbles, every
// element (fire, a water stream, lightning, the necklace), eight enemies of every kind,
// the boss, enemy shots and a whale for each player on a shipped stage, through the
// software renderer at 640 x 480.
#include <SDL.h>
#include <unistd.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "actors/agua.h"
#include "bots/bot.h"
#include "tests/common/carpeta_programa.h"
#include "actors/ballena.h"
#include "actors/burbuja.h"
#include "actors/collar.h"
#include "actors/disparo_fantasma.h"
#include "actors/disparo_pelut.h"
#include "actors/elementos.h"
#include "actors/enemigo.h"
#include "stage/evento.h"
#include "actors/fabrica_enemigos.h"
#include "actors/fuego.h"
#include "shell/principal.h"
#include "actors/rayo.h"

namespace fs = std::filesystem;

namespace {

TF_Principal* Juego = nullptr;

void Rellenar(TJuego& J) {
  for (int i = static_cast<int>(J.Mundo.ListaBurbujas.size()); i < TBurbuja::MaxBurbujas; ++i)
    J.MotorSprites->Crear<TBurbuja>(J.Mundo, 80.0 + (i % 16) * 30, 60.0 + (i / 16) * 80, J.Mundo.ColorBlanco, nullptr, int16_t{0});
}

// Every element at once: a row of flames, a full water stream, a lightning bolt and the
// necklace, each made again when it has run its course.
void Elementos(TJuego& J) {
  int Fuegos = 0;
  bool Rayo = false, Collar = false;
  for (const auto& S : J.MotorSprites->ListaSprites()) {
    if (!S || S->Deaded()) continue;
    Fuegos += dynamic_cast<const TFuego*>(S.get()) != nullptr;
    Rayo = Rayo || dynamic_cast<const TRayo*>(S.get());
    Collar = Collar || dynamic_cast<const TCollar*>(S.get());
  }
  for (int i = Fuegos; i < 8; ++i) J.MotorSprites->Crear<TFuego>(J.Mundo, 100.0 + 56 * i, 410.0, 2);
  if (!Rayo) J.MotorSprites->Crear<TRayo>(J.Mundo, 80.0, 200.0, 1);
  if (!Collar) J.MotorSprites->Crear<TCollar>(J.Mundo, 320.0, 240.0, -1, -1);
  if (!J.Mundo.Tiempos.AguaActiva && !J.Mundo.ListaJugadores.empty()) LanzarAgua(J.Mundo, 300, 100, J.Mundo.ListaJugadores.front());
}

// The worst enemy scene: eight enemies (one of each kind), the boss, eight enemy shots
// and a whale after each player, made again as they go.
void Enemigos(TJuego& J) {
  // Enemies the elements killed count until they are gone, as on a real stage.
  int Libres = 0, Jefes = 0, Disparos = 0, Ballenas = 0;
  for (const TEnemigo* E : J.Mundo.ListaEnemigos) {
    if (E->Deaded()) continue;
    (E->ClaseEnemigo == "M" ? Jefes : Libres) += 1;
  }
  for (const auto& S : J.MotorSprites->ListaSprites()) {
    if (!S || S->Deaded()) continue;
    Disparos += dynamic_cast<const TDisparoEnemigo*>(S.get()) != nullptr;
    Ballenas += dynamic_cast<const TBallena*>(S.get()) != nullptr;
  }
  TEvento Ev;
  Ev.VelocidadEnemigo = 64;
  Ev.ProbabilidadDisparo = 90;
  for (int i = Libres; i < 8; ++i) {
    Ev.TipoEnemigo = static_cast<int16_t>(i + 1);
    Ev.IDEnemigo = i + 1;
    Ev.XEnemigo = 90 + 60 * i;
    Ev.YEnemigo = 100 + 40 * (i % 4);
    CrearEnemigoDeEvento(J.Mundo, Ev);
  }
  if (Jefes == 0) {
    Ev.ClaseEnemigo = "M";
    Ev.TipoEnemigo = 4;
    Ev.XEnemigo = 300;
    Ev.YEnemigo = 150;
    CrearEnemigoDeEvento(J.Mundo, Ev);
  }
  for (TEnemigo* E : J.Mundo.ListaEnemigos) {
    if (Disparos >= 8) break;
    if (E->Deaded() || E->HeMuerto || E->ClaseEnemigo != "N") continue;
    if (E->TipoEnemigo % 2) J.MotorSprites->Crear<TDisparoFantasma>(J.Mundo, E);
    else J.MotorSprites->Crear<TDisparoPelut>(J.Mundo, E);
    ++Disparos;
  }
  for (size_t i = static_cast<size_t>(Ballenas); i < J.Mundo.ListaJugadores.size(); ++i)
    J.MotorSprites->Crear<TBallena>(J.Mundo, J.Mundo.ListaJugadores[i]);
}

// The simulation of one play tick: timers, random bubbles, every actor's step, removals.
void BM_TickSimulacion(benchmark::State& S) {
  TJuego& J = Juego->Juego();
  for (auto _ : S) {
    S.PauseTiming();
    Rellenar(J);
    Elementos(J);
    Enemigos(J);
    S.ResumeTiming();
    J.Mundo.Tiempos.TiempoJugado += 15;
    Juego->Flujo().ContarTemporizadores(15);
    Juego->Flujo().SoltarBurbujasAlAzar();
    J.MotorSprites->Move(15);
    J.MotorSprites->Dead();
  }
  S.counters["players"] = static_cast<double>(J.Mundo.ListaJugadores.size());
  S.counters["bubbles"] = static_cast<double>(J.Mundo.ListaBurbujas.size());
  S.counters["enemies"] = static_cast<double>(J.Mundo.ListaEnemigos.size());
  S.counters["sprites"] = static_cast<double>(J.MotorSprites->Count());
}

// A bot's decision in the same scene, against a play tick's simulation: the bot of slot 1
// reads the scene once a tick (range 0: ticks 15 ms apart, planning a few times a second
// as in play) or plans on every read (range 1: its worst tick).
void BM_DecisionBot(benchmark::State& S) {
  TJuego& J = Juego->Juego();
  const std::unique_ptr<TFuenteEntrada> Bot = CrearBot(J.Mundo, 1);
  const int32_t Paso = S.range(0) ? 1000 : 15;
  const int32_t Antes = J.Mundo.Tiempos.TiempoEnFase;
  for (auto _ : S) {
    Rellenar(J);
    Elementos(J);
    Enemigos(J);
    J.MotorSprites->Move(15);
    J.MotorSprites->Dead();
    J.Mundo.Tiempos.TiempoEnFase += Paso;
    // Timed by hand: pausing the benchmark's timer costs more than the decision.
    const auto Inicio = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(Bot->Leer());
    S.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - Inicio).count());
  }
  J.Mundo.Tiempos.TiempoEnFase = Antes;
}

// One full frame: clear, sprites, scoreboard, chat, present.
void BM_TramaCompleta(benchmark::State& S) {
  TJuego& J = Juego->Juego();
  for (auto _ : S) {
    S.PauseTiming();
    Rellenar(J);
    Elementos(J);
    Enemigos(J);
    J.MotorSprites->Move(15);
    J.MotorSprites->Dead();
    S.ResumeTiming();
    Juego->Flujo().PintarPantalla(15);
  }
}

double Percentil99(const std::vector<double>& V) {
  std::vector<double> C = V;
  std::sort(C.begin(), C.end());
  return C.empty() ? 0 : C[std::min(C.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(C.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // One folder per run: two runs at once must not sweep each other's players away.
  const fs::path Carpeta = fs::temp_directory_path() / ("tarvella-bench-partida-" + std::to_string(::getpid()));
  fs::remove_all(Carpeta);
  fs::create_directories(Carpeta / "Jugadores");
  EnlazarDatosJuego(Carpeta);
  std::string Guion = "10 key down Z\n11 key up Z\n";
  for (int i = 1; i <= 8; ++i) {
    std::ofstream(Carpeta / "Jugadores" / ("P" + std::to_string(i) + ".ini")) << "[Perfil]\nSubirOffline=0\n";
    Guion += std::to_string(500 + 2 * i) + " key down F" + std::to_string(i) + "\n" + std::to_string(501 + 2 * i) +
             " key up F" + std::to_string(i) + "\n";
  }
  std::ofstream(Carpeta / "guion.txt") << Guion;

  TOpcionesJuego O;
  O.Plataforma.Headless = true;
  O.Plataforma.Guion = (Carpeta / "guion.txt").string();
  O.Semilla = 1;
  O.CarpetaPrograma = Carpeta.string() + "/";
  TF_Principal P(O);
  Juego = &P;
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("BM_TickSimulacion", BM_TickSimulacion)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_DecisionBot", BM_DecisionBot)
      ->Arg(0)
      ->Arg(1)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("BM_TramaCompleta", BM_TramaCompleta)
      ->Unit(benchmark::kMicrosecond)
      ->Iterations(1)
      ->Repetitions(3000)
      ->ComputeStatistics("p99", Percentil99)
      ->ReportAggregatesOnly(true);
  bool Hecho = false;
  P.AlTerminarPasada = [&](TF_Principal& F) {
    TJuego& J = F.Juego();
    if (Hecho || J.EstadoJuego != 4 || J.Mundo.ListaJugadores.size() < 8 || J.Mundo.Tiempos.TiempoEnFase < 1500) return;
    Hecho = true;
    // Nobody dies and nobody leaves while the scene is measured.
    J.FicheroConfiguracion.Invulnerable = true;
    J.AjustarMundo();
    benchmark::RunSpecifiedBenchmarks();
    F.Plataforma().Terminar();
  };
  P.Ejecutar();
  benchmark::Shutdown();
  fs::remove_all(Carpeta);
  return Hecho ? 0 : 1;
}
