#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input/entrada.h"
#include "replay/repeticion.h"


// Records a run into a replay, or plays a replay back in place of everything from
// outside the game: the timer's elapsed time, window events, every input's states,
// the profile list and other answers from outside. Both sides are asked at the same
// points of the run, so what was written in one is read back in the other in order.
class TGrabacion {
 public:
  // Records into Fichero, starting from Inicio (seed, version, stages, configuration).
  static std::unique_ptr<TGrabacion> Grabar(const std::string& Fichero, TRepeticion Inicio);
  static std::unique_ptr<TGrabacion> Reproducir(TRepeticion R);

  bool Reproduciendo() const { return FReproduciendo; }
  TRepeticion& Datos() { return FR; }
  const TRepeticion& Datos() const { return FR; }

  // The main loop: one pass, and whether the frame timer fired in it.
  void ComenzarPasada() { FLagPasada = 0; }
  void TimerDisparado(int32_t MoveCount) { FLagPasada = static_cast<uint32_t>(std::max(MoveCount, 1)); }
  // Recording: keeps the pass, and now and then writes the file (a run that crashes
  // leaves what it played so far).
  void TerminarPasada();
  // Replaying: the recorded pass, its timer's milliseconds (0: the timer did not fire).
  bool SiguientePasada(uint32_t& Lag);

  // A round of event handling: recording keeps Eventos; replaying fills it with what
  // arrived in this round then. False when the recording has no more rounds.
  bool RondaEventos(std::vector<TEventoGrabado>& Eventos);

  // The main window's input after its update.
  void EntradaPrincipal(const TEntrada& Entrada);
  std::unique_ptr<TFuenteEntrada> FuentePrincipal();
  // A player of slot Puesto is being made: recording keeps whether its directions are
  // swapped and follows its input; replaying gives both back.
  void JugadorCreado(int Puesto, bool& InvertirDireccion, TEntrada* Controles);

  // Something from outside the run: recording keeps the value and returns it, replaying
  // returns what was recorded (Real when the recording has none).
  std::vector<std::string> Perfiles(std::vector<std::string> Real);
  uint32_t Respuesta(uint32_t Real);

  // After each timer tick, with the trace line of the game: every 256th tick recording
  // keeps its digest and replaying compares. False when the replay has gone another way.
  bool ComprobarTick(uint32_t Tick, const std::function<const std::string&()>& LineaTraza);
  // As the game closes, with its trace line: recording keeps its digest; replaying compares
  // it with the recorded one, and a run recorded to its end must have been played through.
  void Cerrar(const std::string& LineaTraza);
  // Replaying: the recording holds digests and not one was compared (the run went
  // elsewhere before the first).
  bool SinComprobar() const { return FComprobadas == 0 && (FR.Huellas.Total() > 0 || FR.ConHuellaFinal); }

  // Recording: writes the file now; Completa marks the run as ended. The number of times
  // the game asked whether the run was over goes in with it.
  bool Escribir(bool Completa, uint64_t Fin, std::string& Error);

  // How the replay parted from the recording (empty while it has not), and whether only by
  // running out of it (as a recording cut off by a crash does).
  const std::string& Desvio() const { return FDesvio; }
  bool Agotada() const { return FAgotada; }
  void MarcarDesvio(const std::string& Motivo, bool Agotada = true);

 private:
  class TFuente;
  TGrabacion() = default;
  bool Grabando() const { return !FReproduciendo && !FLleno; }

  bool FReproduciendo = false;
  bool FLleno = false;  // recording stopped: the replay reached its size cap
  TRepeticion FR;
  std::string FFichero;
  uint32_t FLagPasada = 0;
  uint64_t FPasadasSinEscribir = 0;
  uint64_t FTicks = 0;
  size_t FSiguienteEvento = 0;
  uint64_t FRonda = 0;
  size_t FSiguientePerfiles = 0;
  std::string FDesvio;
  bool FAgotada = false;
  uint64_t FComprobadas = 0;
};

// Window events and their recorded form. Pointer positions go through the playfield
// (ALogico turns window pixels into it, AVentana back), so a replay does not depend on
// the size of the window it was made in. False for events a replay does without.
bool GrabarEvento(const SDL_Event& E, const std::function<SDL_Point(int, int)>& ALogico, TEventoGrabado& G);
SDL_Event EventoDeGrabado(const TEventoGrabado& G, const std::function<SDL_Point(int, int)>& AVentana);
// False, with what is wrong, for an event the game never records: every field must be
// one SDL can give (a scancode, key and modifiers, a short UTF-8 text, a pointer position
// within reach of the playfield, a button, a wheel direction, one of the window events kept).
bool EventoPosible(const TEventoGrabado& G, std::string& Motivo);
// The largest distance from the playfield a recorded pointer position may have.
inline constexpr int32_t MaxPosicionPuntero = 1 << 15;
// A point of the 640 x 480 playfield in a window whose playfield is drawn at Destino.
SDL_Point PuntoEnVentana(const SDL_Rect& Destino, int X, int Y);

// The five bytes of a set of input states as one number, and back.
uint64_t NumeroDeEstados(const TEstadosEntrada& E);
TEstadosEntrada EstadosDeNumero(uint64_t N);
