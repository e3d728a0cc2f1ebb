#include "records/servidor_records.h"

#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <mutex>
#include <thread>

#include "records/almacen.h"
#include "records/base_datos.h"
#include "records/catalogo.h"
#include "records/contrasenyas.h"
#include "engine/md5.h"
#include "records/reglas.h"
#include "records/servicio.h"
#include "records/servidor_http.h"

namespace {

// A request must arrive whole, and an idle kept-alive connection speak again, within this
// long; a request thread's reads and writes of one request get as long.
constexpr auto SegundosEspera = std::chrono::seconds(5);
constexpr size_t LimiteCuerpo = 8 * 1024;
constexpr size_t PeticionesPorConexion = 1000;

// TLS 1.2 suites with forward secrecy and authenticated encryption only, in the server's
// order of preference; TLS 1.3 has nothing else.
constexpr const char* CifradosTls12 =
    "ECDHE-ECDSA-AES128-GCM-SHA256:ECDHE-RSA-AES128-GCM-SHA256:ECDHE-ECDSA-AES256-GCM-SHA384:"
    "ECDHE-RSA-AES256-GCM-SHA384:ECDHE-ECDSA-CHACHA20-POLY1305:ECDHE-RSA-CHACHA20-POLY1305";

std::mutex MutexRegistro;

// The HTTP library listens with a backlog of 5, so a burst of connections has the
// kernel drop handshakes and clients wait seconds to retry. Linux lets a listening
// socket's backlog be raised by calling listen again: find ours by its port.
void AmpliarCola(int Puerto) {
  for (int Fd = 3; Fd < 4096; ++Fd) {
    int Escucha = 0;
    socklen_t Largo = sizeof Escucha;
    if (getsockopt(Fd, SOL_SOCKET, SO_ACCEPTCONN, &Escucha, &Largo) != 0 || !Escucha) continue;
    sockaddr_storage Dir{};
    socklen_t LargoDir = sizeof Dir;
    if (getsockname(Fd, reinterpret_cast<sockaddr*>(&Dir), &LargoDir) != 0) continue;
    const int Suyo = Dir.ss_family == AF_INET    ? ntohs(reinterpret_cast<sockaddr_in*>(&Dir)->sin_port)
                     : Dir.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&Dir)->sin6_port)
                                                 : -1;
    if (Suyo == Puerto) listen(Fd, SOMAXCONN);
  }
}

// One line per request: time, address, method, path (never the query: it carries the
// password digest), status and size.
void Anotar(const std::string& Ip, const std::string& Metodo, std::string Ruta, int Estado, size_t Bytes) {
  char Hora[32];
  const std::time_t Ahora = std::time(nullptr);
  std::tm Partes{};
  gmtime_r(&Ahora, &Partes);
  std::strftime(Hora, sizeof Hora, "%Y-%m-%dT%H:%M:%SZ", &Partes);
  Ruta.resize(std::min<size_t>(Ruta.size(), 200));
  for (char& C : Ruta)
    if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) C = '?';
  const std::string Linea = std::string(Hora) + " " + Ip + " " + Metodo + " " + Ruta + " " + std::to_string(Estado) +
                            " " + std::to_string(Bytes) + "\n";
  std::lock_guard Cerrojo(MutexRegistro);
  std::cerr << Linea << std::flush;
}

void Registrar(const httplib::Request& Peticion, const httplib::Response& Respuesta) {
  Anotar(Peticion.remote_addr, Peticion.method, Peticion.path, Respuesta.status, Respuesta.body.size());
}

bool AbrirAlmacen(const TConfiguracion& Config, std::unique_ptr<TBaseDatos>& Base, std::unique_ptr<TAlmacen>& Almacen,
                  std::string& Motivo) {
  Base = AbrirBaseDatos(Config.BaseDatos, Config.Conexiones, Motivo);
  if (!Base) {
    Motivo = "cannot open the database: " + Motivo;
    return false;
  }
  Almacen = std::make_unique<TAlmacen>(*Base);
  if (!Almacen->Migrar(Motivo)) {
    Motivo = "cannot prepare the database schema: " + Motivo;
    return false;
  }
  return true;
}

}  // namespace

TServidorRecords::TServidorRecords() = default;
TServidorRecords::~TServidorRecords() = default;

bool TServidorRecords::Preparar(const TConfiguracion& Config, std::string& Motivo) {
  std::string Host;
  int PuertoPedido = 0;
  if (!PartirEscucha(Config.Escucha, Host, PuertoPedido)) {
    Motivo = "--listen wants HOST:PORT";
    return false;
  }
  // Decided on the addresses the name stands for now, and bound to the first of those
  // very addresses: what a name looks like proves nothing.
  const std::vector<std::string> Direcciones = ResolverHost(Host);
  if (Direcciones.empty()) {
    Motivo = "cannot listen on " + Host + ": the name resolves to no address";
    return false;
  }
  FSeguro = !Config.Certificado.empty();
  if (!FSeguro && !SoloLoopback(Direcciones) && !Config.EscuchaInsegura) {
    Motivo = "refusing plain HTTP on " + Host + " (" + Direcciones.front() +
             ", not loopback): passwords would cross the network readable; give --cert and --key, or --insecure-listen";
    return false;
  }
  if (!AbrirAlmacen(Config, FBase, FAlmacen, Motivo)) return false;
  FCatalogo = std::make_unique<TCatalogo>();
  if (!Config.Fases.empty() && !FCatalogo->Cargar(Config.Fases, Motivo)) {
    Motivo = "cannot read the stages: " + Motivo;
    return false;
  }
  FContrasenyas = std::make_unique<TContrasenyas>();
  FServicio = std::make_unique<TServicio>(*FAlmacen, *FCatalogo, *FContrasenyas, Config, FSeguro);

  SSL_CTX* Tls = nullptr;
  if (FSeguro) {
    auto Ssl = std::make_unique<TServidorRecepcion<httplib::SSLServer>>(Config.Certificado.c_str(), Config.Clave.c_str());
    if (!Ssl->is_valid()) {
      Motivo = "cannot load the certificate " + Config.Certificado + " or its key " + Config.Clave;
      return false;
    }
    Tls = Ssl->ssl_context();
    SSL_CTX_set_min_proto_version(Tls, TLS1_2_VERSION);
    SSL_CTX_set_cipher_list(Tls, CifradosTls12);
    SSL_CTX_set_options(Tls, SSL_OP_CIPHER_SERVER_PREFERENCE | SSL_OP_NO_RENEGOTIATION);
    SSL_CTX_set_mode(Tls, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // Browsers that once reached the pages over HTTPS never fall back to plain HTTP.
    Ssl->set_default_headers({{"Strict-Transport-Security", "max-age=31536000"}});
    FRecepcion = Ssl.get();
    FServidor = std::move(Ssl);
  } else {
    auto Plano = std::make_unique<TServidorRecepcion<httplib::Server>>();
    FRecepcion = Plano.get();
    FServidor = std::move(Plano);
  }
  FServidor->set_payload_max_length(LimiteCuerpo);
  // Answers are small and written in pieces: without this, Nagle's rule and delayed
  // acknowledgements add 40 ms to every answer on a kept-alive connection.
  FServidor->set_tcp_nodelay(true);
  // Only SO_REUSEADDR (a restart need not wait for old connections to time out): the
  // library's SO_REUSEPORT would let a second instance share the port and the requests.
  FServidor->set_socket_options([](socket_t Fd) {
    const int Si = 1;
    setsockopt(Fd, SOL_SOCKET, SO_REUSEADDR, &Si, sizeof Si);
  });
  FServidor->set_logger(Registrar);
  FServidor->set_exception_handler([](const httplib::Request&, httplib::Response& Respuesta, std::exception_ptr) {
    Respuesta.status = 500;
    Respuesta.set_content("ERR1", "text/plain; charset=utf-8");
  });
  FServicio->Instalar(*FServidor);

  errno = 0;
  if (PuertoPedido == 0) {
    FPuerto = FServidor->bind_to_any_port(Direcciones.front());
  } else {
    FPuerto = FServidor->bind_to_port(Direcciones.front(), PuertoPedido) ? PuertoPedido : -1;
  }
  if (FPuerto <= 0) {
    Motivo = "cannot listen on " + Config.Escucha +
             (errno == EADDRINUSE ? ": the address is already in use (another tarvella-records?)"
                                  : errno ? std::string(": ") + std::strerror(errno) : std::string());
    return false;
  }
  AmpliarCola(FPuerto);
  TRecepcion::TAjustes Ajustes;
  Ajustes.Peticion.Cuerpo = LimiteCuerpo;
  Ajustes.PorDireccion = static_cast<size_t>(Config.ConexionesPorDireccion);
  Ajustes.Espera = Ajustes.Proceso = SegundosEspera;
  Ajustes.PeticionesPorConexion = PeticionesPorConexion;
  Ajustes.Hilos = Config.Hilos;
  auto AnotarRecepcion = [](const std::string& Ip, int Estado) { Anotar(Ip, "-", "-", Estado, 0); };
  if (!FRecepcion->IniciarRecepcion(Ajustes, Tls, AnotarRecepcion, Motivo)) return false;
  std::cerr << "records in " << FBase->Descripcion() << "; " << FCatalogo->Fases().size() << " official stages\n";
  return true;
}

bool TServidorRecords::Servir() {
  if (!FServidor) return false;
  FSirviendo = true;
  const bool Bien = FParar || FServidor->listen_after_bind();
  FSirviendo = false;
  // Requests under way are answered; connections still waiting are closed.
  FRecepcion->PararRecepcion();
  return Bien;
}

void TServidorRecords::Parar() {
  FParar = true;
  if (!FServidor) return;
  // The server only takes a stop once it runs; Servir may be just about to start it.
  while (FSirviendo && !FServidor->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  FServidor->stop();
}

int GuardarCuentaAdmin(const TConfiguracion& Config, const std::string& Nombre, std::istream& Entrada,
                       std::ostream& Salida) {
  if (!NombreCuentaValido(Nombre)) {
    Salida << "not a valid account name: 1 to 15 characters, no blanks, none of & # = % + ? * / \\ : \" < > |\n";
    return 2;
  }
  std::string Clave;
  std::getline(Entrada, Clave);
  if (!Clave.empty() && Clave.back() == '\r') Clave.pop_back();
  if (Clave.empty() || Clave.find(' ') != std::string::npos) {
    Salida << "the password (first line of standard input) must be non-empty and without blanks\n";
    return 2;
  }
  if (!ContrasenyaRepresentable(Clave)) {
    Salida << "the password may hold only unaccented letters, digits and ASCII punctuation: the game sends any "
              "other character as \"?\"\n";
    return 2;
  }
  std::unique_ptr<TBaseDatos> Base;
  std::unique_ptr<TAlmacen> Almacen;
  std::string Motivo;
  if (!AbrirAlmacen(Config, Base, Almacen, Motivo)) {
    Salida << Motivo << "\n";
    return 1;
  }
  TContrasenyas Contrasenyas;
  const std::string Hash = Contrasenyas.Hash(MD5Texto(Clave));
  bool Nueva = false;
  if (Hash.empty() || !Almacen->GuardarCuenta(Nombre, Hash, Nueva)) {
    Salida << "cannot store the account in " << Base->Descripcion() << "\n";
    return 1;
  }
  Salida << (Nueva ? "account " + Nombre + " created\n" : "password of " + Nombre + " reset\n");
  return 0;
}
