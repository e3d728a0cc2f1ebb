// tarvella-records: the records service the game uploads to.
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <sstream>
#include <thread>

#include "engine/log.h"
#include "records/servidor_records.h"

int main(int Argc, char** Argv) {
  // What the shared file readers report goes to standard error, beside the request lines.
  VLMLog().EstablecerSalidaError(true);
  TLineaOrdenes Linea;
  std::string Error;
  if (!LeerLineaOrdenes(Argc, Argv, Linea, Error)) {
    std::cerr << "tarvella-records: " << Error << "\n\n" << TextoAyuda;
    return 2;
  }
  if (Linea.Ayuda) {
    std::cout << TextoAyuda;
    return 0;
  }
  if (!Linea.Cuenta.empty()) {
    // Typed at a terminal, the password is not echoed.
    termios Antes{};
    const bool Terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &Antes) == 0;
    if (Terminal) {
      termios Callado = Antes;
      Callado.c_lflag &= ~static_cast<tcflag_t>(ECHO);
      tcsetattr(STDIN_FILENO, TCSAFLUSH, &Callado);
      std::cerr << "password for " << Linea.Cuenta << ": " << std::flush;
    }
    const int Resultado = [&] {
      std::string Clave;
      std::getline(std::cin, Clave);
      if (Terminal) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &Antes);
        std::cerr << "\n";
      }
      std::istringstream Entrada(Clave + "\n");
      return GuardarCuentaAdmin(Linea.Configuracion, Linea.Cuenta, Entrada, std::cerr);
    }();
    return Resultado;
  }

  // SIGINT and SIGTERM are taken by one thread that stops the server; the request
  // threads inherit the blocked mask and never see them.
  sigset_t Senyales;
  sigemptyset(&Senyales);
  sigaddset(&Senyales, SIGINT);
  sigaddset(&Senyales, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &Senyales, nullptr);
  signal(SIGPIPE, SIG_IGN);

  TServidorRecords Servidor;
  if (!Servidor.Preparar(Linea.Configuracion, Error)) {
    std::cerr << "tarvella-records: " << Error << "\n";
    return 1;
  }
  std::cout << "listening on " << (Servidor.Seguro() ? "https" : "http") << " port " << Servidor.Puerto() << std::endl;

  std::thread Vigia([&] {
    int Senyal = 0;
    sigwait(&Senyales, &Senyal);
    std::cerr << "tarvella-records: stopping\n";
    Servidor.Parar();
  });
  const bool Bien = Servidor.Servir();
  if (!Bien) {
    std::cerr << "tarvella-records: the server stopped on an error\n";
    pthread_kill(Vigia.native_handle(), SIGTERM);
  }
  Vigia.join();
  return Bien ? 0 : 1;
}
