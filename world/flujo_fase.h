#pragma once
#include <cstdint>
#include <string>

class TJugador;

// The stage operations that actors call back into. The shell implements them; tests
// may put a stand-in of their own into TMundo::Flujo.
class TFlujoFase {
 public:
  virtual ~TFlujoFase() = default;
  // After an enemy died: no enemy left ends the stage, exactly one left turns angry.
  virtual void ComprobarFinFase() = 0;
  virtual void FinalizarFase(bool SinFruta) = 0;
  // Kills every enemy at once (gifts), then ends the stage.
  virtual void ConvertirEnemigos(int16_t TipoA, int16_t TipoB) = 0;
  // The next-stage step; letters and stage-skipping gifts run it directly.
  virtual void PasoSiguienteFase() = 0;
  virtual void CargarFase(const std::string& Id) = 0;
  // Draws one play frame (the paused sequences draw through it).
  virtual void PintarPantalla(int32_t MoveCount) = 0;
  // Holds the game for a moment between drawn frames (the stage-skipping gifts wait
  // 500 ms after each stage); the headless clock only moves on. Added for the items.
  virtual void Pausar(int32_t Milisegundos) { (void)Milisegundos; }
  virtual void SubirRecord(TJugador* Jugador, bool Victoria) = 0;
  virtual int16_t ElegirRegaloEspecial() = 0;
  // Slot of a random playing player, or -1; slot of the playing player nearest to a point.
  virtual int16_t JugadorAlAzar() = 0;
  virtual int16_t JugadorMasCercano(double X, double Y) = 0;
  // True while a game is being played (not back in the menu, nor over).
  virtual bool JuegoEnCurso() const = 0;
};
