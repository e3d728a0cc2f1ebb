#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/partida/resultados.h"
#include "shell/puntuaciones.h"

class TVentanaPartida;
class TJsonTraza;
struct TJuego;

// The screens after a game and the high-score table:
//   state 5: the ending after the last stage (congratulations, each player's score,
//            stages cleared and time) or the final score at a game over;
//   state 6: the high-score table, after those, from the menu's RECORDS entry (whose
//            fire button then opens the online records) or between demos.
// A key or button goes on (after a game, only from its second second on), Escape goes
// to the menu; unattended runs go on by themselves after a while. A game's local players with a profile enter
// the table by themselves; bots, demos and replays enter nothing and write nothing.
class TPantallasFin {
 public:
  static constexpr uint8_t EstadoResultados = 5, EstadoPuntuaciones = 6;
  static constexpr int32_t TiempoResultados = 12000, TiempoTabla = 10000, TiempoMinimo = 1000;
  enum class TPantalla { Ninguna, Final, GameOver, Tabla };
  enum class TOrigen { Partida, Menu, Atraccion };

  TPantallasFin(TVentanaPartida& Ventana, TResultadosPartida& Resultados);

  // The game is over: the ending (Completa, every stage cleared) or the final score.
  // Enters the local players' scores in the table first.
  void TerminarPartida(bool Completa);
  // The table alone, from the menu or the attract loop.
  void MostrarTabla(TOrigen Origen);
  // States 5 and 6.
  void Paso(int32_t MoveCount);
  // Return (Confirmar) or Escape on one of the screens.
  void Tecla(bool Confirmar);

  TPantalla Pantalla() const { return FPantalla; }
  const char* NombrePantalla() const;
  // The screen's keys of a trace line: "screen", then "results" or "highScores".
  void Trazar(TJsonTraza& J) const;
  const TTablaPuntuaciones& Tabla() const { return FTabla; }

  // Opens the online records page (the RECORDS entry's fire button on the table).
  std::function<void()> AbrirRecordsWeb;

 private:
  void Siguiente();
  void AlMenu();
  void Musica(const char* Nombre, int Loops);
  void Dibujar();
  void DibujarResultados();
  void DibujarTabla();
  void DibujarBurbujas();
  void Escribir(int X, int Y, const std::string& Texto, TSDL_Color Color, bool Grande, int Justificado = 0);
  std::string Texto(const char* Clave) const;

  TVentanaPartida& FVentana;
  TJuego& FJuego;
  TResultadosPartida& FResultados;
  TTablaPuntuaciones FTabla;
  std::vector<TResultadoJugador> FFilas;
  std::vector<int> FNuevas;  // places of the table this game's scores took
  TPantalla FPantalla = TPantalla::Ninguna;
  TOrigen FOrigen = TOrigen::Partida;
  int32_t FTiempo = 0;
};

// Milliseconds as "m:ss" (or "h:mm:ss" from an hour on).
std::string TextoTiempo(int32_t Ms);
