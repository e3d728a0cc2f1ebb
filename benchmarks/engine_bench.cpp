// Benchmarks of the engine's graphics core: a frame of the sprite engine (Move, Dead,
// Draw) on the software renderer, pixel collision tests, and loading a graphics list.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/grafico.h"
#include "engine/lista_graficos.h"
#include "engine/sdl2_frame.h"
#include "engine/sprite_engine.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrameW = 40, kFrameH = 42, kFrames = 8;

// A sheet of kFrames frames of 40 x 42 in two rows: a filled circle of a different
// colour in each, on a magenta background (the key, as in the game's sheets).
SDL_Surface* HojaDePrueba(int Frames, int FrameW, int FrameH, uint32_t Semilla) {
  const int porFila = (Frames + 1) / 2;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, porFila * FrameW, 2 * FrameH, 32,
                                                  SDL_PIXELFORMAT_RGBA32);
  const uint32_t fondo = SDL_MapRGBA(s->format, 255, 0, 255, 255);
  SDL_FillRect(s, nullptr, fondo);
  for (int f = 0; f < Frames; ++f) {
    const int ox = (f % porFila) * FrameW, oy = (f / porFila) * FrameH;
    const uint32_t color = SDL_MapRGBA(s->format, static_cast<uint8_t>(40 * f + Semilla),
                                       static_cast<uint8_t>(200 - 20 * f),
                                       static_cast<uint8_t>(Semilla * 7), 255);
    for (int y = 0; y < FrameH; ++y)
      for (int x = 0; x < FrameW; ++x) {
        const double dx = x - FrameW / 2.0 + 0.5, dy = y - FrameH / 2.0 + 0.5;
        if (dx * dx + dy * dy < (FrameW / 2.0 - 1 - f % 3) * (FrameH / 2.0 - 1))
          static_cast<uint32_t*>(s->pixels)[(oy + y) * s->pitch / 4 + ox + x] = color;
      }
  }
  return s;
}

fs::path CarpetaTemporal(const std::string& Nombre) {
  fs::path p = fs::temp_directory_path() / ("tarvella_bench_" + std::to_string(::getpid())) / Nombre;
  fs::create_directories(p);
  return p;
}

// Removes the temporary folder when the program ends.
struct Limpieza {
  ~Limpieza() {
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("tarvella_bench_" + std::to_string(::getpid())), ec);
  }
} limpieza;

std::string HojaEnDisco() {
  static std::string ruta;
  if (ruta.empty()) {
    ruta = (CarpetaTemporal("hoja") / "actor.png").string();
    SDL_Surface* s = HojaDePrueba(kFrames, kFrameW, kFrameH, 3);
    IMG_SavePNG(s, ruta.c_str());
    SDL_FreeSurface(s);
  }
  return ruta;
}

// A sprite that turns a little every tick, like the game's rotating actors.
class TGiratorio : public TVLMSprite {
 public:
  TGiratorio(TVLMSpriteEngine* E, TVLMGrafico* G, double Giro) : TVLMSprite(E, G), FGiro(Giro) {}
  void AlMover(int32_t LagCount) override {
    SetAngle(Angle() + FGiro * LagCount);
    X += std::sin(Angle() * M_PI / 180) * 0.05 * LagCount;
  }

 private:
  double FGiro;
};

// The scene: N animated sprites, each tiled 2 x 1, turned, with a few alpha and blend
// settings mixed in so the per-tile state cache sees changes.
enum class TDestino { Superficie, Ventana, SinRenderer };

struct Escena {
  Escena(int Ancho, int Alto, int N, TDestino Destino) {
    frame.EstablecerAvisoError([](const std::string&) {});
    if (Destino == TDestino::Ventana)
      frame.CrearVentana("bench", Ancho, Alto, SDL_WINDOW_HIDDEN, "software");
    else
      frame.CrearEnSuperficie(Ancho, Alto);
    pantalla = Destino == TDestino::SinRenderer ? &sinRenderer : frame.SDLPantalla();
    grafico = std::make_unique<TVLMGrafico>(pantalla);
    grafico->CargarSurface(HojaEnDisco(), true);
    grafico->SetPatternWidth(kFrameW);
    grafico->SetPatternHeight(kFrameH);
    engine = std::make_unique<TVLMSpriteEngine>(pantalla, 640, 480);
    std::mt19937 azar(42);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < N; ++i) {
      TVLMSprite* s = engine->Crear<TGiratorio>(grafico.get(), 0.02 + 0.1 * u(azar));
      s->X = u(azar) * 600;
      s->Y = u(azar) * 440;
      s->SetZ(static_cast<int32_t>(u(azar) * 20));
      s->SetColumnas(2);
      s->AnimLooped = true;
      s->AnimSpeed = 0.005 + 0.01 * u(azar);
      s->SetAngle(u(azar) * 360);
      if (i % 5 == 0) s->SetAlpha(160);
      if (i % 7 == 0) s->SetBlendMode(VLMbmAdd);
      if (i % 11 == 0) s->SetColorMod(TSDL_Color{255, 128, 128, 255});
    }
    // The sort asked for by the creations happens in the first frame, not in the loop.
    Frame();
  }
  ~Escena() {
    engine.reset();
    grafico.reset();
  }
  // One tick as the game runs it; with State, the renderer's flush (where a batching
  // renderer does its pixel work) is left out of the timing.
  void Frame(benchmark::State* State = nullptr) {
    SDL_Renderer* r = pantalla->Renderer;
    if (r) {
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
    }
    engine->Move(15);
    engine->Dead();
    engine->Draw();
    if (!r) return;
    if (State) State->PauseTiming();
    SDL_RenderFlush(r);
    if (State) State->ResumeTiming();
  }

  TSDL2Frame frame;
  TSDLPantalla sinRenderer{};
  TSDLPantalla* pantalla = nullptr;
  std::unique_ptr<TVLMGrafico> grafico;
  std::unique_ptr<TVLMSpriteEngine> engine;
};

// Whole frame on the software renderer at 640 x 480, pixel work included.
void BM_EscenaSoftware640x480(benchmark::State& state) {
  Escena e(640, 480, static_cast<int>(state.range(0)), TDestino::Superficie);
  for (auto _ : state) e.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EscenaSoftware640x480)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same frame on a batching software renderer (a hidden window of the dummy video
// driver): Draw only queues SDL's commands, and the flush that fills the pixels is not
// timed. What is left is the CPU cost outside the renderer's pixel work.
void BM_EscenaSinTrabajoDePixeles(benchmark::State& state) {
  Escena e(640, 480, static_cast<int>(state.range(0)), TDestino::Ventana);
  if (!e.pantalla->Renderer) {
    state.SkipWithError("no software window renderer");
    return;
  }
  for (auto _ : state) e.Frame(&state);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Each iteration also pays an untimed flush of the whole frame: a fixed count keeps the run short.
BENCHMARK(BM_EscenaSinTrabajoDePixeles)->Arg(300)->Arg(1000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The engine alone: a screen record without renderer, so DrawEx stops at its first test.
void BM_EscenaSinRenderer(benchmark::State& state) {
  Escena e(640, 480, static_cast<int>(state.range(0)), TDestino::SinRenderer);
  for (auto _ : state) e.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EscenaSinRenderer)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Pixel collision tests on a 40 x 42 frame, at angle 0 and turned.
void BM_Collision(benchmark::State& state) {
  TSDLPantalla sin{};
  TVLMGrafico g(&sin);
  g.CargarSurface(HojaEnDisco(), true);
  g.SetPatternWidth(kFrameW);
  g.SetPatternHeight(kFrameH);
  const double angulo = static_cast<double>(state.range(0));
  std::mt19937 azar(7);
  std::vector<std::pair<int, int>> puntos(4096);
  for (auto& p : puntos) p = {static_cast<int>(azar() % 48) - 4, static_cast<int>(azar() % 50) - 4};
  size_t i = 0;
  int dentro = 0;
  for (auto _ : state) {
    const auto& p = puntos[i++ & 4095];
    dentro += g.Collision(p.first, p.second, static_cast<int32_t>(i % kFrames), angulo);
  }
  benchmark::DoNotOptimize(dentro);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Collision)->Arg(0)->Arg(30);

// The same through a tiled sprite, as actors test the map's solid objects.
void BM_SpriteCollision(benchmark::State& state) {
  TSDLPantalla sin{};
  TVLMGrafico g(&sin);
  g.CargarSurface(HojaEnDisco(), true);
  g.SetPatternWidth(kFrameW);
  g.SetPatternHeight(kFrameH);
  TVLMSpriteEngine engine(&sin, 640, 480);
  TVLMSprite* s = engine.Crear<TVLMSprite>(&g);
  s->X = 100;
  s->Y = 100;
  s->SetColumnas(6);
  std::mt19937 azar(7);
  size_t i = 0;
  std::vector<std::pair<double, double>> puntos(4096);
  for (auto& p : puntos) p = {90 + azar() % 260, 90 + azar() % 60};
  int dentro = 0;
  for (auto _ : state) {
    const auto& p = puntos[i++ & 4095];
    dentro += s->Collision(p.first, p.second);
  }
  benchmark::DoNotOptimize(dentro);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteCollision);

// The game's common list when the content is there, else ~40 generated sheets.
std::string ListaDeGraficos() {
  const std::string delJuego = TARVELLA_GAME_DIR "/Graficos/Graficos.ini";
  if (fs::exists(delJuego)) return delJuego;
  static std::string generada;
  if (generada.empty()) {
    const fs::path carpeta = CarpetaTemporal("Graficos");
    std::ofstream ini(carpeta / "Graficos.ini");
    for (int i = 0; i < 40; ++i) {
      const int frames = 1 + i % 12;
      const int w = i % 10 == 0 ? 640 : 24 + 4 * (i % 5);
      const int h = i % 10 == 0 ? 480 : 24 + 3 * (i % 7);
      SDL_Surface* s = HojaDePrueba(i % 10 == 0 ? 1 : frames, w, h, static_cast<uint32_t>(i));
      const std::string nombre = "hoja" + std::to_string(i) + ".png";
      IMG_SavePNG(s, (carpeta / nombre).string().c_str());
      ini << "[Hoja" << i << "]\nFichero=" << nombre << "\n";
      if (i % 10 != 0) ini << "FramesH=" << (frames + 1) / 2 << "\nFramesV=" << (frames > 1 ? 2 : 1) << "\n";
      if (i % 4 == 1) ini << "TipoDraw=2\n";
      if (i % 6 == 2) ini << "Alpha=128\n";
      SDL_FreeSurface(s);
    }
    generada = (carpeta / "Graficos.ini").string();
  }
  return generada;
}

void BM_CargarListaDeGraficos(benchmark::State& state) {
  const std::string ini = ListaDeGraficos();
  TSDL2Frame frame;
  frame.CrearEnSuperficie(640, 480);
  TVLMListaGraficos lista(frame.SDLPantalla());
  for (auto _ : state) lista.CargarGraficosFicheroIni(ini, "");
  state.counters["graficos"] = static_cast<double>(lista.Count());
  state.SetLabel(ini.find(TARVELLA_GAME_DIR) == 0 ? "game content" : "generated sheets");
}
BENCHMARK(BM_CargarListaDeGraficos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Headless: the window variant runs on SDL's dummy video driver.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
