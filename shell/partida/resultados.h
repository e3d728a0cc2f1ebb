#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdl_pantalla.h"
#include "engine/sprite.h"

struct TMundo;
class TJugador;

// What each player did in the game now ending, for the ending and the final-score
// screens: one row for each time a player came into the game (a player who comes back
// after a game over starts a row of its own).
struct TResultadoJugador {
  int Puesto = 0;
  std::string Nombre;
  TSDL_Color Color{255, 255, 255, 0};
  int32_t Puntos = 0;
  int Fases = 0;            // stages cleared while in the game
  int32_t TiempoMs = 0;     // play time while in the game
  std::string Fase;         // the stage reached
  int32_t NumeroFase = 0;   // its place in the catalogue, from 1
  bool Bot = false, Local = true;
  TVLMSpriteRef<TJugador> Jugador;  // while still in the game
};

class TResultadosPartida {
 public:
  // A new game: nothing done yet.
  void Empezar() { FFilas.clear(); }
  // A play tick of MoveCount ms: every player in the game adds the time and shows its
  // score and stage.
  void Paso(const TMundo& Mundo, int32_t MoveCount);
  // The stage was cleared: one more for every player in the game.
  void FaseSuperada(const TMundo& Mundo);
  // The rows, best score first.
  std::vector<TResultadoJugador> Ordenadas() const;
  bool Vacia() const { return FFilas.empty(); }

 private:
  TResultadoJugador& Fila(TJugador& J);
  std::vector<TResultadoJugador> FFilas;
};
