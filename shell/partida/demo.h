#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>

#include "world/estadisticas_regalo.h"

class TVentanaPartida;
struct TJuego;

// The attract mode: after a while without input in the menu, bots play a random stage
// of the catalogue. Any key, button or click brings the menu back at once, and so does a
// demo that is stuck, lost or cleared. A demo leaves no trace: it uploads nothing, saves
// nothing, and the statistics, the best scores and the typed codes come back as they were.
class TDemo {
 public:
  static constexpr int32_t EsperaMenu = 30000;      // ms of menu without input before a demo
  // Play ms without a kill or a clear, counted while some bot is alive to act.
  static constexpr int32_t EsperaSinAvance = 30000;
  static constexpr int32_t EsperaTrasFase = 5000;    // the end fruit falls, then the menu
  static constexpr int32_t EsperaTrasDerrota = 3000;  // GAME OVER shows a moment
  static constexpr int32_t BotsDemo = 2;

  explicit TDemo(TVentanaPartida& Ventana);

  // Input a player gives on purpose: a key, text, a click or the wheel, a pad's button,
  // stick or hat. Moving the mouse or letting go of something is not.
  static bool EsEntrada(const SDL_Event& Evento);

  // Every window event passes here first; true when it ended the demo and must go no
  // further (the key that ends a demo is not a game or menu key).
  bool Evento(const SDL_Event& Evento);
  // After the main input was read, before the state step: counts the menu's idle time,
  // starts a demo, or ends one that was interrupted. True when the step must not run.
  bool AntesDelPaso(int32_t MoveCount);
  // After the state step: ends a demo that is stuck, lost, cleared or out of stages.
  void DespuesDelPaso(int32_t MoveCount);

  // Gives back what a demo changed and leaves demo mode without drawing (closing).
  void Devolver();

  bool Interrumpida() const { return FInterrumpida; }
  // Shows the high-score table: the attract loop turns between it and the demo.
  std::function<void()> MostrarTabla;

 private:
  void Empezar();
  void Terminar();
  int VivosEnFase() const;
  bool AlgunoJuega() const;

  TVentanaPartida& FVentana;
  TJuego& FJuego;
  int32_t FInactivo = 0;
  bool FEntrada = false;     // input came since the last tick
  bool FInterrumpida = false;
  bool FJugando = false;     // the demo's stage has started
  int32_t FSinAvance = 0;
  int32_t FTrasFase = 0;
  int FVivos = 0;
  bool FTablaToca = false;  // the next idle wait ends on the table, not a demo

  // What the demo must give back.
  TEstadisticasRegalo FEstadisticas;
  int32_t FMejorPuntos = 0, FMejorPuntosFase = 0;
  bool FPowerUp = false, FElegirFase = false;
  int32_t FIndiceFase = -1;
  int32_t FBots = 0;
  double FCursorY = 0;
};
