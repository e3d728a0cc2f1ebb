#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "records/flujo_conexion.h"
#include "records/marco_peticion.h"

// Where connections wait until a whole request has arrived. One thread watches every
// connection (epoll) and reads what comes, TLS handshake included; only a request that
// is complete, and within the header and body caps, goes to a request thread. A slow or
// silent client therefore costs a socket and a few kilobytes, never a thread, and the
// connections one address may hold at once are bounded, so others keep being served.
class TRecepcion {
 public:
  struct TAjustes {
    TLimitesPeticion Peticion;
    size_t PorDireccion = 64;  // connections at once per client address; 0: no limit
    size_t Total = 0;          // connections at once in all; 0: from the open-file limit
    std::chrono::milliseconds Espera{5000};   // idle, and for a request to arrive whole
    std::chrono::milliseconds Proceso{5000};  // a request thread's reads and writes of one request
    size_t PeticionesPorConexion = 1000;
    int Hilos = 256;
  };
  // Answers one request on the stream (the HTTP library); false when the connection must
  // close. Cerrar asks the answer to close it; Cerrada tells the client asked to.
  using TAtender = std::function<bool(httplib::Stream& Flujo, bool Cerrar, bool& Cerrada, SSL* Ssl)>;
  // Told of each answer the reception gives itself (408, 413, 414, 431, 503, 400).
  using TAnotar = std::function<void(const std::string& Ip, int Estado)>;

  // Tls: the server's context for HTTPS, or null for plain HTTP.
  TRecepcion(const TAjustes& Ajustes, SSL_CTX* Tls, TAtender Atender, TAnotar Anotar);
  ~TRecepcion();
  TRecepcion(const TRecepcion&) = delete;
  TRecepcion& operator=(const TRecepcion&) = delete;

  bool Iniciar(std::string& Motivo);
  // A freshly accepted socket, from the accepting thread; never blocks.
  void Recibir(int Fd);
  // Closes every waiting connection and lets the request threads finish their request.
  void Parar();

 private:
  void Vigilar();
  void Trabajar();
  // Answers a whole request, and the next ones that follow promptly on the connection.
  void Servir(TConexionCliente* C);

  // The reception thread's own steps.
  void Admitir(TConexionCliente* C);
  void Atender(TConexionCliente* C);
  void Examinar(TConexionCliente* C);
  void Responder(TConexionCliente* C, std::string_view Respuesta, int Estado);
  void Caducar();
  void Interes(TConexionCliente* C, uint32_t Eventos);
  void Cerrar(TConexionCliente* C);
  // Closes a connection nobody else holds: socket, TLS session, its place in the counts.
  void Liberar(TConexionCliente* C);
  void Devolver(TConexionCliente* C);

  TAjustes FAjustes;
  SSL_CTX* FTls;
  TAtender FAtender;
  TAnotar FAnotar;

  int FEpoll = -1, FAviso = -1;
  std::atomic<bool> FParar{false};
  std::thread FVigia;
  std::vector<std::thread> FHilos;

  std::mutex FMutexEntrantes;  // sockets accepted or given back by a request thread
  std::vector<TConexionCliente*> FEntrantes;
  std::unordered_set<TConexionCliente*> FEsperando;  // the reception thread's own

  std::mutex FMutexListas;  // whole requests waiting for a request thread
  std::condition_variable FHayLista;
  std::deque<TConexionCliente*> FListas;

  std::mutex FMutexCuentas;
  std::unordered_map<std::string, size_t> FPorDireccion;
  size_t FTotal = 0, FMaximo = 0;
};
