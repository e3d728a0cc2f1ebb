#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "input/entrada.h"
#include "net/sesion.h"

class TJugador;
struct TJuego;

// A game played by the computers of a network session: whose each slot is, the real input
// of this computer's slots (sampled each tick and sent ahead), and the states every player
// of the game reads, which come from the session for the tick being run.
class TRedPartida {
 public:
  explicit TRedPartida(std::unique_ptr<TSesion> Sesion) : FSesion(std::move(Sesion)) {}
  TSesion& Sesion() { return *FSesion; }
  const TSesion& Sesion() const { return *FSesion; }

  // At the start of the game: the bots of every computer take the first slots, in order.
  void RepartirBots();
  int TotalBots() const { return FTotalBots; }
  bool EsLocal(int Puesto) const { return Puesto >= 1 && Puesto <= 8 && FDuenyo[static_cast<size_t>(Puesto)] == FSesion->Yo(); }
  int Duenyo(int Puesto) const { return Puesto >= 1 && Puesto <= 8 ? FDuenyo[static_cast<size_t>(Puesto)] : -1; }
  // A player of the session joins slot Puesto from computer Equipo (a command of the stream).
  void Asignar(int Puesto, uint8_t Equipo, bool Invertir);
  bool Invertir(int Puesto) const { return FInvertir[static_cast<size_t>(Puesto)]; }

  // A player was made: it reads the session's states; Real (keys, a bot) is what this
  // computer samples for it when the slot is its own.
  void Conectar(TJugador& Jugador, int Puesto, std::unique_ptr<TEntrada> Real);
  void Soltar(int Puesto) { FReal[static_cast<size_t>(Puesto)].reset(); }

  // This computer's input now, for the session to send ahead.
  TEntradaTick Muestrear(bool MusicaSonando);
  // Takes the states of every slot for the tick about to run.
  void PrepararTick();
  const TEstadosEntrada& EstadosDe(int Puesto) const { return FEstados[static_cast<size_t>(Puesto)]; }
  // Whether the music still plays, as the session agrees on it: the word of the
  // lowest-numbered computer in the game (each mixer keeps its own time).
  bool MusicaSigue() const { return FMusica; }

 private:
  std::unique_ptr<TSesion> FSesion;
  std::array<int, 9> FDuenyo{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  std::array<bool, 9> FInvertir{};
  std::array<std::unique_ptr<TEntrada>, 9> FReal;
  std::array<TEstadosEntrada, 9> FEstados;
  int FTotalBots = 0;
  bool FMusica = false;
};
