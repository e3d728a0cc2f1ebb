#pragma once
#include "records/base_datos.h"
#include "records/reserva_conexiones.h"

#include <memory>
#include <unordered_map>

struct pg_conn;

// One connection with the statements it has prepared (names by statement text). A
// reset connection has lost them, so it starts over.
struct TConexionPostgres {
  pg_conn* Base = nullptr;
  std::unordered_map<std::string, std::string> Preparadas;
};

// PostgreSQL through libpq: a fixed pool of connections shared by the request threads.
// A connection that broke (server restarted, network cut) is reset the next time it is
// taken, so the service recovers by itself once the server is back.
class TBaseDatosPostgres : public TBaseDatos {
 public:
  ~TBaseDatosPostgres() override;
  bool Abrir(const std::string& Url, int Conexiones, std::string& Motivo);

  TResultadoSQL Ejecutar(const std::string& Sql, const std::vector<TValorSQL>& Parametros) override;
  TResultadoSQL EjecutarEnTransaccion(const std::vector<std::string>& Sentencias) override;
  bool EsPostgres() const override { return true; }
  std::string Descripcion() const override { return FDescripcion; }

 private:
  TConexionPostgres& Tomar();

  std::string FDescripcion;
  std::vector<std::unique_ptr<TConexionPostgres>> FConexiones;
  TReservaConexiones<TConexionPostgres> FReserva;
};
