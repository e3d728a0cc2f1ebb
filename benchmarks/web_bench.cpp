// The web client on loopback: what one record upload costs the game and the machine.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <filesystem>
#include <thread>

#include "tests/web/certificado_prueba.h"
#include "web/cliente_web.h"
#include "engine/log.h"
#include "engine/md5.h"
#include "web/record.h"
#include "web/url_web.h"

namespace {

TRecord Ejemplo() {
  TRecord r;
  r.Fase = "PRADERA";
  r.VersionFase = "1";
  r.CRCFase = MD5Texto("stage");
  r.Nombre = "ANA MARIA";
  r.ContrasenyaMD5 = MD5Texto("secreta");
  r.Pais = "es";
  r.Puntos = 123450;
  r.PuntosFase = 2500;
  r.Idioma = "espa\xC3\xB1ol";
  return r;
}

// Building the request: the CRC digest, the 18 keys and the wire encoding.
void BM_URLRecord(benchmark::State& State) {
  const TRecord r = Ejemplo();
  for (auto _ : State) benchmark::DoNotOptimize(URLRecord("https://records.example.org/", r, "0123456789"));
}
BENCHMARK(BM_URLRecord);

// A loopback server answering "OK" at Ruta, over plain http or TLS with its own certificate.
struct TServidorBanco {
  TServidorBanco(bool TLS, const std::string& Ruta) {
    VLMLog().EstablecerCarpeta(std::filesystem::temp_directory_path().string());  // failures are logged
    if (TLS)
      Servidor = std::make_unique<httplib::SSLServer>(Certificado.Certificado, Certificado.Clave);
    else
      Servidor = std::make_unique<httplib::Server>();
    Servidor->Get(Ruta, [](const httplib::Request&, httplib::Response& r) { r.set_content("OK", "text/html"); });
    Servidor->set_tcp_nodelay(true);
    const int puerto = Servidor->bind_to_any_port("127.0.0.1");
    Hilo = std::thread([this] { Servidor->listen_after_bind(); });
    Base = std::string(TLS ? "https" : "http") + "://127.0.0.1:" + std::to_string(puerto) + "/";
  }
  ~TServidorBanco() {
    Servidor->stop();
    Hilo.join();
  }
  TCertificadoPrueba Certificado{"DNS:localhost,IP:127.0.0.1"};
  std::unique_ptr<httplib::Server> Servidor;
  std::thread Hilo;
  std::string Base;
};

// What SubirRecord costs the frame it is called in: building the URL and starting the worker.
template <bool TLS>
void BM_Subida(benchmark::State& State) {
  TServidorBanco s(TLS, "/actualizarrecord.php");
  TClienteWeb cliente(s.Base, TAjustesConexion{s.Certificado.PEM()});
  const TRecord r = Ejemplo();
  for (auto _ : State) {
    SubirRecord(cliente, r, nullptr);
    State.PauseTiming();
    cliente.Finalizar(10000);  // each upload's whole round trip, outside the measured part
    State.ResumeTiming();
  }
}
BENCHMARK_TEMPLATE(BM_Subida, false)->Name("BM_SubirRecord_http")->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);
BENCHMARK_TEMPLATE(BM_Subida, true)->Name("BM_SubirRecord_https")->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

// A whole round trip, answer included, as the password change waits for it. Over TLS
// most of it is the test server's own (cpp-httplib); each request also loads the
// system's certificate store.
template <bool TLS>
void BM_IdaYVuelta(benchmark::State& State) {
  TServidorBanco s(TLS, "/x.php");
  TClienteWeb cliente(s.Base, TAjustesConexion{s.Certificado.PEM()});
  for (auto _ : State) {
    auto p = cliente.Lanzar(s.Base + "x.php", 5000);
    cliente.Esperar(*p, nullptr);
    if (p->HTML() != "OK") State.SkipWithError("no answer");
  }
}
BENCHMARK_TEMPLATE(BM_IdaYVuelta, false)->Name("BM_RoundTrip_http")->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);
BENCHMARK_TEMPLATE(BM_IdaYVuelta, true)->Name("BM_RoundTrip_https")->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
