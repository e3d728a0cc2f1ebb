/*
 * Adapts one client connection to the HTTP library's stream interface for the time it takes to
 * answer one request. Reads first hand out bytes already held in FC.Datos, tracked by FUsados, and
 * only then call SSL_read or recv. Writes go through SSL_write or send. Each wait for the socket
 * goes through Esperar, which gives up at FLimite. After the library returns, Recoger must be
 * called so that the consumed prefix of FC.Datos is dropped and the rest can start the next
 * request.
 */
#include "records/flujo_conexion.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// Families other than IPv4 and IPv6 set Puerto to 0 and skip inet_ntop entirely.
void TextoDireccion(const sockaddr_storage& Direccion, std::string& Ip, int& Puerto) {
  char Texto[INET6_ADDRSTRLEN] = "";
  if (Direccion.ss_family == AF_INET) {
    const auto& D4 = reinterpret_cast<const sockaddr_in&>(Direccion);
    inet_ntop(AF_INET, &D4.sin_addr, Texto, sizeof Texto);
    Puerto = ntohs(D4.sin_port);
  } else if (Direccion.ss_family == AF_INET6) {
    const auto& D6 = reinterpret_cast<const sockaddr_in6&>(Direccion);
    inet_ntop(AF_INET6, &D6.sin6_addr, Texto, sizeof Texto);
    Puerto = ntohs(D6.sin6_port);
  } else {
    Puerto = 0;
  }
  Ip = Texto;
}

bool TFlujoConexion::Esperar(short Eventos) const {
  for (;;) {
    // The time left is recomputed on every turn, so a retry after EINTR never stretches the
    // deadline. Each poll waits at most 1000 ms: with 2500 ms left, the polls wait 1000, 1000 and
    // 500.
    const auto Queda = std::chrono::duration_cast<std::chrono::milliseconds>(FLimite - TReloj::now()).count();
    if (Queda <= 0) return false;
    pollfd P{FC.Fd, Eventos, 0};
    const int N = poll(&P, 1, static_cast<int>(std::min<long long>(Queda, 1000)));
    if (N > 0) return true;
    if (N < 0 && errno != EINTR) return false;
  }
}

// Ready without waiting when buffered bytes remain, or when TLS holds decrypted data that a poll
// on the socket could not see.
bool TFlujoConexion::is_readable() const {
  return FUsados < FC.Datos.size() || (FC.Ssl && SSL_pending(FC.Ssl) > 0) || Esperar(POLLIN);
}

bool TFlujoConexion::is_writable() const { return Esperar(POLLOUT); }

ssize_t TFlujoConexion::read(char* Destino, size_t Cuanto) {
  if (FUsados < FC.Datos.size()) {
    const size_t N = std::min(Cuanto, FC.Datos.size() - FUsados);
    std::memcpy(Destino, FC.Datos.data() + FUsados, N);
    FUsados += N;
    return static_cast<ssize_t>(N);
  }
  // Each call moves at most 1 MiB, so the count fits the int that SSL_read and SSL_write take.
  const int Pedido = static_cast<int>(std::min<size_t>(Cuanto, 1 << 20));
  for (;;) {
    if (FC.Ssl) {
      const int N = SSL_read(FC.Ssl, Destino, Pedido);
      if (N > 0) return N;
      const int Error = SSL_get_error(FC.Ssl, N);
      if (Error == SSL_ERROR_ZERO_RETURN) return 0;
      // TLS can need the socket to be writable in order to read. Either wait is bounded by the
      // deadline, and running out of time ends in -1.
      if (Error == SSL_ERROR_WANT_READ ? Esperar(POLLIN) : Error == SSL_ERROR_WANT_WRITE && Esperar(POLLOUT)) continue;
      return -1;
    }
    const ssize_t N = recv(FC.Fd, Destino, static_cast<size_t>(Pedido), 0);
    if (N >= 0) return N;
    if (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && Esperar(POLLIN))) continue;
    return -1;
  }
}

ssize_t TFlujoConexion::write(const char* Origen, size_t Cuanto) {
  const int Pedido = static_cast<int>(std::min<size_t>(Cuanto, 1 << 20));
  for (;;) {
    if (FC.Ssl) {
      const int N = SSL_write(FC.Ssl, Origen, Pedido);
      if (N > 0) return N;
      const int Error = SSL_get_error(FC.Ssl, N);
      if (Error == SSL_ERROR_WANT_WRITE ? Esperar(POLLOUT) : Error == SSL_ERROR_WANT_READ && Esperar(POLLIN)) continue;
      return -1;
    }
    const ssize_t N = send(FC.Fd, Origen, static_cast<size_t>(Pedido), MSG_NOSIGNAL);
    if (N >= 0) return N;
    if (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && Esperar(POLLOUT))) continue;
    return -1;
  }
}

void TFlujoConexion::get_remote_ip_and_port(std::string& Ip, int& Puerto) const {
  sockaddr_storage Direccion{};
  socklen_t Largo = sizeof Direccion;
  if (getpeername(FC.Fd, reinterpret_cast<sockaddr*>(&Direccion), &Largo) != 0) Direccion.ss_family = AF_UNSPEC;
  TextoDireccion(Direccion, Ip, Puerto);
}

void TFlujoConexion::get_local_ip_and_port(std::string& Ip, int& Puerto) const {
  sockaddr_storage Direccion{};
  socklen_t Largo = sizeof Direccion;
  if (getsockname(FC.Fd, reinterpret_cast<sockaddr*>(&Direccion), &Largo) != 0) Direccion.ss_family = AF_UNSPEC;
  TextoDireccion(Direccion, Ip, Puerto);
}

// Erasing the consumed prefix and resetting FUsados to 0 keeps FUsados within FC.Datos for the
// next stream.
void TFlujoConexion::Recoger() {
  FC.Datos.erase(0, FUsados);
  FUsados = 0;
}
