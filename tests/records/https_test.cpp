// HTTPS with a certificate, and plain HTTP kept to loopback unless asked for.
#include <cstdlib>

#include "tests/records/entorno_records.h"

namespace {

// Adds nothing to TRecordsTest; it exists so the tests below can be instantiated with a back-end
// parameter.
class TSeguridad : public TRecordsTest {};

TEST_P(TSeguridad, ServesHttpsWithItsCertificate) {
  const std::string Cert = Carpeta + "/cert.pem", Clave = Carpeta + "/key.pem";
  const std::string Orden = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                            "-subj /CN=localhost -addext subjectAltName=IP:127.0.0.1 -keyout " + Clave + " -out " + Cert +
                            " >/dev/null 2>&1";
  // Any non-zero exit status is read as a missing tool, so a failed generation also skips the
  // test.
  if (std::system(Orden.c_str()) != 0) GTEST_SKIP() << "the openssl tool is not installed";
  TConfiguracion Config;
  Config.Certificado = Cert;
  Config.Clave = Clave;
  Arrancar(Config);

  httplib::SSLClient Cliente("127.0.0.1", Puerto);
  // The self-signed certificate is its own authority, so trusting it alone is enough for
  // verification to pass.
  Cliente.set_ca_cert_path(Cert.c_str());
  Cliente.enable_server_certificate_verification(true);
  auto Pagina = Cliente.Get("/registro.php");
  ASSERT_TRUE(Pagina) << httplib::to_string(Pagina.error());
  EXPECT_EQ(Pagina->status, 200);
  EXPECT_NE(Pagina->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);
  // The helper Get speaks plain HTTP to the same port and must get no answer.
  EXPECT_EQ(Get("/registro.php"), "<no answer>") << "no plain HTTP on the HTTPS port";
}

TEST_P(TSeguridad, PlainHttpStaysOnLoopbackUnlessAskedFor) {
  TConfiguracion Config;
  Config.BaseDatos = UrlBase;
  // Listens on every interface with port 0, which is not loopback, so Preparar must refuse it and
  // name the flag until EscuchaInsegura is set.
  Config.Escucha = "0.0.0.0:0";
  std::string Motivo;
  EXPECT_FALSE(TServidorRecords().Preparar(Config, Motivo));
  EXPECT_NE(Motivo.find("--insecure-listen"), std::string::npos) << Motivo;
  Config.EscuchaInsegura = true;
  EXPECT_TRUE(TServidorRecords().Preparar(Config, Motivo)) << Motivo;
}

// Runs only the sqlite back-end, and the name generator uses the parameter as the test name
// suffix.
INSTANTIATE_TEST_SUITE_P(Records, TSeguridad, testing::Values("sqlite"),
                         [](const testing::TestParamInfo<std::string>& I) { return I.param; });

}  // namespace
