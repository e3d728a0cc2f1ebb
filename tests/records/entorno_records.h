#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

#include "records/base_datos.h"
#include "records/configuracion.h"
#include "records/servidor_records.h"

// A real service on a loopback port, on SQLite or on the PostgreSQL server named by
// TARVELLA_RECORDS_PG (./test starts a throwaway one), with a fresh database per test.
class TRecordsTest : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the service with Config (Escucha, BaseDatos and Banderas are filled in).
  void Arrancar(TConfiguracion Config = {});
  void Parar();

  // GET on the service; the body, or "<no answer>" when the request failed.
  std::string Get(const std::string& Ruta, int* Estado = nullptr);
  httplib::Client Cliente();

  // Adds an account through the admin subcommand.
  void CrearCuenta(const std::string& Nombre, const std::string& Clave);
  // One value from the database (first column of the first row), "" when none.
  std::string Valor(const std::string& Sql);

  std::string Carpeta;  // scratch folder of the test
  std::string UrlBase;  // database URL
  std::string Esquema;  // PostgreSQL: the test's own schema
  TConfiguracion Actual;
  int Puerto = 0;

 private:
  std::unique_ptr<TServidorRecords> FServidor;
  std::thread FHilo;
  std::unique_ptr<TBaseDatos> FBase;
};

// A record upload built the way the game builds it: the 18 keys in order, values
// unescaped, then blanks as %20 and "#" as "*".
struct TSubida {
  std::string Fas = "NIVEL1", Jug = "JUAN", Clave = "secreta";
  long long Rec = 12340, ReF = 2500;
  std::string CRF = "0123456789abcdef0123456789abcdef";
  std::string Lng = "es", VFas = "1", Vic = "S", Idm = "espanol", trk = "N";
  std::string Ruta() const;
};

std::string PrepararURL(std::string Texto);

// The backends every suite runs on.
#define INSTANCIAR_BACKENDS(Suite) \
  INSTANTIATE_TEST_SUITE_P(Records, Suite, testing::Values("sqlite", "postgres"), \
                           [](const testing::TestParamInfo<std::string>& I) { return I.param; })
