/*
 * Runs the service built here as a child whose standard output feeds a pipe, and reads the port
 * from its first line. Esperar reaps the child, and the destructor kills it first if it still
 * runs.
 */
#include "tests/records/proceso_records.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

bool TProcesoRecords::Lanzar(const std::vector<std::string>& Argumentos, bool SinRegistro) {
  int Tubo[2];
  if (pipe(Tubo) != 0) return false;
  Pid = fork();
  if (Pid == 0) {
    dup2(Tubo[1], 1);
    close(Tubo[0]);
    if (SinRegistro) dup2(open("/dev/null", O_WRONLY), 2);
    std::string Programa = TARVELLA_GAME_DIR "/tarvella-records";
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
  // Takes the number after the last "port ", so "listening on http port 6500" gives 6500; a child
  // that ended before printing leaves Lanzar false.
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
