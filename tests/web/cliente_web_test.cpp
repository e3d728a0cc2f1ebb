/*
 * Tests TClienteWeb, the asynchronous web client. Lanzar starts a request and returns a shared
 * TPeticionWeb, Esperar waits for it while calling back into the caller's loop, and Finalizar
 * abandons whatever is left. Most tests use TServidorPrueba, a local server whose handler decides
 * the answer and which keeps the request lines it saw. The TLS cases use an httplib server or the
 * real records program, each with a certificate made by TCertificadoPrueba. Failures are checked
 * both as an empty answer and as lines in the log, whose folder each test sets afresh.
 */
#include "web/cliente_web.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tests/web/certificado_prueba.h"
#include "web/cuenta_web_cliente.h"
#include "engine/log.h"
#include "engine/md5.h"
#include "web/record.h"
#include "tests/web/servicio_records.h"
#include "tests/web/servidor_prueba.h"

namespace {

using namespace std::chrono_literals;
using Reloj = std::chrono::steady_clock;

// The log as written so far: its files in the test's folder, then what is still buffered.
bool LogContiene(const std::string& Texto) {
  std::string todo;
  // Every file in the log folder is read whole and the buffered lines are added after it, so a
  // line counts whether or not it has reached disk yet.
  for (const auto& f : std::filesystem::directory_iterator(VLMLog().Carpeta())) {
    std::ifstream in(f.path(), std::ios::binary);
    todo.append(std::istreambuf_iterator<char>(in), {});
  }
  for (const auto& l : VLMLog().Buffer()) todo += l + "\n";
  return todo.find(Texto) != std::string::npos;
}

// Sends GET Ruta below the server's base and waits for the answer.
std::string Pedir(TClienteWeb& Cliente, const std::string& Direccion, int32_t TimeOut = 2000) {
  auto p = Cliente.Lanzar(Direccion, TimeOut);
  // A callback that returns true keeps the wait going until the request ends; returning false
  // gives up, as AWaitCanBeGivenUpWithoutLosingTheRequest shows.
  Cliente.Esperar(*p, [] { return true; });
  return p->HTML();
}

// The password change as the options dialog makes it: start, poll, read the answer.
std::string CambiarContrasenya(TClienteWeb& Cliente, const std::string& Nombre, const std::string& Actual,
                               const std::string& Nueva) {
  TCuentaWebCliente cuenta(Cliente, nullptr);
  EXPECT_TRUE(cuenta.EmpezarCambioContrasenya(Nombre, MD5Texto(Actual), MD5Texto(Nueva), 5000));
  while (cuenta.Ocupado()) std::this_thread::sleep_for(5ms);
  // After polling every 5 ms until the account is no longer busy, the raw answer is turned into
  // the message key the dialog would show, such as m76 when nothing came back.
  return ClaveRespuestaCambio(cuenta.Respuesta());
}

class ClienteWebTest : public ::testing::Test {
 protected:
  // A log folder of its own for every test.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto carpeta = std::filesystem::path(::testing::TempDir()) /
                         ("web_log_" + std::to_string(getpid()) + "_" + info->name());
    // Removing and then recreating the folder leaves it empty, so LogContiene sees only this
    // test's lines.
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
    VLMLog().EstablecerCarpeta(carpeta.string());
  }
};

TEST_F(ClienteWebTest, SendsTheRequestLineAndHeadersTheServiceExpects) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) { c.Responder("OK"); });
  TClienteWeb cliente(s.Base(), {});
  TRecord r;
  r.Fase = "PRADERA";
  r.Nombre = "ANA MARIA#1";
  r.Puntos = 100;
  // These are the raw UTF-8 bytes of the ñ, which must reach the server percent-encoded as %C3%B1.
  r.Idioma = "espa\xC3\xB1ol";
  r.VersionFase = "a+b";
  auto p = cliente.Lanzar(URLRecord(cliente.URL(), r, "ABCDEF0123"), 2000);
  cliente.Esperar(*p, [] { return true; });
  EXPECT_EQ(p->HTML(), "OK");
  ASSERT_EQ(s.Lineas().size(), 1u);
  const std::string linea = s.Lineas()[0];
  // The '#' in the name is sent as '*' and the space as %20, as the request line shows.
  EXPECT_EQ(linea.rfind("GET /actualizarrecord.php?Fas=PRADERA&Jug=ANA%20MARIA*1&Pas=", 0), 0u) << linea;
  EXPECT_EQ(linea.substr(linea.size() - 9), " HTTP/1.1");
  // The keys in their order, each once.
  size_t desde = 0;
  // Each key is searched for after the previous match, so the loop proves order as well as
  // presence. Keys ending in '&' or a space pin the whole value, and "&trk=N " must come right
  // before " HTTP/1.1".
  for (const char* k : {"?Fas=", "&Jug=", "&Pas=", "&Rec=", "&ReF=", "&CRC=", "&CRF=", "&Lng=", "&Ver=7&", "&SVer=A&",
                        "&VFas=a%2Bb&", "&Vic=N&", "&Onl=N&", "&VOn=N&", "&Idm=espa%C3%B1ol&", "&idp=1&",
                        "&fdg=ABCDEF0123&", "&trk=N "}) {
    const size_t p = linea.find(k, desde);
    ASSERT_NE(p, std::string::npos) << k << " in " << linea;
    desde = p + 1;
  }
}

TEST_F(ClienteWebTest, HeadersOfEveryRequest) {
  std::string cabecera;
  TServidorPrueba s([&](const TServidorPrueba::TConexion& c) {
    cabecera = c.Cabecera;
    c.Responder("OK");
  });
  TClienteWeb cliente(s.Base(), {});
  EXPECT_EQ(Pedir(cliente, s.Base() + "x.php"), "OK");
  EXPECT_NE(cabecera.find("User-Agent: Mozilla/4.0 (compatible; Korvanta)\r\n"), std::string::npos) << cabecera;
  EXPECT_NE(cabecera.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos) << cabecera;
}

// Every failure gives an empty answer and the two log lines, with the password hidden.
TEST_F(ClienteWebTest, FailuresGiveAnEmptyAnswerAndAreLogged) {
  struct TCaso {
    const char* Nombre;
    TServidorPrueba::TManejador Manejador;
    std::string Mensaje;
  };
  const TCaso casos[] = {
      {"error status", [](const auto& c) { c.Responder("OK but failing", 500); }, "HTTP status 500"},
      {"not found", [](const auto& c) { c.Responder("OK", 404); }, "HTTP status 404"},
      {"garbage", [](const auto& c) { c.Escribir(std::string("\x00\xff\x13 garbage\r\n\r\n", 16)); }, "ERROR EErrorWeb : "},
      {"10 MB", [](const auto& c) { c.Responder(std::string(10 << 20, 'O')); }, "the answer is longer than 65536 bytes"},
      {"closed at once", [](const auto&) {}, "ERROR EErrorWeb : "},
      {"redirect elsewhere",
       [](const auto& c) { c.Responder("", 302, "Location: http://127.0.0.2:9/steal.php\r\n"); },
       "redirect to http://127.0.0.2:9/steal.php refused"},
  };
  for (const auto& caso : casos) {
    TServidorPrueba s(caso.Manejador);
    TClienteWeb cliente(s.Base(), {});
    const std::string url = URLCambioContrasenya(s.Base(), "ANA", MD5Texto("a"), MD5Texto("b"));
    EXPECT_EQ(Pedir(cliente, url), "") << caso.Nombre;
    EXPECT_TRUE(LogContiene(caso.Mensaje)) << caso.Nombre;
    // The URL is logged with the Pas and NPa values replaced by ***, and the next check proves the
    // digest of "a" appears nowhere in the log.
    EXPECT_TRUE(LogContiene("ERROR al acceder a la URL: " + s.Base() + "cambiarcontrasenya.php?Jug=ANA&Pas=***&NPa=***"))
        << caso.Nombre;
    EXPECT_FALSE(LogContiene(MD5Texto("a"))) << caso.Nombre;
  }
}

TEST_F(ClienteWebTest, ARedirectWithinTheServiceIsFollowed) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) {
    // A relative Location is resolved against the same server and followed, which is why a second
    // request line appears.
    if (c.LineaPeticion().find("/viejo.php") != std::string::npos)
      c.Responder("", 301, "Location: /nuevo.php?Jug=A\r\n");
    else
      c.Responder("OK");
  });
  TClienteWeb cliente(s.Base(), {});
  EXPECT_EQ(Pedir(cliente, s.Base() + "viejo.php"), "OK");
  ASSERT_EQ(s.Lineas().size(), 2u);
  EXPECT_EQ(s.Lineas()[1], "GET /nuevo.php?Jug=A HTTP/1.1");
}

TEST_F(ClienteWebTest, PlainHttpToAnotherComputerIsNeverSent) {
  // No server runs at this name: plain http to any host but this computer is refused, so the
  // answer is empty and the log says why.
  TClienteWeb cliente("http://records.example.org/", {});
  EXPECT_EQ(Pedir(cliente, "http://records.example.org/cambiarcontrasenya.php?Jug=A"), "");
  EXPECT_TRUE(LogContiene("plain http is only used with this computer"));
}

TEST_F(ClienteWebTest, ARunKeptToThisComputerAsksOnlyLoopbackServices) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) { c.Responder("OK"); });
  TAjustesConexion ajustes;
  // SoloEsteEquipo lets the loopback test server answer but refuses an https address anywhere
  // else.
  ajustes.SoloEsteEquipo = true;
  TClienteWeb cliente(s.Base(), ajustes);
  EXPECT_EQ(Pedir(cliente, s.Base() + "x.php"), "OK");
  EXPECT_EQ(Pedir(cliente, "https://records.example.org/x.php"), "");
  EXPECT_TRUE(LogContiene("this run only talks to a service on this computer"));
}

TEST_F(ClienteWebTest, UnreachableServiceAnswersNothingAndThePasswordChangeSaysNoContact) {
  int puerto;
  { TServidorPrueba cerrado([](const auto&) {}); puerto = cerrado.Puerto(); }
  TClienteWeb cliente("http://127.0.0.1:" + std::to_string(puerto) + "/", {});
  EXPECT_EQ(CambiarContrasenya(cliente, "ANA", "a", "b"), "m76");
}

TEST_F(ClienteWebTest, AServerThatNeverAnswersTimesOutWhileTheCallerKeepsRunning) {
  // Callar keeps the connection open without answering, so only the 300 ms timeout ends the
  // request.
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) { c.Callar(); });
  TClienteWeb cliente(s.Base(), {});
  int pasadas = 0;
  const auto inicio = Reloj::now();
  auto p = cliente.Lanzar(s.Base() + "x.php", 300);
  // Esperar still returns true, because the request did finish, with an empty answer. The callback
  // running more than 10 times shows the caller's loop kept going meanwhile.
  EXPECT_TRUE(cliente.Esperar(*p, [&] { return ++pasadas > 0; }));
  const auto duracion = Reloj::now() - inicio;
  EXPECT_EQ(p->HTML(), "");
  EXPECT_GT(pasadas, 10);  // the frame loop's events went on being processed
  EXPECT_GE(duracion, 300ms);
  EXPECT_LT(duracion, 3s);
  EXPECT_TRUE(LogContiene("no answer for 300 ms"));
}

TEST_F(ClienteWebTest, AWaitCanBeGivenUpWithoutLosingTheRequest) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) {
    std::this_thread::sleep_for(200ms);
    c.Responder("OK");
  });
  TClienteWeb cliente(s.Base(), {});
  auto p = cliente.Lanzar(s.Base() + "x.php", 2000);
  // The callback returns false on its first call, so Esperar gives up and returns false while the
  // request goes on. The second wait, with no callback, blocks until the server's delayed OK
  // arrives.
  EXPECT_FALSE(cliente.Esperar(*p, [] { return false; }));
  EXPECT_TRUE(cliente.Esperar(*p, nullptr));
  EXPECT_EQ(p->HTML(), "OK");
}

// Three requests answered in the reverse order of their arrival: each caller gets its own.
TEST_F(ClienteWebTest, OverlappingRequestsKeepTheirAnswersApart) {
  std::mutex lock;
  std::condition_variable cambio;
  int llegadas = 0, contestadas = 0;
  TServidorPrueba s([&](const TServidorPrueba::TConexion& c) {
    const std::string linea = c.LineaPeticion();
    std::unique_lock<std::mutex> l(lock);
    // Requests are numbered 1, 2 and 3 in their order of arrival.
    const int orden = ++llegadas;
    cambio.notify_all();
    // The last to arrive answers first.
    cambio.wait_for(l, 5s, [&] { return llegadas == 3 && contestadas == 3 - orden; });
    // The lock is released while answering so that the other handlers can wake and check whether
    // it is their turn.
    l.unlock();
    const size_t q = linea.find('?');
    // The answer echoes the query between '?' and the next space: "GET /x.php?b HTTP/1.1" gets
    // "answer to b".
    c.Responder("answer to " + linea.substr(q + 1, linea.find(' ', q) - q - 1));
    l.lock();
    ++contestadas;
    cambio.notify_all();
  });
  TClienteWeb cliente(s.Base(), {});
  std::vector<std::shared_ptr<TPeticionWeb>> peticiones;
  for (const char* n : {"a", "b", "c"}) {
    peticiones.push_back(cliente.Lanzar(s.Base() + "x.php?" + n, 5000));
    std::unique_lock<std::mutex> l(lock);
    // Waiting for each arrival before launching the next request fixes a, b and c as arrivals 1, 2
    // and 3.
    cambio.wait_for(l, 5s, [&] { return llegadas == static_cast<int>(peticiones.size()); });
  }
  // Each wait returns with its own request's answer, whatever finished before.
  for (int i : {0, 2, 1}) ASSERT_TRUE(cliente.Esperar(*peticiones[i], [] { return true; }));
  EXPECT_EQ(peticiones[0]->HTML(), "answer to a");
  EXPECT_EQ(peticiones[1]->HTML(), "answer to b");
  EXPECT_EQ(peticiones[2]->HTML(), "answer to c");
  // Activas returning to 0 shows that each finished request has left the client's count.
  EXPECT_EQ(cliente.Activas(), 0u);
}

TEST_F(ClienteWebTest, ClosingAbandonsSlowUploadsWithinAFewSeconds) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) { c.Callar(); });
  auto cliente = std::make_unique<TClienteWeb>(s.Base(), TAjustesConexion{});
  TRecord r;
  r.Nombre = "ANA";
  for (int i = 0; i < 3; ++i) SubirRecord(*cliente, r, nullptr);
  const auto p = cliente->Lanzar(s.Base() + "x.php", 60000);
  // Three uploads plus one request make the four active requests that Finalizar must abandon
  // against the silent server.
  EXPECT_EQ(cliente->Activas(), 4u);
  const auto inicio = Reloj::now();
  cliente->Finalizar(200);
  // The 3 s bound is far below the 60 s timeout of the last request, so that request was abandoned
  // rather than waited for.
  EXPECT_LT(Reloj::now() - inicio, 3s);
  EXPECT_EQ(cliente->Activas(), 0u);
  EXPECT_TRUE(p->Terminada());
  EXPECT_EQ(p->HTML(), "");
  EXPECT_TRUE(LogContiene("4 web request(s) abandoned at exit"));
  cliente.reset();  // the request outlives its client safely
  // p is a shared_ptr, so the request object stays valid after the client is reset and still
  // reports that it has finished.
  EXPECT_TRUE(p->Terminada());
}

TEST_F(ClienteWebTest, UploadsAreSentOnlyWhenTheProfileAllowsThem) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) { c.Responder("OK"); });
  TClienteWeb cliente(s.Base(), {});
  TRecord r;
  r.Nombre = "ANA";
  int avisos = 0;
  const auto avisar = [&] { ++avisos; };
  r.SubirOffline = false;
  r.Invulnerable = true;
  // With SubirOffline false and Invulnerable true, SubirRecord still returns true but starts no
  // request.
  EXPECT_TRUE(SubirRecord(cliente, r, avisar));
  EXPECT_EQ(cliente.Activas(), 0u);
  r.SubirOffline = true;
  r.Invulnerable = false;
  EXPECT_TRUE(SubirRecord(cliente, r, avisar));
  r.Invulnerable = true;
  EXPECT_TRUE(SubirRecord(cliente, r, avisar));
  cliente.Finalizar(5000);
  // Finalizar lets both uploads finish first; across the three calls the notify callback ran once.
  EXPECT_EQ(avisos, 1);
  const auto lineas = s.Lineas();
  ASSERT_EQ(lineas.size(), 2u);
  // Only the upload made with Invulnerable set carries trk=S, matching what the URLRecord tests
  // expect.
  const int conTrucos = std::count_if(lineas.begin(), lineas.end(),
                                      [](const std::string& l) { return l.find("&trk=S ") != std::string::npos; });
  EXPECT_EQ(conTrucos, 1);
}

// A records service of its own over HTTPS, with a certificate made for the test.
class ServicioTLS {
 public:
  // The SSL server takes the test certificate and its key, and answers OK to any password change.
  explicit ServicioTLS(const TCertificadoPrueba& C) : FServidor(C.Certificado, C.Clave) {
    FServidor.Get("/cambiarcontrasenya.php", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("OK", "text/html");
    });
    // Binding to any free loopback port before the listening thread starts means Base is correct
    // as soon as the constructor returns.
    FPuerto = FServidor.bind_to_any_port("127.0.0.1");
    FHilo = std::thread([this] { FServidor.listen_after_bind(); });
  }
  ~ServicioTLS() {
    // stop ends listen_after_bind, so the thread can be joined.
    FServidor.stop();
    FHilo.join();
  }
  // The host may be given as an IP address or as a name, to test which subjectAltName entry the
  // client matches.
  std::string Base(const std::string& Host = "127.0.0.1") const {
    return "https://" + Host + ":" + std::to_string(FPuerto) + "/";
  }

 private:
  httplib::SSLServer FServidor;
  int FPuerto = 0;
  std::thread FHilo;
};

TEST_F(ClienteWebTest, TlsIsVerifiedAndCAFileAddsTrust) {
  const TCertificadoPrueba propio("DNS:localhost,IP:127.0.0.1");
  const TCertificadoPrueba caducado("DNS:localhost,IP:127.0.0.1", -1);
  const TCertificadoPrueba otroNombre("DNS:records.example.org");
  struct TCaso {
    const char* Nombre;
    const TCertificadoPrueba& Servidor;
    std::string CAFile;
    std::string Host;
    const char* Esperado;
  };
  // Only a CAFile holding the server's own certificate earns trust. An empty CAFile, garbage, an
  // expired certificate, or a certificate whose names miss the host all fail as m76.
  const TCaso casos[] = {
      {"own certificate without CAFile", propio, "", "127.0.0.1", "m76"},
      {"own certificate in CAFile", propio, propio.PEM(), "127.0.0.1", "m78"},
      {"by name", propio, propio.PEM(), "localhost", "m78"},
      {"CAFile with two certificates", propio, otroNombre.PEM() + propio.PEM(), "127.0.0.1", "m78"},
      {"CAFile that is no certificate", propio, "garbage", "127.0.0.1", "m76"},
      {"expired", caducado, caducado.PEM(), "127.0.0.1", "m76"},
      {"certificate for another host", otroNombre, otroNombre.PEM(), "127.0.0.1", "m76"},
  };
  for (const auto& caso : casos) {
    ServicioTLS servicio(caso.Servidor);
    TAjustesConexion ajustes;
    // CertificadosCA holds PEM text, as PEM() produces it, not a path.
    ajustes.CertificadosCA = caso.CAFile;
    TClienteWeb cliente(servicio.Base(caso.Host), ajustes);
    EXPECT_EQ(CambiarContrasenya(cliente, "ANA", "a", "b"), caso.Esperado) << caso.Nombre;
  }
}

TEST_F(ClienteWebTest, APasswordChangeWaitsForItsOwnAnswerOnly) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) {
    // The first change is answered late, after the second.
    if (c.LineaPeticion().find("Jug=PRIMERA") != std::string::npos) std::this_thread::sleep_for(300ms);
    // The first change is answered ERR2 after 300 ms and the second OK at once. Respuesta shows
    // only the second change's OK, both before and after Finalizar has let the late ERR2 arrive.
    c.Responder(c.LineaPeticion().find("Jug=PRIMERA") != std::string::npos ? "ERR2" : "OK");
  });
  TClienteWeb cliente(s.Base(), {});
  TCuentaWebCliente cuenta(cliente, nullptr);
  EXPECT_EQ(URLCambioContrasenya("https://h/", "ANA MARIA", MD5Texto("a"), MD5Texto("b")),
            "https://h/cambiarcontrasenya.php?Jug=ANA%20MARIA&Pas=" + MD5Texto("a") + "&NPa=" + MD5Texto("b"));
  cuenta.EmpezarCambioContrasenya("PRIMERA", MD5Texto("a"), MD5Texto("b"), 5000);
  cuenta.EmpezarCambioContrasenya("SEGUNDA", MD5Texto("a"), MD5Texto("b"), 5000);
  while (cuenta.Ocupado()) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(cuenta.Respuesta(), "OK");
  cliente.Finalizar(2000);
  EXPECT_EQ(cuenta.Respuesta(), "OK");
}

// The real records service over HTTPS, its certificate trusted through CAFile.
TEST_F(ClienteWebTest, TheRecordsServiceAnswersThePasswordChangeAndStoresRecords) {
  const auto carpeta = std::filesystem::path(VLMLog().Carpeta());
  const TCertificadoPrueba certificado("DNS:localhost,IP:127.0.0.1");
  // Starts the real records program with the test certificate, keeping its database in this test's
  // log folder.
  TServicioRecords servicio(carpeta.string(), certificado);
  ASSERT_TRUE(servicio.Listo());
  ASSERT_TRUE(servicio.CrearCuenta("JUAN", "secreta"));
  TClienteWeb cliente(servicio.Base(), TAjustesConexion{certificado.PEM()});
  // A wrong current password comes back mapped to m79. The right one changes the password to
  // nueva, which the uploads below then use.
  EXPECT_EQ(CambiarContrasenya(cliente, "JUAN", "mala", "nueva"), "m79");
  EXPECT_EQ(CambiarContrasenya(cliente, "JUAN", "secreta", "nueva"), "m78");
  TRecord r;
  r.Fase = "PRADERA";
  r.VersionFase = "1";
  r.CRCFase = MD5Texto("stage");
  r.Nombre = "JUAN";
  r.ContrasenyaMD5 = MD5Texto("nueva");
  r.Pais = "es";
  r.Puntos = 12340;
  r.PuntosFase = 2500;
  r.Victoria = true;
  r.Idioma = "english";
  SubirRecord(cliente, r, nullptr);
  r.Fase = "COLINAS";
  r.Puntos = 13000;
  r.PuntosFase = 660;
  r.Victoria = false;
  SubirRecord(cliente, r, nullptr);
  // Finalizar waits up to 10 s for both uploads, so the database holds them before the query runs.
  cliente.Finalizar(10000);
  // ORDER BY total puts 12340 before 13000. victoria is stored as 1 or 0, and trampa is 0 because
  // Invulnerable was not set.
  EXPECT_EQ(servicio.Consultar("SELECT fase, total, puntos_fase, victoria, pais, idioma, trampa FROM records ORDER BY total"),
            "PRADERA|12340|2500|1|es|english|0\nCOLINAS|13000|660|0|es|english|0\n");
}

}  // namespace
