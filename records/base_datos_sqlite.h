#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "records/base_datos.h"
#include "records/reserva_conexiones.h"

struct sqlite3;
struct sqlite3_stmt;

// One connection with the statements it has prepared: the service runs the same few
// statements over and over, and parsing them each time would be most of the work.
struct TConexionSQLite {
  sqlite3* Base = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> Preparadas;
};

// SQLite in WAL mode: readers run in parallel on a small pool of connections, writers
// take turns in this process (one writer at a time is all SQLite allows anyway, and
// waiting here is fairer than its busy loop). Another process holding the lock is
// waited for up to the busy time-out, then the statement fails. The write-ahead log is
// copied back into the database by a thread of its own, so no request pays for it.
class TBaseDatosSQLite : public TBaseDatos {
 public:
  ~TBaseDatosSQLite() override;
  bool Abrir(const std::string& Ruta, int Conexiones, std::string& Motivo);

  TResultadoSQL Ejecutar(const std::string& Sql, const std::vector<TValorSQL>& Parametros) override;
  TResultadoSQL EjecutarEnTransaccion(const std::vector<std::string>& Sentencias) override;
  bool EsPostgres() const override { return false; }
  std::string Descripcion() const override { return "SQLite " + FRuta; }

 private:
  std::string FRuta;
  std::vector<std::unique_ptr<TConexionSQLite>> FConexiones;
  TReservaConexiones<TConexionSQLite> FReserva;
  std::mutex FEscritura;

  void PuntosDeControl();
  sqlite3* FControl = nullptr;
  std::mutex FMutexControl;
  bool FParar = false;
  std::condition_variable FDespertar;
  std::thread FHiloControl;
};
