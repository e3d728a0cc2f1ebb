#include "base_datos_sqlite.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

constexpr int EsperaBloqueoMs = 5000;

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

TResultadoSQL EjecutarEn(sqlite3* Conexion, const std::string& Sql, const std::vector<TValorSQL>& Parametros) {
  TResultadoSQL Resultado;
  sqlite3_stmt* Sentencia = nullptr;
  if (sqlite3_prepare_v2(Conexion, Sql.c_str(), static_cast<int>(Sql.size()), &Sentencia, nullptr) != SQLITE_OK) {
    Resultado.Error = sqlite3_errmsg(Conexion);
    sqlite3_finalize(Sentencia);
    return Resultado;
  }
  if (!Enlazar(Sentencia, Parametros, Resultado.Error)) {
    sqlite3_finalize(Sentencia);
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
  sqlite3_finalize(Sentencia);
  return Resultado;
}

}  // namespace

TBaseDatosSQLite::~TBaseDatosSQLite() {
  for (sqlite3* Conexion : FTodas) sqlite3_close_v2(Conexion);
}

bool TBaseDatosSQLite::Abrir(const std::string& Ruta, int Conexiones, std::string& Motivo) {
  FRuta = Ruta;
  for (int k = 0; k < std::max(1, Conexiones); ++k) {
    sqlite3* Conexion = nullptr;
    const int Rc = sqlite3_open_v2(Ruta.c_str(), &Conexion,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (Rc != SQLITE_OK) {
      Motivo = Conexion ? sqlite3_errmsg(Conexion) : sqlite3_errstr(Rc);
      sqlite3_close_v2(Conexion);
      return false;
    }
    sqlite3_busy_timeout(Conexion, EsperaBloqueoMs);
    // WAL keeps readers off the writer's way; NORMAL still survives the process being
    // killed at any moment (only a power cut can lose the last commits).
    for (const char* Pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA foreign_keys=ON"}) {
      const TResultadoSQL R = EjecutarEn(Conexion, Pragma, {});
      if (!R.Correcto) {
        Motivo = R.Error;
        sqlite3_close_v2(Conexion);
        return false;
      }
    }
    FTodas.push_back(Conexion);
  }
  FLibres = FTodas;
  return true;
}

sqlite3* TBaseDatosSQLite::Tomar() {
  std::unique_lock Cerrojo(FMutex);
  FLibre.wait(Cerrojo, [this] { return !FLibres.empty(); });
  sqlite3* Conexion = FLibres.back();
  FLibres.pop_back();
  return Conexion;
}

void TBaseDatosSQLite::Devolver(sqlite3* Conexion) {
  {
    std::lock_guard Cerrojo(FMutex);
    FLibres.push_back(Conexion);
  }
  FLibre.notify_one();
}

TResultadoSQL TBaseDatosSQLite::Ejecutar(const std::string& Sql, const std::vector<TValorSQL>& Parametros) {
  std::unique_lock<std::mutex> Turno(FEscritura, std::defer_lock);
  if (!EsLectura(Sql)) Turno.lock();  // writers take turns
  sqlite3* Conexion = Tomar();
  TResultadoSQL Resultado = EjecutarEn(Conexion, Sql, Parametros);
  Devolver(Conexion);
  return Resultado;
}

TResultadoSQL TBaseDatosSQLite::EjecutarEnTransaccion(const std::vector<std::string>& Sentencias) {
  std::lock_guard Turno(FEscritura);
  sqlite3* Conexion = Tomar();
  TResultadoSQL Resultado = EjecutarEn(Conexion, "BEGIN IMMEDIATE", {});
  for (size_t k = 0; Resultado.Correcto && k < Sentencias.size(); ++k) Resultado = EjecutarEn(Conexion, Sentencias[k], {});
  if (Resultado.Correcto) Resultado = EjecutarEn(Conexion, "COMMIT", {});
  if (!Resultado.Correcto && !sqlite3_get_autocommit(Conexion)) EjecutarEn(Conexion, "ROLLBACK", {});
  Devolver(Conexion);
  return Resultado;
}
