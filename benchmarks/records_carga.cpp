// Load on the records service: concurrent clients upload records over loopback to the
// real program, on SQLite and (when TARVELLA_RECORDS_PG names a server) on PostgreSQL.
// Reports uploads per second and latency percentiles. Bounded in count and time.
// Usage: records_carga [CLIENTS] [SECONDS] [MAX_UPLOADS]
#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

#include "records/base_datos.h"
#include "engine/md5.h"
#include "tests/records/proceso_records.h"
#include "records/servidor_records.h"

namespace {

using Reloj = std::chrono::steady_clock;

// Builds the URL of client Cliente's N-th upload. For client 3 and N 41: Jug "C3", Fas "F1", Rec
// "1041", ReF "41". Pas is the MD5 of "claveC3", the same password Medir gives account C3, and CRC
// is the MD5 of Rec, Fas, Jug and ReF joined in that order.
std::string Subida(int Cliente, long long N) {
  const std::string Jug = "C" + std::to_string(Cliente), Fas = "F" + std::to_string(N % 40);
  const std::string Rec = std::to_string(1000 + N), ReF = std::to_string(N % 1000);
  return "/actualizarrecord.php?Fas=" + Fas + "&Jug=" + Jug + "&Pas=" + MD5Texto("clave" + Jug) + "&Rec=" + Rec +
         "&ReF=" + ReF + "&CRC=" + MD5Texto(Rec + Fas + Jug + ReF) +
         "&CRF=0123456789abcdef0123456789abcdef&Lng=es&Ver=7&SVer=A&VFas=1&Vic=S&Onl=N&VOn=N&Idm=espanol&idp=1"
         "&fdg=0A1B2C3D4E&trk=N";
}

// Creates one account per client, starts the service, warms each client up, then lets every client
// draw upload numbers from one shared counter until Maximo or the deadline. Prints one summary
// line.
void Medir(const std::string& Nombre, const std::string& Db, int Clientes, int Segundos, long long Maximo) {
  for (int c = 0; c < Clientes; ++c) {
    TConfiguracion Config;
    Config.BaseDatos = Db;
    std::istringstream Clave("claveC" + std::to_string(c) + "\n");
    std::ostringstream Salida;
    // Stops this measurement before any service is started if an account cannot be created.
    if (GuardarCuentaAdmin(Config, "C" + std::to_string(c), Clave, Salida) != 0) {
      std::printf("%s: cannot create the accounts: %s", Nombre.c_str(), Salida.str().c_str());
      return;
    }
  }
  TProcesoRecords S;
  // Port 0 lets the system pick a free port, which the clients then read from S.Puerto.
  if (!S.Lanzar({"--listen", "127.0.0.1:0", "--db", Db, "--rate", "0", "--db-connections", "8"}, true)) {
    std::printf("%s: the service did not start\n", Nombre.c_str());
    return;
  }
  // Each upload number goes to exactly one thread, so all clients together send at most Maximo
  // measured uploads.
  std::atomic<long long> Siguiente{0}, Errores{0};
  // Each thread writes only its own vector, so no lock is needed. They are merged after the join.
  std::vector<std::vector<double>> Latencias(static_cast<size_t>(Clientes));
  std::atomic<bool> Medir{false};
  // Written by this thread before Medir becomes true. Threads read Fin only after seeing that
  // flag.
  Reloj::time_point Inicio, Fin;
  std::vector<std::thread> Hilos;
  std::atomic<int> Listos{0};
  for (int c = 0; c < Clientes; ++c) {
    Hilos.emplace_back([&, c] {
      httplib::Client Cliente("127.0.0.1", S.Puerto);
      Cliente.set_keep_alive(true);
      Cliente.set_tcp_nodelay(true);
      Cliente.set_read_timeout(10);
      // Warm-up: the first upload of an account pays for its password check.
      if (auto R = Cliente.Get(Subida(c, 0)); !R || R->body != "OK") ++Errores;
      ++Listos;
      while (!Medir) std::this_thread::yield();
      auto& Mias = Latencias[static_cast<size_t>(c)];
      for (;;) {
        const long long N = Siguiente++;
        if (N >= Maximo || Reloj::now() >= Fin) break;
        const auto T0 = Reloj::now();
        auto R = Cliente.Get(Subida(c, N));
        Mias.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - T0).count());
        if (!R || R->body != "OK") ++Errores;
      }
    });
  }
  while (Listos < Clientes) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  Inicio = Reloj::now();
  Fin = Inicio + std::chrono::seconds(Segundos);
  Medir = true;
  for (auto& H : Hilos) H.join();
  // Also counts the requests still running when Fin passes.
  const double Duracion = std::chrono::duration<double>(Reloj::now() - Inicio).count();
  std::vector<double> Todas;
  for (auto& L : Latencias) Todas.insert(Todas.end(), L.begin(), L.end());
  std::sort(Todas.begin(), Todas.end());
  // Takes the truncated index P * (n - 1) of the sorted latencies. With 1000 samples, p99 is index
  // 989.
  auto Percentil = [&](double P) { return Todas.empty() ? 0.0 : Todas[static_cast<size_t>(P * (Todas.size() - 1))]; };
  std::printf("%-10s %3d clients  %7zu uploads in %5.2f s  %8.0f uploads/s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  "
              "errors %lld\n",
              Nombre.c_str(), Clientes, Todas.size(), Duracion, Todas.size() / Duracion, Percentil(0.5), Percentil(0.99),
              Todas.empty() ? 0.0 : Todas.back(), Errores.load());
  std::fflush(stdout);
}

}  // namespace

int main(int Argc, char** Argv) {
  // A missing or non-numeric argument reads as 0 and is raised to the minimum. "abc 100" gives 1
  // client and 60 seconds.
  const int Clientes = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 50;
  const int Segundos = Argc > 2 ? std::clamp(std::atoi(Argv[2]), 1, 60) : 5;
  const long long Maximo = Argc > 3 ? std::max(1, std::atoi(Argv[3])) : 50000;
  // A write to a closed socket then fails with an error instead of ending the process.
  signal(SIGPIPE, SIG_IGN);

  char Plantilla[] = "/tmp/records-carga-XXXXXX";
  // mkdtemp replaces the Xs in place, so each run gets its own folder.
  if (!mkdtemp(Plantilla)) return 1;
  Medir("SQLite", std::string(Plantilla) + "/records.sqlite", Clientes, Segundos, Maximo);
  if (const char* Pg = std::getenv("TARVELLA_RECORDS_PG"); Pg && *Pg) {
    std::string Motivo;
    // Empties the server so that it starts bare, as the new SQLite file does. Medir still runs if
    // the database cannot be opened here.
    if (auto Base = AbrirBaseDatos(Pg, 1, Motivo)) Base->Ejecutar("DROP TABLE IF EXISTS records, cuentas, esquema", {});
    Medir("PostgreSQL", Pg, Clientes, Segundos, Maximo);
  } else {
    std::printf("PostgreSQL skipped: TARVELLA_RECORDS_PG is not set\n");
  }
  std::filesystem::remove_all(Plantilla);
  return 0;
}
