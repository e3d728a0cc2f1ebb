#pragma once
#include <sys/types.h>

#include <chrono>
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

// An independent slow-client tool (slowhttptest, slow headers) against Url from 127.0.0.1,
// its output dropped: Conexiones connections opened at 200 a second, each sending a
// header line every Intervalo seconds. Bounded: the tool ends by itself after Segundos,
// and is killed when it has not a few seconds later or when this object goes.
struct TAtaqueLento {
  pid_t Pid = -1;

  // False when the tool is not installed or does not start.
  bool Lanzar(const std::string& Url, int Conexiones, int Intervalo, int Segundos);
  // Waits for the tool to end, within its bound.
  void Terminar();
  ~TAtaqueLento() { Terminar(); }

 private:
  std::chrono::steady_clock::time_point FFin;
};
