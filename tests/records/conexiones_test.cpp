// Hostile connections: a request with endless headers, and clients that open many
// connections and trickle their requests so slowly that they never end.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/records/entorno_records.h"
#include "tests/records/proceso_records.h"

namespace {

using Reloj = std::chrono::steady_clock;

class TConexiones : public TRecordsTest {
 protected:
  // One upload from another client address, on a connection of its own; its answer and
  // how long it took, or "<no answer>" when none came within Plazo.
  std::string SubirDesde(const char* Origen, std::chrono::milliseconds Plazo, double& Ms) {
    const auto T0 = Reloj::now();
    const int Z = ConectarCrudo(Puerto, Origen);
    if (Z < 0) return "<no connection>";
    const std::string Peticion = "GET " + TSubida().Ruta() + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    (void)!send(Z, Peticion.data(), Peticion.size(), MSG_NOSIGNAL);
    const std::string Respuesta = LeerHastaCierre(Z, Plazo);
    close(Z);
    Ms = std::chrono::duration<double, std::milli>(Reloj::now() - T0).count();
    return Respuesta.empty() ? "<no answer>" : CuerpoRespuesta(Respuesta);
  }
};

long MemoriaResidente() {
  std::ifstream F("/proc/self/statm");
  long Total = 0, Residente = 0;
  F >> Total >> Residente;
  return Residente * sysconf(_SC_PAGESIZE);
}

TEST_P(TConexiones, HeaderCapsAnswerBeforeTheRequestIsRead) {
  Arrancar();
  auto Pedir = [&](const std::string& Peticion) {
    const int Z = ConectarCrudo(Puerto);
    (void)!send(Z, Peticion.data(), Peticion.size(), MSG_NOSIGNAL);
    const std::string Respuesta = LeerHastaCierre(Z, std::chrono::seconds(10));
    close(Z);
    return Respuesta.substr(0, Respuesta.find("\r\n"));
  };
  auto Cabeceras = [](int Lineas, size_t Largo) {
    std::string T;
    for (int k = 0; k < Lineas; ++k) T += "X-Relleno-" + std::to_string(k) + ": " + std::string(Largo, 'a') + "\r\n";
    return T;
  };
  const std::string Inicio = "GET /jugadores.php?publi=n HTTP/1.1\r\nConnection: close\r\n";
  const struct {
    const char* Que;
    std::string Peticion;
    const char* Estado;
  } Casos[] = {
      {"99 short header lines", Inicio + Cabeceras(98, 8) + "\r\n", "HTTP/1.1 200 OK"},
      {"101 short header lines", Inicio + Cabeceras(100, 8) + "\r\n", "HTTP/1.1 431 Request Header Fields Too Large"},
      {"17 KiB of headers in five lines", Inicio + Cabeceras(5, 3500) + "\r\n",
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"a 9 KB request line", "GET /jugadores.php?publi=" + std::string(9000, 'n') + " HTTP/1.1\r\n\r\n",
       "HTTP/1.1 414 URI Too Long"},
      {"two body lengths", "POST /registro.php HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabc",
       "HTTP/1.1 400 Bad Request"},
      {"a body above 8 KiB announced", "POST /registro.php HTTP/1.1\r\nContent-Length: 9000\r\n\r\n",
       "HTTP/1.1 413 Payload Too Large"},
  };
  for (const auto& C : Casos) EXPECT_EQ(Pedir(C.Peticion), C.Estado) << C.Que;
}

// 20,000 header lines of 4 KB (80 MB) on one request: answered 431 after the first 16 KiB,
// and the service's memory does not grow by what was sent.
TEST_P(TConexiones, HeaderFloodIsCutShort) {
  Arrancar();
  const long Antes = MemoriaResidente();
  const int Z = ConectarCrudo(Puerto);
  ASSERT_GE(Z, 0);
  std::atomic<bool> Basta{false};
  std::thread Inundar([&] {
    std::string Linea = "GET /jugadores.php?publi=n HTTP/1.1\r\n";
    (void)!send(Z, Linea.data(), Linea.size(), MSG_NOSIGNAL);
    Linea = "X-Relleno: " + std::string(4000, 'a') + "\r\n";
    for (int k = 0; k < 20000 && !Basta; ++k)
      if (send(Z, Linea.data(), Linea.size(), MSG_NOSIGNAL) < 0) break;
  });
  std::string Respuesta;
  const auto Fin = Reloj::now() + std::chrono::seconds(30);
  while (Respuesta.find("\r\n\r\n") == std::string::npos && Reloj::now() < Fin) {
    pollfd P{Z, POLLIN, 0};
    if (poll(&P, 1, 200) <= 0) continue;
    char Trozo[4096];
    const ssize_t N = recv(Z, Trozo, sizeof Trozo, 0);
    if (N <= 0) break;
    Respuesta.append(Trozo, static_cast<size_t>(N));
  }
  Basta = true;
  shutdown(Z, SHUT_RDWR);
  Inundar.join();
  close(Z);
  EXPECT_EQ(Respuesta.rfind("HTTP/1.1 431", 0), 0u) << Respuesta.substr(0, 80);
  EXPECT_LT(MemoriaResidente() - Antes, 24L << 20);
  int Estado = 0;
  Get("/jugadores.php?publi=n", &Estado);
  EXPECT_EQ(Estado, 200);
}

// 600 connections from one address, each trickling a header line a second and never
// ending its request: a client at another address is answered all along, and the slow
// connections are all closed once their time to send a request is up.
TEST_P(TConexiones, SlowClientsFromOneAddressDoNotStallOthers) {
  CrearCuenta("JUAN", "secreta");
  Arrancar();
  std::vector<int> Lentas;
  for (int k = 0; k < 600; ++k) {
    const int Z = ConectarCrudo(Puerto);
    if (Z < 0) break;
    const std::string Inicio = "GET /jugadores.php?publi=n HTTP/1.1\r\nHost: x\r\n";
    (void)!send(Z, Inicio.data(), Inicio.size(), MSG_NOSIGNAL);
    Lentas.push_back(Z);
  }
  ASSERT_GT(Lentas.size(), 300u);
  std::atomic<bool> Basta{false};
  std::thread Goteo([&] {
    for (int Segundo = 0; Segundo < 8 && !Basta; ++Segundo) {
      for (int Z : Lentas) (void)!send(Z, "X-a: b\r\n", 8, MSG_NOSIGNAL | MSG_DONTWAIT);
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
  double Peor = 0;
  for (int k = 0; k < 20; ++k) {
    double Ms = 0;
    EXPECT_EQ(SubirDesde("127.0.0.2", std::chrono::seconds(3), Ms), "OK") << "upload " << k;
    Peor = std::max(Peor, Ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  // Every slow connection is closed by the service by now (within its waiting time).
  std::this_thread::sleep_for(std::chrono::seconds(6));
  size_t Abiertas = 0;
  for (int Z : Lentas) {
    char Byte;
    const ssize_t N = recv(Z, &Byte, 1, MSG_DONTWAIT);
    if (N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) ++Abiertas;
  }
  Basta = true;
  Goteo.join();
  for (int Z : Lentas) close(Z);
  EXPECT_EQ(Abiertas, 0u);
  RecordProperty("peor_subida_ms", std::to_string(Peor));
}

// The same attack from an independent tool (slowhttptest, slow headers): the service
// keeps answering another address throughout.
TEST_P(TConexiones, SlowHttpTestDoesNotTakeTheServiceDown) {
  if (access("/usr/bin/slowhttptest", X_OK) != 0) GTEST_SKIP() << "slowhttptest is not installed (scripts/setup installs it)";
  CrearCuenta("JUAN", "secreta");
  Arrancar();
  TAtaqueLento Ataque;
  ASSERT_TRUE(Ataque.Lanzar("http://127.0.0.1:" + std::to_string(Puerto) + "/jugadores.php?publi=n", 500, 1, 10));
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the tool's connections are open
  int SinRespuesta = 0;
  for (int k = 0; k < 20; ++k) {
    double Ms = 0;
    if (SubirDesde("127.0.0.3", std::chrono::seconds(3), Ms) != "OK") ++SinRespuesta;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  Ataque.Terminar();
  EXPECT_EQ(SinRespuesta, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, TConexiones, testing::Values("sqlite"),
                         [](const testing::TestParamInfo<std::string>& I) { return I.param; });

}  // namespace
