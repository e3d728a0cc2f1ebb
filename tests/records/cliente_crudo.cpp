/*
 * Raw socket helpers for tests that need control an HTTP client does not give. ConectarCrudo opens
 * a TCP connection to the service from a chosen loopback source address. LeerHastaCierre then
 * collects the answer until the peer closes or a deadline passes. CuerpoRespuesta cuts the headers
 * off what was read.
 */
#include "tests/records/cliente_crudo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

int ConectarCrudo(int Puerto, const char* Origen) {
  // Close-on-exec keeps the socket out of programs started later by exec.
  const int Z = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (Z < 0) return -1;
  sockaddr_in Desde{};
  Desde.sin_family = AF_INET;
  // Only the source address is bound; the zero port lets the kernel pick one.
  inet_pton(AF_INET, Origen, &Desde.sin_addr);
  sockaddr_in Hacia{};
  Hacia.sin_family = AF_INET;
  Hacia.sin_port = htons(static_cast<uint16_t>(Puerto));
  Hacia.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(Z, reinterpret_cast<sockaddr*>(&Desde), sizeof Desde) != 0 ||
      connect(Z, reinterpret_cast<sockaddr*>(&Hacia), sizeof Hacia) != 0) {
    close(Z);
    return -1;
  }
  return Z;
}

std::string LeerHastaCierre(int Zocalo, std::chrono::milliseconds Plazo) {
  const auto Fin = std::chrono::steady_clock::now() + Plazo;
  std::string Leido;
  for (;;) {
    const auto Queda = std::chrono::duration_cast<std::chrono::milliseconds>(Fin - std::chrono::steady_clock::now());
    pollfd P{Zocalo, POLLIN, 0};
    // The remaining time is recomputed on each pass; a timeout or poll error ends the read with
    // whatever arrived.
    if (Queda.count() <= 0 || poll(&P, 1, static_cast<int>(Queda.count())) <= 0) break;
    char Trozo[4096];
    const ssize_t N = recv(Zocalo, Trozo, sizeof Trozo, 0);
    // Zero means the peer closed, negative a reset or error.
    if (N <= 0) break;
    Leido.append(Trozo, static_cast<size_t>(N));
  }
  return Leido;
}

std::string CuerpoRespuesta(const std::string& Respuesta) {
  const size_t Fin = Respuesta.find("\r\n\r\n");
  // Skips the four-byte blank line; no blank line gives "".
  return Fin == std::string::npos ? std::string() : Respuesta.substr(Fin + 4);
}
