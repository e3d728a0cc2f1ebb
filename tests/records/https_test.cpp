// HTTPS with a certificate, and plain HTTP kept to loopback unless asked for.
#include <openssl/ssl.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/records/entorno_records.h"

namespace {

class TSeguridad : public TRecordsTest {
 protected:
  // The service on HTTPS with a fresh self-signed certificate for 127.0.0.1, in Cert.
  void ArrancarHttps() {
    Cert = Carpeta + "/cert.pem";
    const std::string Clave = Carpeta + "/key.pem";
    const std::string Orden = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                              "-subj /CN=localhost -addext subjectAltName=IP:127.0.0.1 -keyout " + Clave + " -out " +
                              Cert + " >/dev/null 2>&1";
    if (std::system(Orden.c_str()) != 0) GTEST_SKIP() << "the openssl tool is not installed";
    TConfiguracion Config;
    Config.Certificado = Cert;
    Config.Clave = Clave;
    Arrancar(Config);
  }
  std::string Cert;
};

TEST_P(TSeguridad, ServesHttpsWithItsCertificate) {
  ArrancarHttps();
  if (IsSkipped() || HasFatalFailure()) return;

  httplib::SSLClient Cliente("127.0.0.1", Puerto);
  Cliente.set_ca_cert_path(Cert.c_str());
  Cliente.enable_server_certificate_verification(true);
  auto Pagina = Cliente.Get("/registro.php");
  ASSERT_TRUE(Pagina) << httplib::to_string(Pagina.error());
  EXPECT_EQ(Pagina->status, 200);
  EXPECT_NE(Pagina->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);
  EXPECT_EQ(Get("/registro.php"), "<no answer>") << "no plain HTTP on the HTTPS port";
}

// Only forward-secret AEAD suites on TLS 1.2, chosen in the server's order, and HSTS.
TEST_P(TSeguridad, OffersOnlyForwardSecretAeadSuitesInItsOwnOrder) {
  ArrancarHttps();
  if (IsSkipped() || HasFatalFailure()) return;

  // The suite agreed on TLS 1.2 when the client offers Lista, or "" when none is.
  auto Acordado = [&](const char* Lista) {
    SSL_CTX* Ctx = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_min_proto_version(Ctx, TLS1_2_VERSION);
    SSL_CTX_set_max_proto_version(Ctx, TLS1_2_VERSION);
    SSL_CTX_set_security_level(Ctx, 0);
    std::string Suite;
    if (SSL_CTX_set_cipher_list(Ctx, Lista) == 1) {
      const int Z = ConectarCrudo(Puerto);
      SSL* Ssl = SSL_new(Ctx);
      SSL_set_fd(Ssl, Z);
      if (SSL_connect(Ssl) == 1) Suite = SSL_get_cipher_name(Ssl);
      SSL_free(Ssl);
      close(Z);
    }
    SSL_CTX_free(Ctx);
    return Suite;
  };
  for (const char* Debil : {"ECDHE-ECDSA-AES128-SHA", "ECDHE-ECDSA-AES256-SHA384", "AES128-GCM-SHA256", "AES256-SHA",
                            "ECDHE-ECDSA-NULL-SHA"})
    EXPECT_EQ(Acordado(Debil), "") << Debil;
  EXPECT_EQ(Acordado("ECDHE-ECDSA-CHACHA20-POLY1305"), "ECDHE-ECDSA-CHACHA20-POLY1305");
  // The client prefers ChaCha20 and then AES-256; the server's own order wins.
  EXPECT_EQ(Acordado("ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-ECDSA-AES256-GCM-SHA384:ECDHE-ECDSA-AES128-GCM-SHA256"),
            "ECDHE-ECDSA-AES128-GCM-SHA256");

  httplib::SSLClient Cliente("127.0.0.1", Puerto);
  Cliente.set_ca_cert_path(Cert.c_str());
  Cliente.enable_server_certificate_verification(true);
  for (const char* Ruta : {"/jugadores.php?publi=n", "/registro.php"}) {
    auto Pagina = Cliente.Get(Ruta);
    ASSERT_TRUE(Pagina) << httplib::to_string(Pagina.error());
    EXPECT_EQ(Pagina->get_header_value("Strict-Transport-Security").rfind("max-age=", 0), 0u) << Ruta;
  }
}

TEST_P(TSeguridad, PlainHttpStaysOnLoopbackUnlessAskedFor) {
  TConfiguracion Config;
  Config.BaseDatos = UrlBase;
  Config.Escucha = "0.0.0.0:0";
  std::string Motivo;
  EXPECT_FALSE(TServidorRecords().Preparar(Config, Motivo));
  EXPECT_NE(Motivo.find("--insecure-listen"), std::string::npos) << Motivo;
  Config.EscuchaInsegura = true;
  EXPECT_TRUE(TServidorRecords().Preparar(Config, Motivo)) << Motivo;
  // A name that merely starts like a loopback address is judged by where it resolves.
  Config.EscuchaInsegura = false;
  Config.Escucha = "127.example.test:0";
  EXPECT_FALSE(TServidorRecords().Preparar(Config, Motivo));
  EXPECT_NE(Motivo.find("127.example.test"), std::string::npos) << Motivo;
  EXPECT_EQ(Motivo.find("cannot listen on 127.example.test:0"), std::string::npos) << "refused for its name, not by chance";
  Config.Escucha = "localhost:0";
  EXPECT_TRUE(TServidorRecords().Preparar(Config, Motivo)) << Motivo;
}

INSTANTIATE_TEST_SUITE_P(Records, TSeguridad, testing::Values("sqlite"),
                         [](const testing::TestParamInfo<std::string>& I) { return I.param; });

}  // namespace
