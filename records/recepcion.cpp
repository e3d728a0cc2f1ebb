/*
 * Runs the connection side of the service. One reception thread watches idle and partly received
 * connections with epoll, and a pool of request threads answers whole requests. Recibir counts and
 * admits a new socket, then hands it to the reception through FEntrantes and the eventfd FAviso.
 * The reception reads, finishes TLS handshakes, frames requests with AnalizarMarco, answers
 * framing errors itself and expires slow clients. A whole request moves to FListas for a request
 * thread, which serves it and any quick follow-ups, then gives the connection back through
 * Devolver or frees it.
 */
#include "records/recepcion.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// After an answer that closes the connection, what the client still sends is read and
// dropped this long, so that closing does not reset the connection before the client
// has read the answer.
constexpr auto Despedida = std::chrono::seconds(2);
// What a draining connection may take from the reception in one turn.
constexpr size_t TrozoDescarte = 64 * 1024;
// How long a request thread waits for a kept-alive client's next request before it
// leaves the connection to the reception.
constexpr auto PrisaSiguiente = std::chrono::milliseconds(5);

constexpr std::string_view Respuesta408 =
    "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr std::string_view Respuesta503 =
    "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 5\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

int EstadoDe(TMarco Marco) {
  switch (Marco) {
    case TMarco::LineaLarga: return 414;
    case TMarco::CabecerasGrandes: return 431;
    case TMarco::CuerpoGrande: return 413;
    default: return 400;
  }
}

// What the per-address limit counts: an IPv4 address (also when mapped into IPv6), or
// the /64 of an IPv6 one, which a single client usually holds whole.
std::string ClaveDireccion(const sockaddr_storage& Direccion) {
  // The low 8 bytes of an IPv6 address are zeroed, so all addresses sharing their first 64 bits
  // give one key. A v4-mapped address is rebuilt as a sockaddr_in from its last 4 bytes.
  sockaddr_storage Copia = Direccion;
  if (Copia.ss_family == AF_INET6) {
    auto& D6 = reinterpret_cast<sockaddr_in6&>(Copia);
    if (IN6_IS_ADDR_V4MAPPED(&D6.sin6_addr)) {
      sockaddr_in D4{};
      D4.sin_family = AF_INET;
      std::memcpy(&D4.sin_addr, D6.sin6_addr.s6_addr + 12, 4);
      std::memcpy(&Copia, &D4, sizeof D4);
    } else {
      std::memset(D6.sin6_addr.s6_addr + 8, 0, 8);
    }
  }
  std::string Ip;
  int Puerto = 0;
  TextoDireccion(Copia, Ip, Puerto);
  return Copia.ss_family == AF_INET6 ? Ip + "/64" : Ip;
}

// What a connection has ready, appended to its bytes, without waiting.
enum class TLectura { Datos, Nada, Cerrada, QuiereEscribir };
// Reads at most one 4096-byte chunk per call; callers loop. ERR_clear_error stops an older queued
// TLS error from changing what SSL_get_error reports.
TLectura LeerDisponible(TConexionCliente& C) {
  char Trozo[4096];
  if (C.Ssl) {
    ERR_clear_error();
    const int R = SSL_read(C.Ssl, Trozo, sizeof Trozo);
    if (R > 0) {
      C.Datos.append(Trozo, static_cast<size_t>(R));
      return TLectura::Datos;
    }
    const int Error = SSL_get_error(C.Ssl, R);
    return Error == SSL_ERROR_WANT_READ    ? TLectura::Nada
           : Error == SSL_ERROR_WANT_WRITE ? TLectura::QuiereEscribir
                                           : TLectura::Cerrada;
  }
  const ssize_t N = recv(C.Fd, Trozo, sizeof Trozo, 0);
  if (N > 0) {
    C.Datos.append(Trozo, static_cast<size_t>(N));
    return TLectura::Datos;
  }
  // EAGAIN, EWOULDBLOCK and EINTR mean nothing yet. A zero return, meaning the peer closed, or any
  // other error counts as closed.
  return N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? TLectura::Nada : TLectura::Cerrada;
}

}  // namespace

TRecepcion::TRecepcion(const TAjustes& Ajustes, SSL_CTX* Tls, TAtender Atender, TAnotar Anotar)
    : FAjustes(Ajustes), FTls(Tls), FAtender(std::move(Atender)), FAnotar(std::move(Anotar)) {}

TRecepcion::~TRecepcion() {
  Parar();
  if (FEpoll >= 0) close(FEpoll);
  if (FAviso >= 0) close(FAviso);
}

bool TRecepcion::Iniciar(std::string& Motivo) {
  // A Total of 0 derives the cap from the descriptor limit: a soft limit of 1024 gives 928
  // clients, and a limit of 128 or less gives 32.
  FMaximo = FAjustes.Total;
  if (FMaximo == 0) {
    // Room for the database, the log and the listening socket besides the clients.
    rlimit Limite{};
    getrlimit(RLIMIT_NOFILE, &Limite);
    FMaximo = Limite.rlim_cur > 128 ? static_cast<size_t>(Limite.rlim_cur) - 96 : 32;
  }
  FEpoll = epoll_create1(EPOLL_CLOEXEC);
  FAviso = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event Evento{};
  Evento.events = EPOLLIN;
  // The null pointer marks the eventfd among epoll events; each connection is registered with its
  // own non-null pointer.
  Evento.data.ptr = nullptr;
  if (FEpoll < 0 || FAviso < 0 || epoll_ctl(FEpoll, EPOLL_CTL_ADD, FAviso, &Evento) != 0) {
    Motivo = std::string("cannot watch connections: ") + std::strerror(errno);
    return false;
  }
  FVigia = std::thread([this] { Vigilar(); });
  for (int k = 0; k < FAjustes.Hilos; ++k) FHilos.emplace_back([this] { Trabajar(); });
  return true;
}

// Runs on the accepting thread. The address is counted before any work on the socket, and a
// refused connection leaves no zero entry behind in FPorDireccion.
void TRecepcion::Recibir(int Fd) {
  sockaddr_storage Direccion{};
  socklen_t Largo = sizeof Direccion;
  getpeername(Fd, reinterpret_cast<sockaddr*>(&Direccion), &Largo);
  std::string Ip;
  int Puerto = 0;
  TextoDireccion(Direccion, Ip, Puerto);
  const std::string Clave = ClaveDireccion(Direccion);
  bool Admitida;
  {
    std::lock_guard Cerrojo(FMutexCuentas);
    auto [It, Nueva] = FPorDireccion.try_emplace(Clave, 0);
    // Refused while stopping, when FTotal has reached FMaximo, or when PorDireccion is nonzero and
    // this key already holds that many connections.
    Admitida = !FParar && FTotal < FMaximo && (FAjustes.PorDireccion == 0 || It->second < FAjustes.PorDireccion);
    if (Admitida) {
      ++It->second;
      ++FTotal;
    } else if (It->second == 0) {
      FPorDireccion.erase(It);
    }
  }
  if (!Admitida) {
    // Plain HTTP hears why; a TLS client just sees the connection close.
    if (!FTls) (void)!send(Fd, Respuesta503.data(), Respuesta503.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    close(Fd);
    if (!FParar) FAnotar(Ip, 503);
    return;
  }
  auto* C = new TConexionCliente;
  C->Fd = Fd;
  C->Ip = Ip;
  C->Direccion = Clave;
  // This first deadline covers the TLS handshake and the wait for a first byte; Atender restarts
  // it when a request's first bytes arrive.
  C->Limite = TReloj::now() + FAjustes.Espera;
  fcntl(Fd, F_SETFL, fcntl(Fd, F_GETFL) | O_NONBLOCK);
  const int Si = 1;
  setsockopt(Fd, IPPROTO_TCP, TCP_NODELAY, &Si, sizeof Si);
  if (FTls) {
    C->Ssl = SSL_new(FTls);
    if (!C->Ssl || SSL_set_fd(C->Ssl, Fd) != 1) return Liberar(C);
    SSL_set_accept_state(C->Ssl);
  } else {
    C->Saludada = true;
  }
  Devolver(C);
}

// Serves both new connections and those a request thread gives back. The eventfd write wakes
// epoll_wait so that Vigilar takes FEntrantes.
void TRecepcion::Devolver(TConexionCliente* C) {
  {
    std::lock_guard Cerrojo(FMutexEntrantes);
    FEntrantes.push_back(C);
  }
  const uint64_t Uno = 1;
  (void)!write(FAviso, &Uno, sizeof Uno);
}

void TRecepcion::Vigilar() {
  epoll_event Eventos[128];
  auto Revision = TReloj::now();
  while (!FParar) {
    // The 100 ms timeout bounds how late FParar is noticed, and lets Caducar run even when nothing
    // happens.
    const int N = epoll_wait(FEpoll, Eventos, 128, 100);
    for (int k = 0; k < N; ++k) {
      auto* C = static_cast<TConexionCliente*>(Eventos[k].data.ptr);
      if (C) {
        // A connection already closed or handed to a request thread earlier in this batch is no
        // longer in FEsperando and is skipped.
        if (FEsperando.count(C)) Atender(C);
        continue;
      }
      uint64_t Valor;
      (void)!read(FAviso, &Valor, sizeof Valor);
      std::vector<TConexionCliente*> Nuevas;
      {
        std::lock_guard Cerrojo(FMutexEntrantes);
        Nuevas.swap(FEntrantes);
      }
      for (TConexionCliente* Nueva : Nuevas) Admitir(Nueva);
    }
    if (TReloj::now() - Revision >= std::chrono::milliseconds(100)) {
      Caducar();
      Revision = TReloj::now();
    }
  }
  while (!FEsperando.empty()) Cerrar(*FEsperando.begin());
}

void TRecepcion::Admitir(TConexionCliente* C) {
  if (FParar) return Liberar(C);
  FEsperando.insert(C);
  Interes(C, EPOLLIN);
  // Bytes left over from the previous request may already hold the next one.
  if (!C->Datos.empty()) Examinar(C);
  else if (C->Ssl && SSL_pending(C->Ssl) > 0) Atender(C);
}

void TRecepcion::Interes(TConexionCliente* C, uint32_t Eventos) {
  // C->Eventos mirrors the epoll registration: ADD when it is zero, MOD otherwise, and no system
  // call when nothing changes.
  if (C->Eventos == Eventos) return;
  epoll_event Evento{};
  Evento.events = Eventos;
  Evento.data.ptr = C;
  epoll_ctl(FEpoll, C->Eventos ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, C->Fd, &Evento);
  C->Eventos = Eventos;
}

void TRecepcion::Atender(TConexionCliente* C) {
  // A closing connection is drained at most TrozoDescarte bytes per event, so one client cannot
  // hold the reception. It closes on end of stream or a real error; otherwise Caducar ends it once
  // Despedida has passed.
  if (C->Cerrando) {
    char Tirado[4096];
    ssize_t N = 0;
    for (size_t Total = 0; Total < TrozoDescarte && (N = recv(C->Fd, Tirado, sizeof Tirado, 0)) > 0;)
      Total += static_cast<size_t>(N);
    if (N == 0 || (N < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) Cerrar(C);
    return;
  }
  if (!C->Saludada) {
    ERR_clear_error();
    const int R = SSL_do_handshake(C->Ssl);
    if (R != 1) {
      const int Error = SSL_get_error(C->Ssl, R);
      // The handshake advances only as far as the socket allows; the interest switches to
      // whichever direction TLS asks for.
      if (Error == SSL_ERROR_WANT_READ) return Interes(C, EPOLLIN);
      if (Error == SSL_ERROR_WANT_WRITE) return Interes(C, EPOLLOUT);
      return Cerrar(C);
    }
    C->Saludada = true;
  }
  Interes(C, EPOLLIN);
  for (;;) {
    // From a request's first byte, the whole of it has the waiting time to arrive.
    const bool Primero = C->Datos.empty();
    switch (LeerDisponible(*C)) {
      case TLectura::Nada: return;
      case TLectura::QuiereEscribir: return Interes(C, EPOLLOUT);
      case TLectura::Cerrada: return Cerrar(C);
      case TLectura::Datos: break;
    }
    if (Primero) C->Limite = TReloj::now() + FAjustes.Espera;
    Examinar(C);
    // Stops once Examinar has queued C for a request thread or answered an error. A queued C may
    // already be in use elsewhere and must not be touched.
    if (!FEsperando.count(C) || C->Cerrando) return;
  }
}

void TRecepcion::Examinar(TConexionCliente* C) {
  size_t Largo = 0;
  const TMarco Marco = AnalizarMarco(C->Datos, FAjustes.Peticion, Largo);
  if (Marco == TMarco::Incompleta) return;
  if (Marco != TMarco::Completa) return Responder(C, RespuestaMarco(Marco), EstadoDe(Marco));
  // Taken out of epoll and FEsperando before it is queued, so the reception no longer acts on it
  // while a request thread holds it.
  epoll_ctl(FEpoll, EPOLL_CTL_DEL, C->Fd, nullptr);
  C->Eventos = 0;
  FEsperando.erase(C);
  {
    std::lock_guard Cerrojo(FMutexListas);
    FListas.push_back(C);
  }
  FHayLista.notify_one();
}

// The answer is written once without waiting, then the write side is shut. The connection stays in
// FEsperando as Cerrando, so its remaining input is drained until Despedida. Before a finished
// handshake TLS cannot carry the answer, so the connection just closes.
void TRecepcion::Responder(TConexionCliente* C, std::string_view Respuesta, int Estado) {
  FAnotar(C->Ip, Estado);
  if (C->Ssl) {
    if (!C->Saludada) return Cerrar(C);
    SSL_write(C->Ssl, Respuesta.data(), static_cast<int>(Respuesta.size()));
    SSL_shutdown(C->Ssl);
  } else {
    (void)!send(C->Fd, Respuesta.data(), Respuesta.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  }
  shutdown(C->Fd, SHUT_WR);
  C->Cerrando = true;
  std::string().swap(C->Datos);
  C->Limite = TReloj::now() + Despedida;
  Interes(C, EPOLLIN);
}

void TRecepcion::Caducar() {
  const auto Ahora = TReloj::now();
  std::vector<TConexionCliente*> Vencidas;
  // Expired connections are gathered first, because Cerrar erases from FEsperando, which must not
  // change while it is being walked.
  for (TConexionCliente* C : FEsperando)
    if (C->Limite <= Ahora) Vencidas.push_back(C);
  for (TConexionCliente* C : Vencidas) {
    // A request begun and never finished is told so; an idle connection just closes.
    if (!C->Cerrando && !C->Datos.empty() && C->Saludada)
      Responder(C, Respuesta408, 408);
    else
      Cerrar(C);
  }
}

void TRecepcion::Cerrar(TConexionCliente* C) {
  if (C->Eventos) epoll_ctl(FEpoll, EPOLL_CTL_DEL, C->Fd, nullptr);
  FEsperando.erase(C);
  Liberar(C);
}

// Every TConexionCliente is deleted here, after its TLS session is freed, its socket closed and
// its counts returned. Only the counts are locked, since request threads also call it.
void TRecepcion::Liberar(TConexionCliente* C) {
  if (C->Ssl) {
    if (C->Saludada && !C->Cerrando) SSL_shutdown(C->Ssl);
    SSL_free(C->Ssl);
  }
  close(C->Fd);
  {
    std::lock_guard Cerrojo(FMutexCuentas);
    auto It = FPorDireccion.find(C->Direccion);
    if (It != FPorDireccion.end() && --It->second == 0) FPorDireccion.erase(It);
    --FTotal;
  }
  delete C;
}

void TRecepcion::Trabajar() {
  for (;;) {
    TConexionCliente* C;
    {
      std::unique_lock Cerrojo(FMutexListas);
      // Returns only when stopping with the queue empty, so requests already queued are still
      // served.
      FHayLista.wait(Cerrojo, [this] { return FParar || !FListas.empty(); });
      if (FListas.empty()) return;
      C = FListas.front();
      FListas.pop_front();
    }
    Servir(C);
  }
}

void TRecepcion::Servir(TConexionCliente* C) {
  for (;;) {
    TFlujoConexion Flujo(*C, TReloj::now() + FAjustes.Proceso);
    // Counts this request. At PeticionesPorConexion, or while stopping, the handler is told to
    // close after it: with a limit of 100, the 100th request closes the connection.
    const bool CerrarDespues = FParar || ++C->Peticiones >= FAjustes.PeticionesPorConexion;
    bool Cerrada = false;
    const bool Bien = FAtender(Flujo, CerrarDespues, Cerrada, C->Ssl);
    // Recoger runs before C->Datos is framed again, so the next analysis starts after this
    // request's bytes.
    Flujo.Recoger();
    if (!Bien || Cerrada || CerrarDespues || FParar) return Liberar(C);
    // A kept-alive client usually asks again at once: a next request already here whole
    // is answered on this thread, sparing the trip through the reception. Anything
    // slower goes back to wait there.
    const auto Hasta = TReloj::now() + PrisaSiguiente;
    size_t Largo = 0;
    TMarco Marco = AnalizarMarco(C->Datos, FAjustes.Peticion, Largo);
    while (Marco == TMarco::Incompleta && TReloj::now() < Hasta) {
      if (!(C->Ssl && SSL_pending(C->Ssl) > 0)) {
        pollfd P{C->Fd, POLLIN, 0};
        const auto Queda = std::chrono::duration_cast<std::chrono::microseconds>(Hasta - TReloj::now()).count();
        timespec Espera{0, std::max<long>(0, static_cast<long>(Queda)) * 1000};
        if (ppoll(&P, 1, &Espera, nullptr) <= 0) break;
      }
      // When TLS already holds decrypted data the poll is skipped. Any read that brings no bytes
      // ends the quick wait.
      if (LeerDisponible(*C) != TLectura::Datos) break;
      Marco = AnalizarMarco(C->Datos, FAjustes.Peticion, Largo);
    }
    if (Marco != TMarco::Completa) {
      // A fresh waiting time starts when the connection goes back, also for an incomplete or
      // faulty request, which the reception then frames and answers.
      C->Limite = TReloj::now() + FAjustes.Espera;
      return Devolver(C);
    }
  }
}

void TRecepcion::Parar() {
  if (FParar.exchange(true)) return;
  if (FAviso >= 0) {
    const uint64_t Uno = 1;
    (void)!write(FAviso, &Uno, sizeof Uno);
  }
  // Vigilar closes every waiting connection before it returns. The request threads then finish the
  // queued work, and anything they give back lands in FEntrantes, which is freed below.
  if (FVigia.joinable()) FVigia.join();
  FHayLista.notify_all();
  for (std::thread& Hilo : FHilos) Hilo.join();
  FHilos.clear();
  // Whatever a request thread gave back after the reception stopped.
  for (TConexionCliente* C : FEntrantes) Liberar(C);
  FEntrantes.clear();
  for (TConexionCliente* C : FListas) Liberar(C);
  FListas.clear();
}
