#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "base_datos.h"
#include "reserva_conexiones.h"

struct sqlite3;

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
  TReservaConexiones<sqlite3> FReserva;
  std::mutex FEscritura;

  void PuntosDeControl();
  sqlite3* FControl = nullptr;
  std::mutex FMutexControl;
  bool FParar = false;
  std::condition_variable FDespertar;
  std::thread FHiloControl;
};
