#pragma once
#include <cstdint>

class TVentanaPartida;
struct TJuego;

// The play frame: the sprites, the continue panel when nobody plays, the scoreboard
// strip of the eight slots, the chat lines with their translucent frame and the frame
// counters. Errors in the overlays are swallowed so that the frame is still presented.
class TMarcador {
 public:
  explicit TMarcador(TVentanaPartida& Ventana);

  void PintarPantalla(int32_t MoveCount);
  void PintarMarcador(int32_t MoveCount);
  void PintarContinue();
  void PintarChat(int32_t MoveCount);

  // Scoreboard clocks (0..511 and 0..2047) and the age of the oldest chat line.
  int32_t RelojMarcador = 0;
  int32_t RelojLetras = 0;
  int16_t TiempoChat = 0;

 private:
  void PintarPuesto(int i);
  void PintarDemo();
  TVentanaPartida& FVentana;
  TJuego& FJuego;
};
