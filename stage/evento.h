#pragma once
#include <cstdint>
#include <string>

// One line of the stage's event file: an enemy, boss or gift placed when play starts.
struct TEvento {
  int32_t PosIniScroll = 0;
  int32_t PosFinScroll = 0;
  int32_t PosCadScroll = 0;
  int16_t TipoEvento = 0;
  int32_t XEnemigo = 0;
  int32_t XVEnemigo = 0;
  int32_t YEnemigo = 0;
  int32_t YVEnemigo = 0;
  int32_t ZEnemigo = 7;
  int16_t TipoEnemigo = 0;
  std::string SubTipoEnemigo = "A";
  std::string ClaseEnemigo = "N";
  int16_t VelocidadEnemigo = 0;
  int16_t ProbabilidadDisparo = 0;
  bool DaCapsula = false;
  bool FinNivel = false;
  int32_t IDEnemigo = 0;
  int32_t Grupo = 0;
  int16_t IndiceJugadorSigo = -1;
  int32_t LAGCreacion = 0;
  int32_t Parametro1 = 0;
  int32_t Parametro2 = 0;
  bool MirandoADerechas = true;
};

// Reads one non-blank line of eventos.pme. Every present field is followed by a
// comma; fields 12 to 20 may be left out from the right. On failure Motivo says why
// (a missing comma, a field that is not a number) and the line is to be dropped.
bool LeerLineaEvento(const std::string& Linea, TEvento& Evento, std::string& Motivo);

// Whether the game can make an actor of this event: an enemy kind 1..8, the boss of
// kind 4 or a gift of kind 1 or 2, subtype A..D, slot 1..8 (enemies and bosses only).
// Motivo says why not.
bool EventoSoportado(const TEvento& Evento, std::string& Motivo);

// Writes an event as a line of eventos.pme (all twenty fields).
std::string EscribirLineaEvento(const TEvento& Evento);
