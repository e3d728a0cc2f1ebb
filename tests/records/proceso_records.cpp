#include "tests/records/proceso_records.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

bool TProcesoRecords::Lanzar(const std::vector<std::string>& Argumentos, bool SinRegistro, const std::string& Otro) {
  int Tubo[2];
  if (pipe(Tubo) != 0) return false;
  Pid = fork();
  if (Pid == 0) {
    dup2(Tubo[1], 1);
    close(Tubo[0]);
    if (SinRegistro) dup2(open("/dev/null", O_WRONLY), 2);
    std::string Programa = Otro.empty() ? TARVELLA_GAME_DIR "/tarvella-records" : Otro;
    std::vector<char*> Argv{Programa.data()};
    for (const std::string& A : Argumentos) Argv.push_back(const_cast<char*>(A.c_str()));
    Argv.push_back(nullptr);
    execv(Argv[0], Argv.data());
    _exit(127);
  }
  close(Tubo[1]);
  std::string Linea;
  char C;
  while (Pid > 0 && read(Tubo[0], &C, 1) == 1 && C != '\n') Linea += C;
  close(Tubo[0]);
  const size_t Pos = Linea.rfind("port ");
  if (Pos == std::string::npos) return false;
  Puerto = std::stoi(Linea.substr(Pos + 5));
  return true;
}

int TProcesoRecords::Esperar() {
  int Estado = 0;
  if (Pid > 0) waitpid(Pid, &Estado, 0);
  Pid = -1;
  return Estado;
}

TProcesoRecords::~TProcesoRecords() {
  if (Pid <= 0) return;
  kill(Pid, SIGKILL);
  Esperar();
}

bool TAtaqueLento::Lanzar(const std::string& Url, int Conexiones, int Intervalo, int Segundos) {
  const char* Programa = "/usr/bin/slowhttptest";
  if (access(Programa, X_OK) != 0) return false;
  const std::string C = std::to_string(Conexiones), I = std::to_string(Intervalo), L = std::to_string(Segundos);
  const char* const Argumentos[] = {"slowhttptest", "-H", "-c", C.c_str(), "-r", "200", "-i", I.c_str(), "-x", "24",
                                    "-p", "3", "-l", L.c_str(), "-u", Url.c_str(), nullptr};
  posix_spawn_file_actions_t Acciones;
  posix_spawn_file_actions_init(&Acciones);
  posix_spawn_file_actions_addopen(&Acciones, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Acciones, 2, "/dev/null", O_WRONLY, 0);
  const bool Bien =
      posix_spawn(&Pid, Programa, &Acciones, nullptr, const_cast<char* const*>(Argumentos), environ) == 0;
  posix_spawn_file_actions_destroy(&Acciones);
  if (!Bien) Pid = -1;
  FFin = std::chrono::steady_clock::now() + std::chrono::seconds(Segundos + 5);
  return Bien;
}

void TAtaqueLento::Terminar() {
  if (Pid <= 0) return;
  int Estado = 0;
  while (waitpid(Pid, &Estado, WNOHANG) == 0 && std::chrono::steady_clock::now() < FFin)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (waitpid(Pid, &Estado, WNOHANG) == 0) {
    kill(Pid, SIGKILL);
    waitpid(Pid, &Estado, 0);
  }
  Pid = -1;
}
