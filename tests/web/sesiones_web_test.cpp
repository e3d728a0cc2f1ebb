/*
 * Tests the client side of online sessions. The URL builders and answer readers are checked on
 * their own. Against the real records service over HTTPS, a TPublicacionSesion goes from Pendiente
 * to Publicada, is found through TServicioSesionesCliente, is refreshed, is filtered by version
 * and is withdrawn when destroyed. The last test checks the states and message keys for a refused
 * account and for an address where nothing listens.
 */
#include "web/sesiones_web.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "engine/log.h"
#include "engine/md5.h"
#include "tests/web/certificado_prueba.h"
#include "tests/web/servicio_records.h"
#include "web/cliente_web.h"
#include "web/record.h"

namespace {

using namespace std::chrono_literals;

// The password goes out only as its MD5 digest, as the Pas value.
const TCredencialesWeb Juan{"JUAN", MD5Texto("secreta")};

TAnuncioSesion Anuncio() {
  TAnuncioSesion a;
  a.Nombre = "la de juan";
  a.Fase = "PRADERA";
  a.Nivel = 3;
  a.Puerto = 6501;
  a.Jugadores = 2;
  a.Version = "1";
  return a;
}

TEST(URLSesiones, KeysInTheirOrderAndValuesThatCannotSplitTheQuery) {
  EXPECT_EQ(URLConectar("https://h/", Juan), "https://h/conectar.php?Jug=JUAN&Pas=" + MD5Texto("secreta"));
  EXPECT_EQ(URLPublicarSesion("https://h/", Juan, Anuncio()),
            "https://h/publicarpartida.php?Jug=JUAN&Pas=" + MD5Texto("secreta") +
                "&Ses=la%20de%20juan&Fas=PRADERA&Niv=3&Pue=6501&Jgd=2&Ver=1");
  EXPECT_EQ(URLRetirarSesion("https://h/", Juan, 6501),
            "https://h/retirarpartida.php?Jug=JUAN&Pas=" + MD5Texto("secreta") + "&Pue=6501");
  EXPECT_EQ(URLListaSesiones("https://h/", Juan, "1"),
            "https://h/partidas.php?Jug=JUAN&Pas=" + MD5Texto("secreta") + "&Ver=1");
  TAnuncioSesion raro = Anuncio();
  raro.Nombre = "a&Pue=1 ñ+%";
  const std::string url = URLPublicarSesion("https://h/", Juan, raro);
  // Every character that could end the value or start a key is escaped: & as %26, = as %3D, + as
  // %2B, % as %25, the blank as %20 and ñ as its two UTF-8 bytes.
  EXPECT_NE(url.find("&Ses=a%26Pue%3D1%20%C3%B1%2B%25&"), std::string::npos) << url;
}

// Only the exact upper-case word on the first line counts, with blanks around it allowed; empty
// text means no contact, but text of blanks alone is unknown.
TEST(RespuestaSesiones, WordsAndLists) {
  const struct {
    const char* Texto;
    TRespuestaSesiones Sentido;
  } casos[] = {
      {"", TRespuestaSesiones::SinContacto},       {"OK", TRespuestaSesiones::Correcta},
      {" OK\r\n", TRespuestaSesiones::Correcta},   {"OK\nx\t1", TRespuestaSesiones::Correcta},
      {"ERR1", TRespuestaSesiones::Fallo},         {"ERR2\n", TRespuestaSesiones::Credenciales},
      {"ERR3", TRespuestaSesiones::Datos},         {"ok", TRespuestaSesiones::Desconocida},
      {"OKAY", TRespuestaSesiones::Desconocida},   {"<html>OK</html>", TRespuestaSesiones::Desconocida},
      {" \n ", TRespuestaSesiones::Desconocida},
  };
  for (const auto& c : casos) EXPECT_EQ(LeerRespuestaSesiones(c.Texto), c.Sentido) << c.Texto;
}

TEST(RespuestaSesiones, ListLinesThatDoNotReadAreSkipped) {
  std::vector<TSesionListada> lista;
  // Starts at 9 so that the expected 3 shows the count is set, not added to.
  size_t descartadas = 9;
  EXPECT_FALSE(LeerListaSesiones("ERR2", lista));
  EXPECT_FALSE(LeerListaSesiones("", lista));
  EXPECT_TRUE(LeerListaSesiones("OK\n", lista));
  EXPECT_TRUE(lista.empty());
  ASSERT_TRUE(LeerListaSesiones("OK\n"
                                "10.1.2.3\t6500\tla de juan\tPRADERA\t3\t2\t1\tJuan\n"
                                "10.1.2.4\t0\tpuerto cero\tX\t1\t1\t1\tAna\n"
                                "10.1.2.5\t6500\tnueve\tX\t1\t9\t1\tAna\n"
                                "10.1.2.6\t6500\tcorta\tX\t1\n"
                                "\n"
                                "::1\t7000\tbea\tCOLINAS\t12\t8\t1\tBea\r\n",
                                lista, &descartadas));
  // Port 0, nine players and a line of five fields are refused; Bea's eight players, an IPv6
  // address and a trailing \r all pass.
  EXPECT_EQ(descartadas, 3u) << "the empty line is no session, nor a wrong one";
  ASSERT_EQ(lista.size(), 2u);
  EXPECT_EQ(lista[0].Direccion, "10.1.2.3");
  EXPECT_EQ(lista[0].Puerto, 6500);
  EXPECT_EQ(lista[0].Nombre, "la de juan");
  EXPECT_EQ(lista[0].Fase, "PRADERA");
  EXPECT_EQ(lista[0].Nivel, 3);
  EXPECT_EQ(lista[0].Jugadores, 2);
  EXPECT_EQ(lista[0].Anfitrion, "Juan");
  EXPECT_EQ(lista[1].Direccion, "::1");
  EXPECT_EQ(lista[1].Anfitrion, "Bea");
}

class SesionesWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The pid and test name keep parallel runs and different tests from sharing a folder, and the
    // log is written there too.
    carpeta = std::filesystem::path(::testing::TempDir()) / ("sesiones_" + std::to_string(getpid()) + "_" + info->name());
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    VLMLog().EstablecerCarpeta(carpeta.string());
  }
  void TearDown() override { std::filesystem::remove_all(carpeta); }

  // Polls the announcement on a clock that moves Paso ms a call until its state changes.
  static void Esperar(TPublicacionSesion& P, const TAnuncioSesion& A, int64_t& Ahora, int64_t Paso = 0) {
    // Up to 2000 tries 5 ms apart, about ten seconds; with Paso 0 the clock stands still, so only
    // the worker's answer can change the state.
    for (int k = 0; k < 2000 && !P.Actualizar(A, Ahora += Paso); ++k) std::this_thread::sleep_for(5ms);
  }
  static std::string Pedir(TServicioSesiones& S) {
    while (S.Ocupado()) std::this_thread::sleep_for(5ms);
    return S.Respuesta();
  }

  std::filesystem::path carpeta;
};

TEST_F(SesionesWebTest, AServerIsListedWhileItRefreshesAndGoneWhenItWithdraws) {
  const TCertificadoPrueba certificado("DNS:localhost,IP:127.0.0.1");
  TServicioRecords servicio(carpeta.string(), certificado);
  ASSERT_TRUE(servicio.Listo());
  ASSERT_TRUE(servicio.CrearCuenta("JUAN", "secreta"));
  ASSERT_TRUE(servicio.CrearCuenta("ANA", "clave"));
  TClienteWeb cliente(servicio.Base(), TAjustesConexion{certificado.PEM()});
  TServicioSesionesCliente dialogo(cliente);
  const TCredencialesWeb ana{"ANA", MD5Texto("clave")};

  dialogo.EmpezarConexion(ana);
  EXPECT_EQ(LeerRespuestaSesiones(Pedir(dialogo)), TRespuestaSesiones::Correcta);
  dialogo.EmpezarConexion({"ANA", MD5Texto("mala")});
  EXPECT_EQ(LeerRespuestaSesiones(Pedir(dialogo)), TRespuestaSesiones::Credenciales);

  TAnuncioSesion a = Anuncio();
  int64_t ahora = 1000;
  {
    // Leaving this block destroys the publication, which withdraws the session; the empty sessions
    // table is checked once the client finishes below.
    TPublicacionSesion publicacion(cliente, Juan);
    publicacion.Publicar(a, ahora);
    EXPECT_EQ(publicacion.Estado(), TPublicacionSesion::TEstado::Pendiente);
    Esperar(publicacion, a, ahora);
    EXPECT_EQ(publicacion.Estado(), TPublicacionSesion::TEstado::Publicada);
    EXPECT_STREQ(publicacion.ClaveAviso(), "");

    std::vector<TSesionListada> lista;
    dialogo.EmpezarBusqueda(ana, "1");
    ASSERT_TRUE(LeerListaSesiones(Pedir(dialogo), lista));
    ASSERT_EQ(lista.size(), 1u);
    // The announcement carries no address, and the listing gives the loopback address the test
    // connects from.
    EXPECT_EQ(lista[0].Direccion, "127.0.0.1");
    EXPECT_EQ(lista[0].Puerto, 6501);
    EXPECT_EQ(lista[0].Jugadores, 2);

    // Ten seconds on: the announcement goes out again as it stands now.
    a.Jugadores = 4;
    // Moving the clock on by one refresh period sends the announcement again with its current
    // player count; the loop on the database waits for it to land.
    publicacion.Actualizar(a, ahora += MsRefrescoSesion);
    while (servicio.Consultar("SELECT jugadores FROM sesiones") != "4\n") std::this_thread::sleep_for(5ms);
    // A search for version 2 hides the session that was announced with version 1.
    dialogo.EmpezarBusqueda(ana, "2");
    ASSERT_TRUE(LeerListaSesiones(Pedir(dialogo), lista));
    EXPECT_TRUE(lista.empty()) << "another version's sessions are not offered";
  }
  // A record played in the session is kept as one.
  TRecord r;
  r.Fase = "PRADERA";
  r.VersionFase = "1";
  r.CRCFase = MD5Texto("stage");
  r.Nombre = "JUAN";
  r.ContrasenyaMD5 = MD5Texto("secreta");
  r.Pais = "es";
  r.Puntos = 900;
  r.Idioma = "english";
  r.Online = true;
  r.VersionOnline = a.Version;
  SubirRecord(cliente, r, nullptr);
  // The checks below expect both the withdrawal and this upload to be done once Finalizar returns.
  cliente.Finalizar(10000);
  EXPECT_EQ(servicio.Consultar("SELECT COUNT(*) FROM sesiones"), "0\n");
  // Online and VersionOnline are stored as 1 and as the session's version "1".
  EXPECT_EQ(servicio.Consultar("SELECT total, online, version_online FROM records"), "900|1|1\n");
}

TEST_F(SesionesWebTest, ARefusedOrUnreachableAnnouncementSaysWhichMessageToShow) {
  const TCertificadoPrueba certificado("DNS:localhost,IP:127.0.0.1");
  TServicioRecords servicio(carpeta.string(), certificado);
  ASSERT_TRUE(servicio.Listo());
  const TAnuncioSesion a = Anuncio();
  {
    TClienteWeb cliente(servicio.Base(), TAjustesConexion{certificado.PEM()});
    // This test's service has no JUAN account, so the announcement is refused.
    TPublicacionSesion publicacion(cliente, Juan);  // no such account
    int64_t ahora = 0;
    publicacion.Publicar(a, ahora);
    Esperar(publicacion, a, ahora);
    EXPECT_EQ(publicacion.Estado(), TPublicacionSesion::TEstado::Rechazada);
    EXPECT_STREQ(publicacion.ClaveAviso(), "m39");
    // A refused account is not tried again (each try would count towards its lock-out),
    // nor withdrawn.
    publicacion.Actualizar(a, ahora + MsRefrescoSesion);
    publicacion.Retirar();
    // Nothing is in flight after the refresh and the withdrawal, so neither of them sent a
    // request.
    EXPECT_EQ(cliente.Activas(), 0u);
  }
  // A port where nothing listens.
  TClienteWeb cliente("https://127.0.0.1:1/", TAjustesConexion{certificado.PEM()});
  TPublicacionSesion publicacion(cliente, Juan);
  int64_t ahora = 0;
  publicacion.Publicar(a, ahora);
  Esperar(publicacion, a, ahora);
  EXPECT_EQ(publicacion.Estado(), TPublicacionSesion::TEstado::SinContacto);
  EXPECT_STREQ(publicacion.ClaveAviso(), "m38");
  // It keeps trying on the refresh clock, and a withdrawal sends nothing to nowhere.
  publicacion.Actualizar(a, ahora + MsRefrescoSesion);
  // Unlike the refused case, the refresh sends a new attempt.
  EXPECT_EQ(cliente.Activas(), 1u);
  // Bounds the wait for that attempt so that the test ends.
  cliente.Finalizar(5000);
}

}  // namespace
