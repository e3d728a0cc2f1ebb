#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/almacen.h"

// The two pages the game opens: players and records, and account registration.

struct TFilaFase {
  std::string Identificador, Nombre;
  std::optional<TMejorFase> Total, Puntos;  // empty: nobody has a record yet
};

struct TVistaRecords {
  std::vector<TFilaFase> Fases;  // the page's slice, in catalogue order
  int PaginaFases = 1, PaginasFases = 1;
  std::vector<TFilaJugador> Jugadores;
  long long PrimerPuesto = 1;
  int PaginaJugadores = 1, PaginasJugadores = 1;
};

std::string PaginaRecords(const TVistaRecords& Vista);

struct TFilaRecordJugador {
  std::string Nombre;  // the stage's name
  TRecordJugador Record;
};

// One player's best totals, stage by stage in catalogue order.
struct TVistaJugador {
  std::string Nombre, Pais;
  std::vector<TFilaRecordJugador> Records;
};

std::string PaginaJugador(const TVistaJugador& Vista);

struct TVistaRegistro {
  std::string Token;   // CSRF token of the form
  std::string Nombre;  // as typed, shown again after an error
  std::string Error;   // empty, or what was wrong
  bool Hecho = false;  // the account was created
};

std::string PaginaRegistro(const TVistaRegistro& Vista);

// A short page for failures of the pages themselves (database down, too many requests).
std::string PaginaAviso(const std::string& Titulo, const std::string& Texto);
