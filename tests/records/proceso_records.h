#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

// The service program as a child process; its port is read from its first line
// ("listening on http port N"). Killed when this object goes, if still running.
struct TProcesoRecords {
  pid_t Pid = -1;
  int Puerto = 0;

  // SinRegistro sends its request log to /dev/null. Programa: another build of the
  // service (a benchmark's "before"); empty for the one built here.
  bool Lanzar(const std::vector<std::string>& Argumentos, bool SinRegistro = false, const std::string& Programa = "");
  // Waits for it to end; its wait status.
  int Esperar();
  ~TProcesoRecords();
};
