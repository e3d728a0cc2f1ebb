#pragma once
#include <atomic>
#include <iosfwd>
#include <memory>
#include <string>

#include "records/configuracion.h"

namespace httplib {
class Server;
}
class TBaseDatos;
class TAlmacen;
class TCatalogo;
class TContrasenyas;
class TServicio;

// The whole service: database, official stages, password store and the HTTP(S) server.
class TServidorRecords {
 public:
  TServidorRecords();
  ~TServidorRecords();

  // Opens and migrates the database, reads the stages, binds the address. False with
  // Motivo on any failure (the message says what to fix).
  bool Preparar(const TConfiguracion& Config, std::string& Motivo);
  int Puerto() const { return FPuerto; }
  bool Seguro() const { return FSeguro; }
  // Serves until Parar; false when the server failed.
  bool Servir();
  // Stops Servir from any thread, also when it has not started serving yet.
  void Parar();

 private:
  std::unique_ptr<TBaseDatos> FBase;
  std::unique_ptr<TAlmacen> FAlmacen;
  std::unique_ptr<TCatalogo> FCatalogo;
  std::unique_ptr<TContrasenyas> FContrasenyas;
  std::unique_ptr<TServicio> FServicio;
  std::unique_ptr<httplib::Server> FServidor;
  int FPuerto = 0;
  bool FSeguro = false;
  std::atomic<bool> FParar{false}, FSirviendo{false};
};

// The admin subcommand: adds the account, or resets its password and lifts a lock-out.
// The password is the first line of Entrada. Messages go to Salida; 0 on success.
int GuardarCuentaAdmin(const TConfiguracion& Config, const std::string& Nombre, std::istream& Entrada,
                       std::ostream& Salida);
