#include "records/base_datos_postgres.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>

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

// Statements kept prepared per connection; past this, new ones run unprepared.
constexpr size_t MaximoPreparadas = 64;

void Reiniciar(TConexionPostgres& C) {
  PQreset(C.Base);
  C.Preparadas.clear();
}

TResultadoSQL EjecutarEn(TConexionPostgres& C, const std::string& Sql, const std::vector<TValorSQL>& Parametros) {
  PGconn* Conexion = C.Base;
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
  const int N = static_cast<int>(Valores.size());
  // Statements with parameters are the ones requests repeat: prepare them once.
  auto It = C.Preparadas.find(Sql);
  if (It == C.Preparadas.end() && N > 0 && C.Preparadas.size() < MaximoPreparadas) {
    const std::string Nombre = "s" + std::to_string(C.Preparadas.size());
    TResultadoSQL Preparada = Leer(Conexion, PQprepare(Conexion, Nombre.c_str(), Sql.c_str(), N, nullptr));
    if (!Preparada.Correcto) return Preparada;
    It = C.Preparadas.emplace(Sql, Nombre).first;
  }
  if (It != C.Preparadas.end())
    return Leer(Conexion, PQexecPrepared(Conexion, It->second.c_str(), N, Valores.data(), nullptr, nullptr, 0));
  return Leer(Conexion, PQexecParams(Conexion, Sql.c_str(), N, nullptr, Valores.data(), nullptr, nullptr, 0));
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
  for (const auto& Conexion : FConexiones) PQfinish(Conexion->Base);
}

bool TBaseDatosPostgres::Abrir(const std::string& Url, int Conexiones, std::string& Motivo) {
  FDescripcion = "PostgreSQL " + SinContrasenya(Url);
  // Without a connect time-out, reconnecting to a server that went away could hold a
  // request for minutes. A value in the URL or the environment still wins.
  setenv("PGCONNECT_TIMEOUT", "5", 0);
  for (int k = 0; k < std::max(1, Conexiones); ++k) {
    // Kept from the start, so the destructor closes it whatever happens next.
    TConexionPostgres& C = *FConexiones.emplace_back(std::make_unique<TConexionPostgres>());
    C.Base = PQconnectdb(Url.c_str());
    PGconn* Conexion = C.Base;
    if (!Conexion || PQstatus(Conexion) != CONNECTION_OK) {
      Motivo = Conexion ? MensajeDe(Conexion) : "out of memory";
      return false;
    }
    // Notices ("already exists, skipping") are not failures; keep them out of the log.
    PQsetNoticeProcessor(Conexion, [](void*, const char*) {}, nullptr);
    FReserva.Anyadir(&C);
  }
  return true;
}

TConexionPostgres& TBaseDatosPostgres::Tomar() {
  TConexionPostgres& Conexion = *FReserva.Tomar();
  if (PQstatus(Conexion.Base) != CONNECTION_OK) Reiniciar(Conexion);
  return Conexion;
}

TResultadoSQL TBaseDatosPostgres::Ejecutar(const std::string& Sql, const std::vector<TValorSQL>& Parametros) {
  TConexionPostgres& Conexion = Tomar();
  TResultadoSQL Resultado = EjecutarEn(Conexion, Sql, Parametros);
  // A connection the server dropped (restart, idle cut) is found out only when used: a
  // read runs once more on a fresh one. A write is not repeated, as it may have landed.
  if (!Resultado.Correcto && PQstatus(Conexion.Base) == CONNECTION_BAD && EsLectura(Sql)) {
    Reiniciar(Conexion);
    if (PQstatus(Conexion.Base) == CONNECTION_OK) Resultado = EjecutarEn(Conexion, Sql, Parametros);
  }
  FReserva.Devolver(&Conexion);
  return Resultado;
}

TResultadoSQL TBaseDatosPostgres::EjecutarEnTransaccion(const std::vector<std::string>& Sentencias) {
  TConexionPostgres& Conexion = Tomar();
  TResultadoSQL Resultado = EjecutarEn(Conexion, "BEGIN", {});
  for (size_t k = 0; Resultado.Correcto && k < Sentencias.size(); ++k) Resultado = EjecutarEn(Conexion, Sentencias[k], {});
  if (Resultado.Correcto) Resultado = EjecutarEn(Conexion, "COMMIT", {});
  if (!Resultado.Correcto) EjecutarEn(Conexion, "ROLLBACK", {});
  FReserva.Devolver(&Conexion);
  return Resultado;
}
