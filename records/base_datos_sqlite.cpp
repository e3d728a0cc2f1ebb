#include "records/base_datos_sqlite.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <iostream>

namespace {

constexpr int EsperaBloqueoMs = 5000;
// The log is copied back at least this often, and at once when it holds this many pages
// (4 MiB of 4 KiB pages), then emptied. Should writers outrun that thread, the writer
// that finds twice as much empties it on the spot; a log restarted from its
// beginning is cut back to the size limit.
constexpr auto IntervaloControl = std::chrono::milliseconds(500);
constexpr int MarcosUrgentes = 1000;
constexpr int MarcosMaximos = 2 * MarcosUrgentes;
// How long emptying the log waits for readers, in a writer's turn; it tries again later.
constexpr int EsperaControlMs = 100;
constexpr const char* LimiteLog = "PRAGMA journal_size_limit=4194304";
// Statements kept prepared per connection; past this, new ones are used once and dropped.
constexpr size_t MaximoPreparadas = 64;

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
      Fila.emplace_back(Texto ? std::string(Texto, static_cast<size_t>(sqlite3_column_bytes(Sentencia, c))) : "");
    }
    Resultado.Filas.push_back(std::move(Fila));
  }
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

TBaseDatosSQLite::TIdentidad TBaseDatosSQLite::IdentidadDe(const std::string& Ruta) {
  struct stat Datos {};
  if (stat(Ruta.c_str(), &Datos) != 0) return {};
  return {static_cast<unsigned long long>(Datos.st_dev), static_cast<unsigned long long>(Datos.st_ino), true};
}

bool TBaseDatosSQLite::Intacta() {
  if (FPerdida) return false;
  if (!FVigilada) return true;
  auto Igual = [](const TIdentidad& A, const TIdentidad& B) {
    return A.Existe == B.Existe && A.Dispositivo == B.Dispositivo && A.Nodo == B.Nodo;
  };
  const TIdentidad Fichero = IdentidadDe(FRuta);
  if (Igual(Fichero, FFichero) && (!FLog.Existe || Igual(IdentidadDe(FRuta + "-wal"), FLog))) return true;
  if (!FPerdida.exchange(true)) {
    const std::string Linea = "tarvella-records: " + FRuta + (Fichero.Existe ? " or its log was replaced" : " was removed") +
                              " while the service ran; every request now answers ERR1 until the service is restarted "
                              "(put the file back from a backup first, or the records start over empty)\n";
    std::cerr << Linea << std::flush;
  }
  return false;
}

TResultadoSQL TBaseDatosSQLite::Perdida() const {
  TResultadoSQL R;
  R.Error = "the database file " + FRuta + " was removed or replaced";
  return R;
}

int TBaseDatosSQLite::AlConfirmar(void* Yo, sqlite3* Conexion, const char*, int Marcos) {
  // Runs in the committing writer's turn (it holds FEscritura).
  auto* Base = static_cast<TBaseDatosSQLite*>(Yo);
  Base->FMarcos = Marcos;
  if (Marcos >= MarcosMaximos) {
    // Briefly: a long reader elsewhere (a backup, another process) must not hold the writer.
    sqlite3_busy_timeout(Conexion, EsperaControlMs);
    if (sqlite3_wal_checkpoint_v2(Conexion, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK)
      Base->FMarcos = 0;
    sqlite3_busy_timeout(Conexion, EsperaBloqueoMs);
  } else if (Marcos >= MarcosUrgentes) {
    {
      std::lock_guard Cerrojo(Base->FMutexControl);
      Base->FUrgente = true;
    }
    Base->FDespertar.notify_one();
  }
  return SQLITE_OK;
}

void TBaseDatosSQLite::PuntosDeControl() {
  std::unique_lock Cerrojo(FMutexControl);
  for (;;) {
    FDespertar.wait_for(Cerrojo, IntervaloControl, [this] { return FParar || FUrgente; });
    if (FParar) break;
    FUrgente = false;
    Cerrojo.unlock();
    if (Intacta() && FMarcos > 0) {
      // In a writer's turn, so that the log is whole in the database when it is emptied:
      // under a steady stream of writes it never would be otherwise, and SQLite would keep
      // appending to it. The pages to copy are few (uploads keep rewriting the same ones);
      // what costs is the two syncs that make the copy safe, hence the log's size between
      // turns. The gate keeps new writers back meanwhile, or they could keep this thread
      // from its turn; readers are waited for briefly (theirs are short).
      std::lock_guard Puerta(FPuerta);
      std::lock_guard Turno(FEscritura);
      if (sqlite3_wal_checkpoint_v2(FControl, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK)
        FMarcos = 0;
    }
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
    for (const char* Pragma :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON", LimiteLog}) {
      const TResultadoSQL R = EjecutarEn(Conexion, Pragma, {});
      if (!R.Correcto) {
        Motivo = R.Error;
        return false;
      }
    }
    FReserva.Anyadir(&Conexion);
  }
  if (sqlite3_open_v2(Ruta.c_str(), &FControl, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(FControl, EsperaControlMs);
    // A connection that never read the database has not opened its log, and a
    // checkpoint through it does nothing at all.
    sqlite3_exec(FControl, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    // The hook takes the place of the connections' own checkpoints after a commit.
    for (TConexionSQLite* Conexion : FReserva.Todas()) sqlite3_wal_hook(Conexion->Base, AlConfirmar, this);
    FHiloControl = std::thread([this] { PuntosDeControl(); });
  }
  FFichero = IdentidadDe(Ruta);
  FLog = IdentidadDe(Ruta + "-wal");
  FVigilada = FFichero.Existe;
  return true;
}

TResultadoSQL TBaseDatosSQLite::Ejecutar(const std::string& Sql, const std::vector<TValorSQL>& Parametros) {
  std::unique_lock<std::mutex> Turno(FEscritura, std::defer_lock);
  const bool Lectura = EsLectura(Sql);
  if (!Lectura) {
    // Writers take turns, behind the checkpoint thread when it waits for one.
    { std::lock_guard Puerta(FPuerta); }
    Turno.lock();
  }
  // A write is only acknowledged into the file the service opened and others will read.
  if (FPerdida || (!Lectura && !Intacta())) return Perdida();
  TConexionSQLite* Conexion = FReserva.Tomar();
  TResultadoSQL Resultado = EjecutarEn(*Conexion, Sql, Parametros);
  FReserva.Devolver(Conexion);
  return Resultado;
}

TResultadoSQL TBaseDatosSQLite::EjecutarEnTransaccion(const std::vector<std::string>& Sentencias) {
  { std::lock_guard Puerta(FPuerta); }
  std::lock_guard Turno(FEscritura);
  if (!Intacta()) return Perdida();
  TConexionSQLite& Conexion = *FReserva.Tomar();
  TResultadoSQL Resultado = EjecutarEn(Conexion, "BEGIN IMMEDIATE", {});
  for (size_t k = 0; Resultado.Correcto && k < Sentencias.size(); ++k) Resultado = EjecutarEn(Conexion, Sentencias[k], {});
  if (Resultado.Correcto) Resultado = EjecutarEn(Conexion, "COMMIT", {});
  if (!Resultado.Correcto && !sqlite3_get_autocommit(Conexion.Base)) EjecutarEn(Conexion, "ROLLBACK", {});
  FReserva.Devolver(&Conexion);
  return Resultado;
}
