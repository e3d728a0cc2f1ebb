#include "base_datos_postgres.h"

#include <libpq-fe.h>

#include <algorithm>

namespace {

std::string MensajeDe(PGconn* Conexion) {
  std::string Texto = PQerrorMessage(Conexion);
  while (!Texto.empty() && (Texto.back() == '\n' || Texto.back() == ' ')) Texto.pop_back();
  return Texto;
}

TResultadoSQL Leer(PGconn* Conexion, PGresult* Respuesta) {
  TResultadoSQL Resultado;
  const ExecStatusType Estado = Respuesta ? PQresultStatus(Respuesta) : PGRES_FATAL_ERROR;
  if (Estado == PGRES_COMMAND_OK || Estado == PGRES_TUPLES_OK) {
    Resultado.Correcto = true;
    const char* Afectadas = PQcmdTuples(Respuesta);
    Resultado.Afectadas = Afectadas && *Afectadas ? std::stoll(Afectadas) : 0;
    for (int f = 0; f < PQntuples(Respuesta); ++f) {
      std::vector<std::string> Fila;
      for (int c = 0; c < PQnfields(Respuesta); ++c)
        Fila.emplace_back(PQgetvalue(Respuesta, f, c), static_cast<size_t>(PQgetlength(Respuesta, f, c)));
      Resultado.Filas.push_back(std::move(Fila));
    }
  } else {
    Resultado.Error = Respuesta ? PQresultErrorMessage(Respuesta) : MensajeDe(Conexion);
    while (!Resultado.Error.empty() && Resultado.Error.back() == '\n') Resultado.Error.pop_back();
  }
  PQclear(Respuesta);
  return Resultado;
}

TResultadoSQL EjecutarEn(PGconn* Conexion, const std::string& Sql, const std::vector<TValorSQL>& Parametros) {
  std::vector<std::string> Textos(Parametros.size());
  std::vector<const char*> Valores(Parametros.size(), nullptr);
  for (size_t k = 0; k < Parametros.size(); ++k) {
    if (const auto* Entero = std::get_if<long long>(&Parametros[k]))
      Textos[k] = std::to_string(*Entero);
    else if (const auto* Texto = std::get_if<std::string>(&Parametros[k]))
      Textos[k] = *Texto;
    else
      continue;
    Valores[k] = Textos[k].c_str();
  }
  return Leer(Conexion, PQexecParams(Conexion, Sql.c_str(), static_cast<int>(Valores.size()), nullptr,
                                     Valores.data(), nullptr, nullptr, 0));
}

// The URL without its password, for the log.
std::string SinContrasenya(const std::string& Url) {
  const size_t Esquema = Url.find("://");
  const size_t Arroba = Url.find('@');
  if (Esquema == std::string::npos || Arroba == std::string::npos || Arroba < Esquema) return Url;
  const size_t DosPuntos = Url.find(':', Esquema + 3);
  if (DosPuntos == std::string::npos || DosPuntos > Arroba) return Url;
  return Url.substr(0, DosPuntos) + ":***" + Url.substr(Arroba);
}

}  // namespace

TBaseDatosPostgres::~TBaseDatosPostgres() {
  for (PGconn* Conexion : FTodas) PQfinish(Conexion);
}

bool TBaseDatosPostgres::Abrir(const std::string& Url, int Conexiones, std::string& Motivo) {
  FDescripcion = "PostgreSQL " + SinContrasenya(Url);
  for (int k = 0; k < std::max(1, Conexiones); ++k) {
    PGconn* Conexion = PQconnectdb(Url.c_str());
    if (!Conexion || PQstatus(Conexion) != CONNECTION_OK) {
      Motivo = Conexion ? MensajeDe(Conexion) : "out of memory";
      PQfinish(Conexion);
      return false;
    }
    FTodas.push_back(Conexion);
  }
  FLibres = FTodas;
  return true;
}

PGconn* TBaseDatosPostgres::Tomar() {
  PGconn* Conexion;
  {
    std::unique_lock Cerrojo(FMutex);
    FLibre.wait(Cerrojo, [this] { return !FLibres.empty(); });
    Conexion = FLibres.back();
    FLibres.pop_back();
  }
  if (PQstatus(Conexion) != CONNECTION_OK) PQreset(Conexion);
  return Conexion;
}

void TBaseDatosPostgres::Devolver(PGconn* Conexion) {
  {
    std::lock_guard Cerrojo(FMutex);
    FLibres.push_back(Conexion);
  }
  FLibre.notify_one();
}

TResultadoSQL TBaseDatosPostgres::Ejecutar(const std::string& Sql, const std::vector<TValorSQL>& Parametros) {
  PGconn* Conexion = Tomar();
  TResultadoSQL Resultado = EjecutarEn(Conexion, Sql, Parametros);
  // A connection the server dropped (restart, idle cut) is found out only when used: a
  // read runs once more on a fresh one. A write is not repeated, as it may have landed.
  if (!Resultado.Correcto && PQstatus(Conexion) == CONNECTION_BAD && EsLectura(Sql)) {
    PQreset(Conexion);
    if (PQstatus(Conexion) == CONNECTION_OK) Resultado = EjecutarEn(Conexion, Sql, Parametros);
  }
  Devolver(Conexion);
  return Resultado;
}

TResultadoSQL TBaseDatosPostgres::EjecutarEnTransaccion(const std::vector<std::string>& Sentencias) {
  PGconn* Conexion = Tomar();
  TResultadoSQL Resultado = EjecutarEn(Conexion, "BEGIN", {});
  for (size_t k = 0; Resultado.Correcto && k < Sentencias.size(); ++k) Resultado = EjecutarEn(Conexion, Sentencias[k], {});
  if (Resultado.Correcto) Resultado = EjecutarEn(Conexion, "COMMIT", {});
  if (!Resultado.Correcto) EjecutarEn(Conexion, "ROLLBACK", {});
  Devolver(Conexion);
  return Resultado;
}
