/*
 * Test fixture for the records service. SetUp makes a scratch folder holding flag pictures and
 * picks the database: a SQLite file in that folder, or a fresh PostgreSQL schema. Arrancar runs
 * the service in process on a loopback port, on a thread of its own, stopping any earlier one
 * first. Parar and TearDown stop it before the schema and folder go away. Helpers send GETs, add
 * accounts and read single SQL values, and TSubida builds upload paths the way the game does.
 */
#include "tests/records/entorno_records.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/md5.h"

namespace fs = std::filesystem;

namespace {

// The smallest GIF: a 1 x 1 picture.
const char GifMinimo[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;";

}  // namespace

std::string PrepararURL(std::string Texto) {
  std::string Salida;
  // Only blanks and "#" change; "A B#1" becomes "A%20B*1".
  for (char C : Texto) Salida += C == ' ' ? std::string("%20") : C == '#' ? std::string("*") : std::string(1, C);
  return Salida;
}

std::string TSubida::Ruta() const {
  const std::string R = std::to_string(Rec), F = std::to_string(ReF);
  // Pas is the MD5 of the password and CRC the MD5 of Rec, Fas, Jug and ReF run together; the
  // defaults hash "12340NIVEL1JUAN2500".
  return PrepararURL("/actualizarrecord.php?Fas=" + Fas + "&Jug=" + Jug + "&Pas=" + MD5Texto(Clave) + "&Rec=" + R +
                     "&ReF=" + F + "&CRC=" + MD5Texto(R + Fas + Jug + F) + "&CRF=" + CRF + "&Lng=" + Lng +
                     "&Ver=7&SVer=A&VFas=" + VFas + "&Vic=" + Vic + "&Onl=N&VOn=N&Idm=" + Idm +
                     "&idp=1&fdg=0A1B2C3D4E&trk=" + trk);
}

void TRecordsTest::SetUp() {
  char Plantilla[] = "/tmp/records-test-XXXXXX";
  ASSERT_NE(mkdtemp(Plantilla), nullptr);
  Carpeta = Plantilla;
  fs::create_directories(Carpeta + "/Paises");
  // Three valid flags; sizeof minus 1 drops the string's closing NUL. de.gif is deliberately not a
  // picture.
  for (const char* Codigo : {"es", "xx", "fr"}) std::ofstream(Carpeta + "/Paises/" + Codigo + ".gif") << std::string(GifMinimo, sizeof GifMinimo - 1);
  std::ofstream(Carpeta + "/Paises/de.gif") << "not a picture";

  if (GetParam() == "postgres") {
    const char* Url = std::getenv("TARVELLA_RECORDS_PG");
    if (!Url || !*Url) GTEST_SKIP() << "TARVELLA_RECORDS_PG is not set (./test starts a PostgreSQL server)";
    // A schema of its own per test, as tests run in parallel on one server.
    std::string Motivo;
    auto Principal = AbrirBaseDatos(Url, 1, Motivo);
    ASSERT_TRUE(Principal) << Motivo;
    // substr(13) keeps the random part after "records-test-", so parallel tests get distinct
    // schemas.
    Esquema = "prueba_" + std::to_string(getpid()) + "_" + fs::path(Carpeta).filename().string().substr(13);
    // Lowercased because PostgreSQL folds unquoted identifiers to lower case.
    for (char& C : Esquema) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    ASSERT_TRUE(Principal->Ejecutar("CREATE SCHEMA " + Esquema, {}).Correcto);
    // search_path puts every connection of the service in the test's schema; application_name lets
    // a test find those connections by schema name.
    UrlBase = std::string(Url) + (std::string(Url).find('?') == std::string::npos ? "?" : "&") +
              "options=-c%20search_path%3D" + Esquema + "&application_name=" + Esquema;
  } else {
    UrlBase = Carpeta + "/records.sqlite";
  }
  std::string Motivo;
  FBase = AbrirBaseDatos(UrlBase, 1, Motivo);
  ASSERT_TRUE(FBase) << Motivo;
}

void TRecordsTest::TearDown() {
  Parar();
  // Esquema is set only for PostgreSQL, so SQLite skips the drop.
  if (FBase && !Esquema.empty()) FBase->Ejecutar("DROP SCHEMA " + Esquema + " CASCADE", {});
  FBase.reset();
  std::error_code E;
  if (!Carpeta.empty()) fs::remove_all(Carpeta, E);
}

void TRecordsTest::Arrancar(TConfiguracion Config) {
  Parar();
  // Port 0 lets the system choose; the chosen port is read back after Preparar.
  Config.Escucha = "127.0.0.1:0";
  Config.BaseDatos = UrlBase;
  // Flags default to the scratch folder only when the caller gave none.
  if (Config.Banderas.empty()) Config.Banderas = Carpeta + "/Paises";
  Config.Conexiones = 4;
  Actual = Config;
  FServidor = std::make_unique<TServidorRecords>();
  std::string Motivo;
  ASSERT_TRUE(FServidor->Preparar(Config, Motivo)) << Motivo;
  Puerto = FServidor->Puerto();
  // Servir blocks on its thread until Parar stops the server; Parar then joins that thread.
  FHilo = std::thread([this] { FServidor->Servir(); });
}

void TRecordsTest::Parar() {
  if (!FServidor) return;
  FServidor->Parar();
  if (FHilo.joinable()) FHilo.join();
  FServidor.reset();
}

httplib::Client TRecordsTest::Cliente() {
  httplib::Client C("127.0.0.1", Puerto);
  C.set_connection_timeout(5);
  C.set_read_timeout(20);
  return C;
}

std::string TRecordsTest::Get(const std::string& Ruta, int* Estado) {
  auto C = Cliente();
  auto R = C.Get(Ruta);
  // -1 when no response came at all.
  if (Estado) *Estado = R ? R->status : -1;
  return R ? R->body : "<no answer>";
}

void TRecordsTest::CrearCuenta(const std::string& Nombre, const std::string& Clave) {
  TConfiguracion Config;
  Config.BaseDatos = UrlBase;
  std::istringstream Entrada(Clave + "\n");
  std::ostringstream Salida;
  // The password is typed as one line on the subcommand's input.
  ASSERT_EQ(GuardarCuentaAdmin(Config, Nombre, Entrada, Salida), 0) << Salida.str();
}

std::string TRecordsTest::Valor(const std::string& Sql) {
  TResultadoSQL R = FBase->Ejecutar(Sql, {});
  EXPECT_TRUE(R.Correcto) << R.Error;
  // A failed query is reported through EXPECT and still yields "".
  return R.Filas.empty() || R.Filas[0].empty() ? "" : R.Filas[0][0];
}
