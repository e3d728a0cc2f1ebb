#pragma once
#include <optional>
#include <string>
#include <vector>

#include "records/base_datos.h"

// Accounts and records on top of either back-end: the schema, its migrations, and the
// few statements the service needs. Every method reports a database failure as false or
// an empty optional, never by throwing.

struct TCuenta {
  long long Id = 0;
  std::string Nombre;  // as registered
  std::string Hash;    // argon2id string of the password digest
  int Fallos = 0;      // wrong passwords in a row
  long long BloqueadaHasta = 0;  // Unix seconds
};

// Where a record is kept: only Principal ones reach the public tables.
enum class TApartado { Principal = 0, Trampa = 1, FaseNoOficial = 2 };

struct TRecordSubido {
  long long Cuenta = 0;
  std::string Fase;
  TApartado Apartado = TApartado::Principal;
  long long Total = 0;
  long long PuntosFase = 0;
  std::string Pais, Idioma, Version, VersionFase, Crf, Huella;
  bool Victoria = false;
  bool Trampa = false;
  long long Idp = 0;
};

struct TMejorFase {
  std::string Fase;
  std::string Nombre, Pais;
  long long Puntos = 0;
};

struct TFilaJugador {
  std::string Nombre, Pais;
  long long MejorTotal = 0;
  long long Fases = 0;     // stages with a record
  long long Victorias = 0; // of those, cleared
};

struct TRecordJugador {
  std::string Fase, Pais;
  long long Total = 0, PuntosFase = 0;
  bool Victoria = false;
};

class TAlmacen {
 public:
  explicit TAlmacen(TBaseDatos& Base) : FBase(Base) {}

  // Brings the schema up to date; safe when several instances start together.
  bool Migrar(std::string& Motivo);

  std::optional<std::optional<TCuenta>> BuscarCuenta(const std::string& Nombre);
  // Adds the account, or replaces its password and lifts any lock-out when it exists.
  bool GuardarCuenta(const std::string& Nombre, const std::string& Hash, bool& Nueva);
  // Adds the account only when the name is free; false in Existia when it was taken.
  bool CrearCuenta(const std::string& Nombre, const std::string& Hash, bool& Existia);
  bool CambiarHash(long long Cuenta, const std::string& HashAnterior, const std::string& HashNuevo);
  bool AnotarFallo(long long Cuenta, int MaximoFallos, long long BloqueoHasta);
  bool BorrarFallos(long long Cuenta);

  bool GuardarRecord(const TRecordSubido& Record);

  std::optional<std::vector<TMejorFase>> MejoresTotales();
  std::optional<std::vector<TMejorFase>> MejoresPuntosFase();
  std::optional<long long> ContarJugadores();
  std::optional<std::vector<TFilaJugador>> Jugadores(long long Desde, long long Cuantos);
  std::optional<std::vector<TRecordJugador>> RecordsDe(long long Cuenta);

  const TBaseDatos& Base() const { return FBase; }

 private:
  TBaseDatos& FBase;
};

// Account names are compared without regard to case, like profile names.
std::string ClaveNombre(const std::string& Nombre);
