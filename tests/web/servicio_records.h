#pragma once
#include <sys/types.h>

#include <string>

#include "tests/web/certificado_prueba.h"

// The real records service (the tarvella-records program) on a loopback port over
// HTTPS, with a certificate made for the test and a fresh SQLite database.
class TServicioRecords {
 public:
  // Carpeta: a scratch folder of the test; Fases: the official stages (optional).
  TServicioRecords(const std::string& Carpeta, const TCertificadoPrueba& Certificado, const std::string& Fases = "");
  ~TServicioRecords();
  TServicioRecords(const TServicioRecords&) = delete;
  TServicioRecords& operator=(const TServicioRecords&) = delete;

  bool Listo() const { return FPuerto > 0; }
  // "https://127.0.0.1:PORT/"
  std::string Base() const;
  // Adds an account through the program's admin subcommand.
  bool CrearCuenta(const std::string& Nombre, const std::string& Clave) const;
  // Rows of a query on the service's database, one line each, columns joined by '|'.
  std::string Consultar(const std::string& Sql) const;

 private:
  std::string FPrograma, FBaseDatos;
  pid_t FProceso = -1;
  int FPuerto = 0;
};
