/*
 * Runs the records program as a child process for the tests and works with it in three ways. The
 * constructor writes the certificate files, starts the program listening on a free loopback port,
 * and reads that port from the program's first line of output. CrearCuenta runs the program again
 * to add an account, and Consultar reads its SQLite database directly. The destructor stops the
 * listening process with SIGTERM and reaps it.
 */
#include "tests/web/servicio_records.h"

#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

// environ is passed to posix_spawn so that the child inherits this process's environment.
extern char** environ;

namespace {

// Starts Argumentos with its standard input fed from Entrada and its standard output
// read through the returned descriptor (-1 when it cannot start).
pid_t Lanzar(const std::vector<std::string>& Argumentos, int& Salida, const std::string& Entrada = "") {
  int hacia[2], desde[2];
  if (pipe(hacia) != 0) return -1;
  if (pipe(desde) != 0) {
    close(hacia[0]);
    close(hacia[1]);
    return -1;
  }
  posix_spawn_file_actions_t acciones;
  // The dup2 actions are added first, so the child's stdin and stdout point at the pipe ends
  // before all four original descriptors are closed in it.
  posix_spawn_file_actions_init(&acciones);
  posix_spawn_file_actions_adddup2(&acciones, hacia[0], 0);
  posix_spawn_file_actions_adddup2(&acciones, desde[1], 1);
  for (int d : {hacia[0], hacia[1], desde[0], desde[1]}) posix_spawn_file_actions_addclose(&acciones, d);
  std::vector<char*> argv;
  for (const auto& a : Argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&acciones);
  // The parent closes the ends it does not use. Closing hacia[1] after writing lets the child
  // reach end of file after the input.
  close(hacia[0]);
  close(desde[1]);
  if (!Entrada.empty() && write(hacia[1], Entrada.data(), Entrada.size()) < 0) {
    // the program reports a missing password itself
  }
  close(hacia[1]);
  Salida = desde[0];
  return pid;
}

std::string LeerLinea(int Descriptor) {
  std::string linea;
  char c;
  while (read(Descriptor, &c, 1) == 1 && c != '\n') linea += c;
  return linea;
}

}  // namespace

TServicioRecords::TServicioRecords(const std::string& Carpeta, const TCertificadoPrueba& Certificado,
                                   const std::string& Fases)
    : FPrograma(std::string(TARVELLA_GAME_DIR) + "/tarvella-records"), FBaseDatos(Carpeta + "/records.sqlite") {
  const std::string cert = Carpeta + "/records.pem", clave = Carpeta + "/records.key";
  if (!Certificado.Escribir(cert, clave)) return;
  // Port 0 lets the system choose a free port; the program prints the chosen one, which is parsed
  // below.
  std::vector<std::string> argumentos = {FPrograma, "--listen", "127.0.0.1:0", "--db", FBaseDatos,
                                         "--cert",  cert,       "--key",       clave, "--rate", "0"};
  if (!Fases.empty()) argumentos.insert(argumentos.end(), {"--stages", Fases});
  int salida = -1;
  FProceso = Lanzar(argumentos, salida);
  if (FProceso < 0) return;
  // "listening on https port N"
  const std::string linea = LeerLinea(salida);
  close(salida);
  const size_t p = linea.rfind(' ');
  // The port is the number after the last space, taken only when the line starts with the expected
  // text: "listening on https port 4433" gives 4433.
  if (linea.rfind("listening on https port ", 0) == 0 && p != std::string::npos) FPuerto = std::atoi(linea.c_str() + p + 1);
}

TServicioRecords::~TServicioRecords() {
  // A process that never started is not signalled or waited for.
  if (FProceso <= 0) return;
  kill(FProceso, SIGTERM);
  int estado = 0;
  waitpid(FProceso, &estado, 0);
}

std::string TServicioRecords::Base() const { return "https://127.0.0.1:" + std::to_string(FPuerto) + "/"; }

bool TServicioRecords::CrearCuenta(const std::string& Nombre, const std::string& Clave) const {
  int salida = -1;
  // The password is fed on stdin, followed by a newline.
  const pid_t pid = Lanzar({FPrograma, "--db", FBaseDatos, "account", Nombre}, salida, Clave + "\n");
  if (pid < 0) return false;
  // The output is drained until an empty line or end of file before waiting for the child.
  while (!LeerLinea(salida).empty()) {
  }
  close(salida);
  int estado = 0;
  waitpid(pid, &estado, 0);
  // Success needs a normal exit with status 0.
  return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

std::string TServicioRecords::Consultar(const std::string& Sql) const {
  sqlite3* base = nullptr;
  std::string r;
  if (sqlite3_open_v2(FBaseDatos.c_str(), &base, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    // A 2000 ms busy timeout lets the read wait out a write by the running service instead of
    // failing at once.
    sqlite3_busy_timeout(base, 2000);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(base, Sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW) {
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
          const auto* t = sqlite3_column_text(s, i);
          // Columns are joined with '|', a NULL becomes an empty field, and each row ends with a
          // newline.
          r += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
        r += "\n";
      }
    }
    sqlite3_finalize(s);
  }
  // The close runs even when the open failed, since sqlite3_open_v2 can return a handle in that
  // case too.
  sqlite3_close(base);
  return r;
}
