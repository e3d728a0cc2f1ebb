// Faults around the service: a locked or vanished database, a crash in the middle of a
// burst, slow and garbage clients, and the program's own start and stop.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "tests/records/entorno_records.h"
#include "tests/records/proceso_records.h"

namespace {

// Runs on both backends, each test with its own database.
class TFallos : public TRecordsTest {};

// Every upload names its own stage, F<thread>_<n>, so each OK maps to exactly one row; a client
// stops at its first failed request.
TEST_P(TFallos, KilledInTheMiddleOfABurstKeepsEveryAcknowledgedRecord) {
  CrearCuenta("JUAN", "secreta");
  TProcesoRecords Servicio;
  ASSERT_TRUE(Servicio.Lanzar({"--listen", "127.0.0.1:0", "--db", UrlBase, "--rate", "0"}));
  std::mutex Mutex;
  std::set<std::string> Confirmados;
  std::atomic<bool> Seguir{true};
  std::vector<std::thread> Clientes;
  for (int h = 0; h < 6; ++h) {
    Clientes.emplace_back([&, h] {
      httplib::Client C("127.0.0.1", Servicio.Puerto);
      C.set_read_timeout(5);
      for (int n = 0; Seguir; ++n) {
        TSubida S;
        S.Fas = "F" + std::to_string(h) + "_" + std::to_string(n);
        auto R = C.Get(S.Ruta());
        if (!R) break;
        if (R->body == "OK") {
          std::lock_guard Cerrojo(Mutex);
          Confirmados.insert(S.Fas);
        }
      }
    });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  // SIGKILL gives the process no chance to finish pending work.
  kill(Servicio.Pid, SIGKILL);
  Servicio.Esperar();
  Seguir = false;
  for (auto& H : Clientes) H.join();
  // Too few acknowledgements would make the check meaningless.
  ASSERT_GT(Confirmados.size(), 20u);

  // A fresh start over the same data: every acknowledged record is there.
  Arrancar();
  for (const std::string& Fase : Confirmados)
    ASSERT_EQ(Valor("SELECT COUNT(*) FROM records WHERE fase = '" + Fase + "'"), "1") << Fase;
  EXPECT_EQ(Get(TSubida().Ruta()), "OK");
}

TEST_P(TFallos, StopsCleanlyOnSigterm) {
  TProcesoRecords Servicio;
  ASSERT_TRUE(Servicio.Lanzar({"--listen", "127.0.0.1:0", "--db", UrlBase}));
  kill(Servicio.Pid, SIGTERM);
  const int Estado = Servicio.Esperar();
  // SIGTERM must end the process normally with status 0.
  EXPECT_TRUE(WIFEXITED(Estado) && WEXITSTATUS(Estado) == 0) << Estado;
}

TEST_P(TFallos, SlowAndGarbageClientsDoNotStallOthers) {
  CrearCuenta("JUAN", "secreta");
  TConfiguracion Config;
  Config.PeticionesPorSegundo = 0;
  Arrancar(Config);
  std::vector<int> Zocalos;
  for (int k = 0; k < 150; ++k) {
    const int Z = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in Dir{};
    Dir.sin_family = AF_INET;
    Dir.sin_port = htons(static_cast<uint16_t>(Puerto));
    Dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(Z, reinterpret_cast<sockaddr*>(&Dir), sizeof Dir), 0);
    // Odd connections leave a header unfinished; even ones send binary garbage.
    const std::string Basura = k % 2 ? "GET /jugadores.php HTTP/1.1\r\nHost: x\r\nX-Lento: " : "\x16\x03\x01\xff\xff garbage";
    (void)!write(Z, Basura.data(), Basura.size());
    Zocalos.push_back(Z);
  }
  const auto Inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(Get(TSubida().Ruta()), "OK");
  // A normal upload must still be answered within 3 s while all 150 connections stay open.
  EXPECT_LT(std::chrono::steady_clock::now() - Inicio, std::chrono::seconds(3));
  for (int Z : Zocalos) close(Z);
}

TEST_P(TFallos, DatabaseThatFailsAnswersErr1AndRecovers) {
  CrearCuenta("JUAN", "secreta");
  Arrancar();
  TSubida S;
  if (GetParam() == "sqlite") {
    // Another process holds the write lock past the busy time-out.
    sqlite3* Otro = nullptr;
    ASSERT_EQ(sqlite3_open(UrlBase.c_str(), &Otro), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(Otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The upload must fail with ERR1 while the lock is held.
    EXPECT_EQ(Get(S.Ruta()), "ERR1");
    sqlite3_exec(Otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(Otro);
  } else {
    // The server drops every connection of the service, as a restart would.
    Valor("SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE pid <> pg_backend_pid() AND "
          "application_name = '" + Esquema + "'");
  }
  std::string Palabra;
  // Up to eight tries, stopping at the first OK; ERR1 is accepted while the database recovers.
  for (int k = 0; k < 8 && Palabra != "OK"; ++k) {
    Palabra = Get(S.Ruta());
    EXPECT_TRUE(Palabra == "OK" || Palabra == "ERR1") << Palabra;
  }
  EXPECT_EQ(Palabra, "OK");
  // Exactly one record: attempts answered ERR1 stored nothing.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM records"), "1");
  int Estado = 0;
  Get("/jugadores.php?publi=n", &Estado);
  // Reads recover too: the player list answers 200.
  EXPECT_EQ(Estado, 200);
}

INSTANCIAR_BACKENDS(TFallos);

}  // namespace
