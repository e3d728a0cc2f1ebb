// Load on the records service: concurrent clients upload records over loopback to the
// real program, on SQLite and (when TARVELLA_RECORDS_PG names a server) on PostgreSQL.
// Reports uploads per second, latency percentiles and, on SQLite, the size of the
// write-ahead log at the end. Then a slow-client attack (slowhttptest, slow headers, from
// 127.0.0.1) runs beside one honest client at another loopback address, whose latencies
// are reported. With TARVELLA_RECORDS_BEFORE naming another build of the program, the
// same measurements run on it first, labelled "before". Bounded in count and time.
// Usage: records_carga [CLIENTS] [SECONDS] [MAX_UPLOADS] [ATTACK_SECONDS]
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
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
#include "tests/records/cliente_crudo.h"
#include "tests/records/proceso_records.h"
#include "records/servidor_records.h"

namespace {

using Reloj = std::chrono::steady_clock;

std::string Subida(int Cliente, long long N) {
  const std::string Jug = "C" + std::to_string(Cliente), Fas = "F" + std::to_string(N % 40);
  const std::string Rec = std::to_string(1000 + N), ReF = std::to_string(N % 1000);
  return "/actualizarrecord.php?Fas=" + Fas + "&Jug=" + Jug + "&Pas=" + MD5Texto("clave" + Jug) + "&Rec=" + Rec +
         "&ReF=" + ReF + "&CRC=" + MD5Texto(Rec + Fas + Jug + ReF) +
         "&CRF=0123456789abcdef0123456789abcdef&Lng=es&Ver=7&SVer=A&VFas=1&Vic=S&Onl=N&VOn=N&Idm=espanol&idp=1"
         "&fdg=0A1B2C3D4E&trk=N";
}

double Percentil(const std::vector<double>& Ordenadas, double P) {
  return Ordenadas.empty() ? 0.0 : Ordenadas[static_cast<size_t>(P * static_cast<double>(Ordenadas.size() - 1))];
}

bool CrearCuentas(const std::string& Nombre, const std::string& Db, int Clientes) {
  for (int c = 0; c < Clientes; ++c) {
    TConfiguracion Config;
    Config.BaseDatos = Db;
    std::istringstream Clave("claveC" + std::to_string(c) + "\n");
    std::ostringstream Salida;
    if (GuardarCuentaAdmin(Config, "C" + std::to_string(c), Clave, Salida) != 0) {
      std::printf("%s: cannot create the accounts: %s", Nombre.c_str(), Salida.str().c_str());
      return false;
    }
  }
  return true;
}

std::string TamanyoLog(const std::string& Db) {
  std::error_code E;
  const auto Bytes = std::filesystem::file_size(Db + "-wal", E);
  char Texto[32];
  std::snprintf(Texto, sizeof Texto, "%.1f MB", E ? 0.0 : static_cast<double>(Bytes) / 1e6);
  return Texto;
}

void Medir(const std::string& Nombre, const std::string& Programa, const std::string& Db, bool Sqlite, int Clientes,
           int Segundos, long long Maximo) {
  if (!CrearCuentas(Nombre, Db, Clientes)) return;
  TProcesoRecords S;
  if (!S.Lanzar({"--listen", "127.0.0.1:0", "--db", Db, "--rate", "0", "--db-connections", "8"}, true, Programa)) {
    std::printf("%s: the service did not start\n", Nombre.c_str());
    return;
  }
  std::atomic<long long> Siguiente{0}, Errores{0};
  std::vector<std::vector<double>> Latencias(static_cast<size_t>(Clientes));
  std::atomic<bool> Medir{false};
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
  const double Duracion = std::chrono::duration<double>(Reloj::now() - Inicio).count();
  std::vector<double> Todas;
  for (auto& L : Latencias) Todas.insert(Todas.end(), L.begin(), L.end());
  std::sort(Todas.begin(), Todas.end());
  std::printf("%-17s %3d clients  %7zu uploads in %5.2f s  %8.0f uploads/s  p50 %6.2f ms  p99 %6.2f ms  max %7.2f ms  "
              "errors %lld  WAL at the end %s\n",
              Nombre.c_str(), Clientes, Todas.size(), Duracion, static_cast<double>(Todas.size()) / Duracion,
              Percentil(Todas, 0.5), Percentil(Todas, 0.99), Todas.empty() ? 0.0 : Todas.back(), Errores.load(),
              Sqlite ? TamanyoLog(Db).c_str() : "-");
  std::fflush(stdout);
}

// slowhttptest (slow headers) from 127.0.0.1 for Segundos, while one honest client at
// 127.0.0.2 uploads one record after another, each on a new connection.
void Atacar(const std::string& Nombre, const std::string& Programa, const std::string& Db, int Segundos) {
  if (!CrearCuentas(Nombre, Db, 1)) return;
  TProcesoRecords S;
  if (!S.Lanzar({"--listen", "127.0.0.1:0", "--db", Db, "--rate", "0"}, true, Programa)) {
    std::printf("%s: the service did not start\n", Nombre.c_str());
    return;
  }
  TAtaqueLento Ataque;
  if (!Ataque.Lanzar("http://127.0.0.1:" + std::to_string(S.Puerto) + "/jugadores.php?publi=n", 600, 2, Segundos)) {
    std::printf("%s: slowhttptest is not installed or did not start (scripts/setup installs it)\n", Nombre.c_str());
    return;
  }
  std::this_thread::sleep_for(std::chrono::seconds(4));  // the tool's 600 connections are open
  std::vector<double> Latencias;
  int Intentos = 0, SinRespuesta = 0;
  const auto Fin = Reloj::now() + std::chrono::seconds(std::max(1, Segundos - 6));
  while (Reloj::now() < Fin) {
    ++Intentos;
    const auto T0 = Reloj::now();
    const int Z = ConectarCrudo(S.Puerto, "127.0.0.2");
    const std::string Peticion = "GET " + Subida(0, Intentos) + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    std::string Respuesta;
    if (Z >= 0) {
      (void)!send(Z, Peticion.data(), Peticion.size(), MSG_NOSIGNAL);
      Respuesta = LeerHastaCierre(Z, std::chrono::seconds(5));
      close(Z);
    }
    if (CuerpoRespuesta(Respuesta) != "OK") {
      ++SinRespuesta;
    } else {
      Latencias.push_back(std::chrono::duration<double, std::milli>(Reloj::now() - T0).count());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  Ataque.Terminar();
  std::sort(Latencias.begin(), Latencias.end());
  std::printf("%-17s slow-client attack (600 connections, %d s): honest client %3d uploads, %3d unanswered within 5 s, "
              "p50 %7.2f ms  p99 %7.2f ms of the answered\n",
              Nombre.c_str(), Segundos, Intentos, SinRespuesta, Percentil(Latencias, 0.5), Percentil(Latencias, 0.99));
  std::fflush(stdout);
}

}  // namespace

int main(int Argc, char** Argv) {
  const int Clientes = Argc > 1 ? std::max(1, std::atoi(Argv[1])) : 50;
  const int Segundos = Argc > 2 ? std::clamp(std::atoi(Argv[2]), 1, 60) : 5;
  const long long Maximo = Argc > 3 ? std::max(1, std::atoi(Argv[3])) : 50000;
  const int SegundosAtaque = Argc > 4 ? std::clamp(std::atoi(Argv[4]), 8, 60) : 30;
  signal(SIGPIPE, SIG_IGN);

  std::vector<std::pair<std::string, std::string>> Programas;  // label, program ("": this build)
  if (const char* Antes = std::getenv("TARVELLA_RECORDS_BEFORE"); Antes && *Antes) Programas.emplace_back("before ", Antes);
  Programas.emplace_back("", "");
  const char* Pg = std::getenv("TARVELLA_RECORDS_PG");
  for (const auto& [Etiqueta, Programa] : Programas) {
    char Plantilla[] = "/tmp/records-carga-XXXXXX";
    if (!mkdtemp(Plantilla)) return 1;
    Medir(Etiqueta + "SQLite", Programa, std::string(Plantilla) + "/records.sqlite", true, Clientes, Segundos, Maximo);
    if (Pg && *Pg) {
      std::string Motivo;
      if (auto Base = AbrirBaseDatos(Pg, 1, Motivo)) Base->Ejecutar("DROP TABLE IF EXISTS records, cuentas, esquema", {});
      Medir(Etiqueta + "PostgreSQL", Programa, Pg, false, Clientes, Segundos, Maximo);
    } else {
      std::printf("PostgreSQL skipped: TARVELLA_RECORDS_PG is not set\n");
    }
    Atacar(Etiqueta + "SQLite", Programa, std::string(Plantilla) + "/ataque.sqlite", SegundosAtaque);
    std::filesystem::remove_all(Plantilla);
  }
  return 0;
}
