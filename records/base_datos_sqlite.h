#pragma once
#include <condition_variable>
#include <mutex>
#include <vector>

#include "base_datos.h"

struct sqlite3;

// SQLite in WAL mode: readers run in parallel on a small pool of connections, writers
// take turns in this process (one writer at a time is all SQLite allows anyway, and
// waiting here is fairer than its busy loop). Another process holding the lock is
// waited for up to the busy time-out, then the statement fails.
class TBaseDatosSQLite : public TBaseDatos {
 public:
  ~TBaseDatosSQLite() override;
  bool Abrir(const std::string& Ruta, int Conexiones, std::string& Motivo);

  TResultadoSQL Ejecutar(const std::string& Sql, const std::vector<TValorSQL>& Parametros) override;
  TResultadoSQL EjecutarEnTransaccion(const std::vector<std::string>& Sentencias) override;
  bool EsPostgres() const override { return false; }
  std::string Descripcion() const override { return "SQLite " + FRuta; }

 private:
  sqlite3* Tomar();
  void Devolver(sqlite3* Conexion);

  std::string FRuta;
  std::mutex FMutex;
  std::condition_variable FLibre;
  std::vector<sqlite3*> FTodas;
  std::vector<sqlite3*> FLibres;
  std::mutex FEscritura;
};
