#pragma once
#include <cstdint>
#include <string>

#include "input/estados_entrada.h"
#include "web/record.h"

struct TJuego;

// What the stage flow, the scoreboard and the demo need of the main window: its state,
// drawing and presenting a frame, keeping the window alive during long sequences, the
// messages, the language texts and the uploads.
class TVentanaPartida {
 public:
  virtual ~TVentanaPartida() = default;

  virtual TJuego& Juego() = 0;
  // The window is closing: long sequences stop at once.
  virtual bool SeCierra() const = 0;
  // Input came during the demo: the stage transition stops so the menu can come back.
  virtual bool DemoInterrumpida() const = 0;
  // The main window's own input states of this tick, and whether a message shows.
  virtual const TEstadosEntrada& EstadosEntrada() const = 0;
  virtual bool MensajeVisible() const = 0;
  // The text of a language key in the language chosen.
  virtual std::string Texto(const std::string& Clave) = 0;

  // Clears the canvas; presents it (one tick); hands pending window events to their handlers.
  virtual void LimpiarLienzo() = 0;
  virtual void Presentar() = 0;
  virtual void ProcesarMensajes() = 0;
  // False when the run's frames are not drawn (--no-draw).
  virtual bool Dibuja() const = 0;
  // Waits (the headless clock only moves on); the run is over; frames drawn a second.
  virtual void Dormir(uint32_t Milisegundos) = 0;
  // Long sequences inside one tick (the stage scroll) present one frame a tick: waits for
  // the next tick of the frame timer (the headless clock moves on by one interval).
  virtual void EsperarTick() = 0;
  // Such a sequence is over: the frame timer counts the next tick from now, so the game
  // does not try to catch up the time the sequence took.
  virtual void ReiniciarTemporizador() = 0;
  virtual bool Terminado() const = 0;
  virtual int32_t FrameRate() const = 0;
  // In a network session: the input delay and round trip for the frame counters; empty offline.
  virtual std::string TextoRed() const { return ""; }

  // The message dialog with a single button.
  virtual void Mensaje(const std::string& Texto) = 0;
  // Back to the menu (the demo ended).
  virtual void VolverAlMenu() = 0;
  // The game is over: after the last stage (Completa) or when the continue ran out. The
  // main window shows the ending or the final score; without those, the menu.
  virtual void TerminarPartida(bool Completa);
  // Uploads a player's record; false when it was not sent.
  virtual bool SubirRecord(TRecord Record) = 0;
};
