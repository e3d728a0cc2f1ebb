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
  int Fallos = 0;      // wrong passwords in a row, and checks under way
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
  bool Online = false;        // played in a network session
  std::string VersionOnline;  // that session's version; empty offline
};

// A network game announced by its server. The address is the one the service saw the
// request come from, never one the request names.
struct TSesionPublicada {
  long long Cuenta = 0;
  std::string Direccion;
  long long Puerto = 0;
  std::string Nombre, Fase;
  long long Nivel = 0, Jugadores = 0;
  std::string Version;
  std::string Anfitrion;  // the account's name, when listed
};

// The bounds of the session list.
struct TLimitesSesiones {
  long long Caducidad = 0;    // refreshed before this (Unix seconds): expired
  long long PorCuenta = 4;    // live sessions one account may have
  long long Total = 1000;     // live sessions in all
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
  // The lock-out, kept in the database so that every request thread and every instance
  // sees the same count. A password check first takes its place in the count, in one
  // statement: false (refused) while the account is locked, or while MaximoFallos
  // attempts have already failed or are being checked, so the sixth of any number of
  // simultaneous guesses is never checked. An expired lock-out starts a fresh count.
  std::optional<bool> EmpezarIntento(long long Cuenta, int MaximoFallos, long long Ahora);
  // A right password clears the count and any lock-out; a wrong one stays counted and
  // locks the account until BloqueoHasta once the count is full.
  bool AcabarIntento(long long Cuenta, bool Correcta, int MaximoFallos, long long BloqueoHasta);
  bool BorrarFallos(long long Cuenta);

  bool GuardarRecord(const TRecordSubido& Record);

  // Publishes the session, or refreshes it when the same account already holds that
  // address and port. Expired sessions are dropped first. False when the endpoint
  // belongs to another account's live session, a bound is reached, or on failure.
  bool PublicarSesion(const TSesionPublicada& Sesion, long long Ahora, const TLimitesSesiones& Limites);
  bool RetirarSesion(long long Cuenta, const std::string& Direccion, long long Puerto);
  // Live sessions (refreshed at or after Desde), newest first; only those of Version
  // when it is not empty.
  std::optional<std::vector<TSesionPublicada>> Sesiones(long long Desde, const std::string& Version, long long Maximo);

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
