#pragma once
#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/guion.h"
#include "engine/sdl_pantalla.h"

// Command-line options of a run.
struct TOpcionesPlataforma {
  bool Headless = false;
  int64_t Ticks = -1;     // stop after this many presented frames; -1 = no limit
  std::string Guion;      // input script
  std::string Captura;    // PNG of the last presented frame when the run ends
  bool SinDibujo = false; // headless and nobody watches: frames run but draw nothing
};

// The window-system side of the game: event pumping with scripted input, the
// simulated clock of headless runs, and presentation. The game draws into a
// 640 x 480 canvas texture; presenting scales it to the window with
// nearest-pixel sampling and counts one tick.
class TPlataforma {
 public:
  static constexpr int AnchoLogico = 640;
  static constexpr int AltoLogico = 480;
  using Manejador = std::function<void(const SDL_Event&)>;

  // Hints and drivers that must be set before SDL starts; loads the script.
  bool Preparar(const TOpcionesPlataforma& Opciones, std::string& Error);
  // After the render frame exists: makes the canvas and points the renderer at it.
  bool Conectar(TSDLPantalla* Pantalla);
  void Desconectar();

  const TOpcionesPlataforma& Opciones() const { return FOpciones; }
  bool Headless() const { return FOpciones.Headless; }
  // False when the run's frames are not drawn (--no-draw).
  bool Dibuja() const { return !FOpciones.SinDibujo; }
  TSDLPantalla* Pantalla() const { return FPantalla; }
  SDL_Texture* Lienzo() const { return FLienzo; }

  // Feeds due script commands, then hands every pending SDL event to M.
  void ProcesarEventos(const Manejador& M);
  // Something else to serve whenever events are handled (a network connection that must
  // keep answering while a dialog or a long step runs).
  void EstablecerAlProcesar(std::function<void()> F) { FAlProcesar = std::move(F); }
  // Shows the canvas in the window; one tick.
  void Presentar();
  // Called just before every presentation (overlays such as the wait dialog).
  void EstablecerAntesDePresentar(std::function<void()> F) { FAntesDePresentar = std::move(F); }
  uint32_t TicksPresentados() const { return FTicks; }
  // Told after every presentation (measurements of frame pacing).
  void AlPresentar(std::function<void(uint32_t Tick)> F) { FAlPresentar = std::move(F); }
  // The run is over: the tick count ran out, the script said quit, or the process was
  // asked to stop (Ctrl+C, SIGTERM, SIGHUP): then the game closes without asking.
  bool Terminado() const;
  void Terminar();
  // How many times Terminado was asked up to the first time it said yes (0: not yet).
  // A replay says yes at the same question, wherever the recorded run stopped.
  uint64_t PreguntaFin() const { return FPreguntaFin; }
  void TerminarEnPregunta(uint64_t Pregunta) { FFinForzado = Pregunta; }

  // Recording: told each round of event handling what was handed out (maybe nothing).
  using Ronda = std::vector<SDL_Event>;
  void EstablecerGrabacion(std::function<void(const Ronda&)> F) { FGrabar = std::move(F); }
  // Replaying: each round hands out what F gives instead of the window's events (those
  // are dropped, but for a request to close); F false ends the run.
  void EstablecerReproduccion(std::function<bool(Ronda&)> F) { FReproducir = std::move(F); }

  // Clock for the frame timer: real SDL ticks, or simulated in headless runs.
  uint32_t Reloj() const;
  void Dormir(uint32_t ms);
  // Headless runs advance the clock by one timer interval per loop pass.
  void AvanzarReloj(uint32_t ms);
  // Told the simulated clock's new time whenever it moves (the sound follows it).
  void AlMoverReloj(std::function<void(uint32_t)> F) { FAlMoverReloj = std::move(F); }

  // Our own view of the keyboard, fed by real and scripted key events alike.
  bool TeclaPulsada(SDL_Scancode S) const { return S > 0 && S < SDL_NUM_SCANCODES && FTeclas[S]; }
  const std::array<uint8_t, SDL_NUM_SCANCODES>& Teclas() const { return FTeclas; }

  // Canvas <-> window coordinates (the canvas is letterboxed in the window).
  SDL_Rect RectDestino() const;
  SDL_Point VentanaALogico(int X, int Y) const;

  // PNG of the canvas (the last presented frame).
  bool CapturarPNG(const std::string& Fichero);
  // Writes the --screenshot file once, when the run ends.
  void CapturaFinal();

 private:
  void EjecutarOrden(const TOrdenGuion& O);
  // Addresses an event to our window, stamped with our clock.
  void Sellar(SDL_Event& E) const;
  void Empujar(SDL_Event E);
  void Entregar(SDL_Event& E, const Manejador& M);
  void SeguirEvento(const SDL_Event& E);

  TOpcionesPlataforma FOpciones;
  TGuion FGuion;
  std::function<void()> FAntesDePresentar;
  std::function<void()> FAlProcesar;
  TSDLPantalla* FPantalla = nullptr;
  SDL_Texture* FLienzo = nullptr;
  uint32_t FTicks = 0;
  static inline std::atomic<bool> FSenal{false};
  bool FTerminado = false;
  bool FCapturaHecha = false;
  mutable uint64_t FPreguntas = 0;
  mutable uint64_t FPreguntaFin = 0;
  uint64_t FFinForzado = 0;
  std::function<void(const Ronda&)> FGrabar;
  std::function<bool(Ronda&)> FReproducir;
  uint32_t FRelojSimulado = 0;
  std::function<void(uint32_t)> FAlMoverReloj;
  std::function<void(uint32_t)> FAlPresentar;
  uint16_t FModificadores = KMOD_NONE;
  std::array<uint8_t, SDL_NUM_SCANCODES> FTeclas{};
};
