#pragma once
#include <condition_variable>
#include <mutex>
#include <vector>

#include "base_datos.h"

struct pg_conn;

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
  pg_conn* Tomar();
  void Devolver(pg_conn* Conexion);

  std::string FDescripcion;
  std::mutex FMutex;
  std::condition_variable FLibre;
  std::vector<pg_conn*> FTodas;
  std::vector<pg_conn*> FLibres;
};
