#include "records/base_datos_sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

namespace {

constexpr int EsperaBloqueoMs = 5000;
// Statements kept prepared per connection; past this, new ones are used once and dropped.
constexpr size_t MaximoPreparadas = 64;

// Binds value k to the parameter named $k+1, so the first value goes to $1. A value holding
// neither an integer nor text is bound as NULL. Text is bound with SQLITE_TRANSIENT, so SQLite
// copies it and the caller's strings need not outlive the call.
bool Enlazar(sqlite3_stmt* Sentencia, const std::vector<TValorSQL>& Parametros, std::string& Error) {
  for (size_t k = 0; k < Parametros.size(); ++k) {
    const std::string Nombre = "$" + std::to_string(k + 1);
    const int Indice = sqlite3_bind_parameter_index(Sentencia, Nombre.c_str());
    if (Indice == 0) continue;  // a parameter the statement does not use
    int Rc;
    if (const auto* Entero = std::get_if<long long>(&Parametros[k]))
      Rc = sqlite3_bind_int64(Sentencia, Indice, *Entero);
    else if (const auto* Texto = std::get_if<std::string>(&Parametros[k]))
      Rc = sqlite3_bind_text(Sentencia, Indice, Texto->data(), static_cast<int>(Texto->size()), SQLITE_TRANSIENT);
    else
      Rc = sqlite3_bind_null(Sentencia, Indice);
    if (Rc != SQLITE_OK) {
      Error = sqlite3_errstr(Rc);
      return false;
    }
  }
  return true;
}

// Gives the statement back for its next use (or drops it when it was not kept).
void Terminar(sqlite3_stmt* Sentencia, bool Guardada) {
  if (!Guardada) {
    sqlite3_finalize(Sentencia);
    return;
  }
  // Reset alone keeps the old bindings. Clearing them makes a parameter that the next call leaves
  // unbound read as NULL rather than the previous value.
  sqlite3_reset(Sentencia);
  sqlite3_clear_bindings(Sentencia);
}

TResultadoSQL EjecutarEn(TConexionSQLite& C, const std::string& Sql, const std::vector<TValorSQL>& Parametros) {
  TResultadoSQL Resultado;
  sqlite3* Conexion = C.Base;
  sqlite3_stmt* Sentencia = nullptr;
  bool Guardada = false;
  if (auto It = C.Preparadas.find(Sql); It != C.Preparadas.end()) {
    Sentencia = It->second;
    Guardada = true;
  } else {
    if (sqlite3_prepare_v3(Conexion, Sql.c_str(), static_cast<int>(Sql.size()), SQLITE_PREPARE_PERSISTENT, &Sentencia,
                           nullptr) != SQLITE_OK) {
      Resultado.Error = sqlite3_errmsg(Conexion);
      sqlite3_finalize(Sentencia);
      return Resultado;
    }
    if (C.Preparadas.size() < MaximoPreparadas) {
      C.Preparadas.emplace(Sql, Sentencia);
      Guardada = true;
    }
  }
  if (!Enlazar(Sentencia, Parametros, Resultado.Error)) {
    Terminar(Sentencia, Guardada);
    return Resultado;
  }
  int Rc;
  while ((Rc = sqlite3_step(Sentencia)) == SQLITE_ROW) {
    std::vector<std::string> Fila;
    const int Columnas = sqlite3_column_count(Sentencia);
    for (int c = 0; c < Columnas; ++c) {
      const auto* Texto = reinterpret_cast<const char*>(sqlite3_column_text(Sentencia, c));
      // A NULL column reads as an empty string, and the byte count keeps any embedded NUL bytes.
      Fila.emplace_back(Texto ? std::string(Texto, static_cast<size_t>(sqlite3_column_bytes(Sentencia, c))) : "");
    }
    Resultado.Filas.push_back(std::move(Fila));
  }
  // Any code but SQLITE_DONE ends the step loop as a failure, for instance SQLITE_BUSY after the
  // busy time-out. Rows already read are dropped, so a failed result never carries part of the
  // data.
  if (Rc == SQLITE_DONE) {
    Resultado.Correcto = true;
    Resultado.Afectadas = sqlite3_changes(Conexion);
  } else {
    Resultado.Error = sqlite3_errmsg(Conexion);
    Resultado.Filas.clear();
  }
  Terminar(Sentencia, Guardada);
  return Resultado;
}

}  // namespace

// The checkpoint thread uses FControl, so it is stopped and joined before any handle closes.
// FParar is set under FMutexControl so the waiting thread cannot miss it.
TBaseDatosSQLite::~TBaseDatosSQLite() {
  if (FHiloControl.joinable()) {
    {
      std::lock_guard Cerrojo(FMutexControl);
      FParar = true;
    }
    FDespertar.notify_all();
    FHiloControl.join();
  }
  for (const auto& Conexion : FConexiones) {
    for (const auto& [Sql, Sentencia] : Conexion->Preparadas) sqlite3_finalize(Sentencia);
    sqlite3_close_v2(Conexion->Base);
  }
  sqlite3_close_v2(FControl);
}

void TBaseDatosSQLite::PuntosDeControl() {
  std::unique_lock Cerrojo(FMutexControl);
  // With a predicate, wait_for returns false on a 500 ms time-out, which runs one checkpoint, and
  // true once FParar is set, which ends the thread.
  while (!FDespertar.wait_for(Cerrojo, std::chrono::milliseconds(500), [this] { return FParar; })) {
    Cerrojo.unlock();
    // PASSIVE never blocks readers or the writer; what it cannot copy now waits a turn.
    sqlite3_wal_checkpoint_v2(FControl, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    Cerrojo.lock();
  }
}

bool TBaseDatosSQLite::Abrir(const std::string& Ruta, int Conexiones, std::string& Motivo) {
  FRuta = Ruta;
  for (int k = 0; k < std::max(1, Conexiones); ++k) {
    // Kept from the start, so the destructor closes it whatever happens next.
    TConexionSQLite& Conexion = *FConexiones.emplace_back(std::make_unique<TConexionSQLite>());
    const int Rc = sqlite3_open_v2(Ruta.c_str(), &Conexion.Base,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (Rc != SQLITE_OK) {
      Motivo = Conexion.Base ? sqlite3_errmsg(Conexion.Base) : sqlite3_errstr(Rc);
      return false;
    }
    sqlite3_busy_timeout(Conexion.Base, EsperaBloqueoMs);
    // WAL keeps readers off the writer's way; NORMAL still survives the process being
    // killed at any moment (only a power cut can lose the last commits).
    for (const char* Pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
      const TResultadoSQL R = EjecutarEn(Conexion, Pragma, {});
      if (!R.Correcto) {
        Motivo = R.Error;
        return false;
      }
    }
    FReserva.Anyadir(&Conexion);
  }
  // This open has no CREATE flag because the pool has made the file by now. If it fails, Abrir
  // still succeeds: SQLite's own automatic checkpoints stay on and no thread starts.
  if (sqlite3_open_v2(Ruta.c_str(), &FControl, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(FControl, EsperaBloqueoMs);
    // Once the thread takes over, commits on the pool's connections no longer checkpoint, so no
    // request waits on one.
    for (TConexionSQLite* Conexion : FReserva.Todas()) EjecutarEn(*Conexion, "PRAGMA wal_autocheckpoint=0", {});
    FHiloControl = std::thread([this] { PuntosDeControl(); });
  }
  return true;
}

TResultadoSQL TBaseDatosSQLite::Ejecutar(const std::string& Sql, const std::vector<TValorSQL>& Parametros) {
  // Readers leave the mutex unlocked and never wait here. A writer holds its turn until the
  // function returns, after the connection is back in the pool.
  std::unique_lock<std::mutex> Turno(FEscritura, std::defer_lock);
  if (!EsLectura(Sql)) Turno.lock();  // writers take turns
  TConexionSQLite* Conexion = FReserva.Tomar();
  TResultadoSQL Resultado = EjecutarEn(*Conexion, Sql, Parametros);
  FReserva.Devolver(Conexion);
  return Resultado;
}

TResultadoSQL TBaseDatosSQLite::EjecutarEnTransaccion(const std::vector<std::string>& Sentencias) {
  std::lock_guard Turno(FEscritura);
  TConexionSQLite& Conexion = *FReserva.Tomar();
  TResultadoSQL Resultado = EjecutarEn(Conexion, "BEGIN IMMEDIATE", {});
  for (size_t k = 0; Resultado.Correcto && k < Sentencias.size(); ++k) Resultado = EjecutarEn(Conexion, Sentencias[k], {});
  if (Resultado.Correcto) Resultado = EjecutarEn(Conexion, "COMMIT", {});
  // A failed BEGIN leaves no transaction open, but a failed statement or COMMIT can leave one.
  // get_autocommit is zero only in the second case, so ROLLBACK runs only when there is something
  // to undo, and the first failure is what gets returned.
  if (!Resultado.Correcto && !sqlite3_get_autocommit(Conexion.Base)) EjecutarEn(Conexion, "ROLLBACK", {});
  FReserva.Devolver(&Conexion);
  return Resultado;
}
