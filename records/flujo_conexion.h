#pragma once
#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <cstdint>
#include <string>

using TReloj = std::chrono::steady_clock;

// One client connection as the reception and the request threads hand it to each other:
// its non-blocking socket, its TLS session when the service speaks HTTPS, and the bytes
// received but not yet taken by the HTTP library.
struct TConexionCliente {
  int Fd = -1;
  SSL* Ssl = nullptr;
  std::string Ip;         // the client's address, for the log
  std::string Direccion;  // what the per-address limit counts (an IPv6 client by its /64)
  std::string Datos;
  TReloj::time_point Limite;  // when the reception gives up waiting on it
  bool Saludada = false;      // TLS handshake done (plain HTTP: from the start)
  bool Cerrando = false;      // answered and half-closed: whatever still comes is dropped
  uint32_t Eventos = 0;       // what the reception's epoll set waits for on it; 0: not there
  size_t Peticiones = 0;      // requests answered on it
};

// A connection as the HTTP library's stream while one request is answered. Reads take the
// bytes already received first; no read or write waits past Limite, so a client that
// trickles a body or reads its answer slowly cannot hold a request thread for long.
class TFlujoConexion : public httplib::Stream {
 public:
  TFlujoConexion(TConexionCliente& Conexion, TReloj::time_point Limite) : FC(Conexion), FLimite(Limite) {}

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* Destino, size_t Cuanto) override;
  ssize_t write(const char* Origen, size_t Cuanto) override;
  void get_remote_ip_and_port(std::string& Ip, int& Puerto) const override;
  void get_local_ip_and_port(std::string& Ip, int& Puerto) const override;
  socket_t socket() const override { return FC.Fd; }

  // Drops the bytes the library took; what is left starts the next request.
  void Recoger();

 private:
  // Until the socket is ready for Eventos (POLLIN, POLLOUT); false at the deadline.
  bool Esperar(short Eventos) const;

  TConexionCliente& FC;
  TReloj::time_point FLimite;
  size_t FUsados = 0;  // of FC.Datos
};

// The numeric address and port of a socket address.
void TextoDireccion(const sockaddr_storage& Direccion, std::string& Ip, int& Puerto);
