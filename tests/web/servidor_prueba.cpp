/*
 * Runs a loopback HTTP server for tests. The constructor binds and starts one accepting thread,
 * which polls so it notices FParar. That thread spawns a thread per connection, which reads the
 * request head, records its request line under FLock and hands the connection to the test's
 * handler. The destructor sets FParar first, so the waiting loops and Callar end. It then joins
 * the acceptor before the connection threads, since only the acceptor adds to FHilos.
 */
#include "tests/web/servidor_prueba.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

void TServidorPrueba::TConexion::Escribir(const std::string& Bytes) const {
  size_t hecho = 0;
  while (hecho < Bytes.size()) {
    // MSG_NOSIGNAL keeps a client that has hung up from raising SIGPIPE, and a partial send just
    // moves hecho on.
    const ssize_t n = ::send(Socket, Bytes.data() + hecho, Bytes.size() - hecho, MSG_NOSIGNAL);
    if (n <= 0) return;  // the client gave up
    hecho += static_cast<size_t>(n);
  }
}

void TServidorPrueba::TConexion::Responder(const std::string& Cuerpo, int Estado, const std::string& Cabeceras) const {
  // Extra Cabeceras go in before the blank line, so each one must end in its own \r\n.
  Escribir("HTTP/1.1 " + std::to_string(Estado) + " X\r\nContent-Type: text/html\r\nContent-Length: " +
           std::to_string(Cuerpo.size()) + "\r\nConnection: close\r\n" + Cabeceras + "\r\n" + Cuerpo);
}

void TServidorPrueba::TConexion::Callar() const {
  while (!Parar) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TServidorPrueba::TServidorPrueba(TManejador Manejador) : FManejador(std::move(Manejador)) {
  FEscucha = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in dir{};
  dir.sin_family = AF_INET;
  dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  dir.sin_port = 0;
  ::bind(FEscucha, reinterpret_cast<sockaddr*>(&dir), sizeof dir);
  ::listen(FEscucha, 16);
  socklen_t largo = sizeof dir;
  ::getsockname(FEscucha, reinterpret_cast<sockaddr*>(&dir), &largo);
  FPuerto = ntohs(dir.sin_port);
  FAceptador = std::thread([this] { Aceptar(); });
}

TServidorPrueba::~TServidorPrueba() {
  FParar = true;
  FAceptador.join();
  for (auto& h : FHilos) h.join();
  ::close(FEscucha);
}

std::string TServidorPrueba::Base() const { return "http://127.0.0.1:" + std::to_string(FPuerto) + "/"; }

std::vector<std::string> TServidorPrueba::Lineas() const {
  std::lock_guard<std::mutex> l(FLock);
  return FLineas;
}

void TServidorPrueba::Aceptar() {
  while (!FParar) {
    pollfd p{FEscucha, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    const int s = ::accept(FEscucha, nullptr, nullptr);
    if (s < 0) continue;
    FHilos.emplace_back([this, s] {
      std::string cabecera;
      char bloque[4096];
      // Reading stops at the blank line, at 64 KiB, on close or error, or when the server stops.
      while (cabecera.find("\r\n\r\n") == std::string::npos && cabecera.size() < 65536 && !FParar) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(s, bloque, sizeof bloque, 0);
        if (n <= 0) break;
        cabecera.append(bloque, static_cast<size_t>(n));
      }
      TConexion c{s, cabecera, FParar};
      {
        std::lock_guard<std::mutex> l(FLock);
        // The line is recorded before the handler runs, so requests that are never answered still
        // count.
        FLineas.push_back(c.LineaPeticion());
      }
      FManejador(c);
      ::shutdown(s, SHUT_RDWR);
      ::close(s);
    });
  }
}
