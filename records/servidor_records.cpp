/*
 * Builds and runs the records service. Preparar does it in order: it checks the listen address and
 * refuses plain HTTP off loopback unless allowed, opens and migrates the database, loads the
 * official stages, builds the TServicio, then configures the plain or TLS server and binds it.
 * Servir then runs the bound server until Parar, which may come from another thread; FParar and
 * FSirviendo let a stop arriving before or during startup still take effect. Registrar logs one
 * line per request. GuardarCuentaAdmin reuses the same database opening and password hashing to
 * create or reset an account from the command line.
 */
#include "records/servidor_records.h"

#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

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

namespace {

// Slow or silent clients give up their thread after this long.
constexpr time_t SegundosLectura = 5;
// Request bodies are capped at 8 KiB through set_payload_max_length; the registration form is the
// largest body this service takes.
constexpr size_t LimiteCuerpo = 8 * 1024;

std::mutex MutexRegistro;

// The HTTP library listens with a backlog of 5, so a burst of connections has the
// kernel drop handshakes and clients wait seconds to retry. Linux lets a listening
// socket's backlog be raised by calling listen again: find ours by its port.
void AmpliarCola(int Puerto) {
  // Descriptors 0 to 2 are the standard streams, so the scan starts at 3; any listening socket
  // bound to this port gets the larger backlog.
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
    // Calling listen again only raises the backlog; its result is ignored, so a failure leaves the
    // library's backlog of 5.
    if (Suyo == Puerto) listen(Fd, SOMAXCONN);
  }
}

// One line per request: time, address, method, path (never the query: it carries the
// password digest), status and size.
void Registrar(const httplib::Request& Peticion, const httplib::Response& Respuesta) {
  char Hora[32];
  const std::time_t Ahora = std::time(nullptr);
  std::tm Partes{};
  gmtime_r(&Ahora, &Partes);
  std::strftime(Hora, sizeof Hora, "%Y-%m-%dT%H:%M:%SZ", &Partes);
  // The path is cut to 200 bytes and control characters become '?', so a crafted path cannot add
  // lines to the log or make it huge.
  std::string Ruta = Peticion.path.substr(0, 200);
  for (char& C : Ruta)
    if (static_cast<unsigned char>(C) < 0x20 || C == 0x7F) C = '?';
  std::string Linea = std::string(Hora) + " " + Peticion.remote_addr + " " + Peticion.method + " " + Ruta + " " +
                      std::to_string(Respuesta.status) + " " + std::to_string(Respuesta.body.size()) + "\n";
  // The line is built before taking the lock, so threads hold it only for the write and their
  // lines never interleave.
  std::lock_guard Cerrojo(MutexRegistro);
  std::cerr << Linea << std::flush;
}

bool AbrirAlmacen(const TConfiguracion& Config, std::unique_ptr<TBaseDatos>& Base, std::unique_ptr<TAlmacen>& Almacen,
                  std::string& Motivo) {
  // The schema must be migrated before anything uses the store; either failure is returned with
  // the library's reason behind a prefix.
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
  // TLS is on exactly when a certificate is given.
  FSeguro = !Config.Certificado.empty();
  if (!FSeguro && !EsLoopback(Host) && !Config.EscuchaInsegura) {
    Motivo = "refusing plain HTTP on " + Host +
             ": passwords would cross the network readable; give --cert and --key, or --insecure-listen";
    return false;
  }
  if (!AbrirAlmacen(Config, FBase, FAlmacen, Motivo)) return false;
  FCatalogo = std::make_unique<TCatalogo>();
  // With no stages file the catalogue stays empty, and the records page then lists only stages
  // that have records.
  if (!Config.Fases.empty() && !FCatalogo->Cargar(Config.Fases, Motivo)) {
    Motivo = "cannot read the stages: " + Motivo;
    return false;
  }
  FContrasenyas = std::make_unique<TContrasenyas>();
  FServicio = std::make_unique<TServicio>(*FAlmacen, *FCatalogo, *FContrasenyas, Config, FSeguro);

  if (FSeguro) {
    auto Ssl = std::make_unique<httplib::SSLServer>(Config.Certificado.c_str(), Config.Clave.c_str());
    if (!Ssl->is_valid()) {
      Motivo = "cannot load the certificate " + Config.Certificado + " or its key " + Config.Clave;
      return false;
    }
    SSL_CTX_set_min_proto_version(Ssl->ssl_context(), TLS1_2_VERSION);
    FServidor = std::move(Ssl);
  } else {
    FServidor = std::make_unique<httplib::Server>();
  }
  const int Hilos = Config.Hilos;
  // Each accepted connection runs on a pool of Config.Hilos threads.
  FServidor->new_task_queue = [Hilos] { return new httplib::ThreadPool(static_cast<size_t>(Hilos)); };
  FServidor->set_read_timeout(SegundosLectura, 0);
  FServidor->set_write_timeout(SegundosLectura, 0);
  FServidor->set_keep_alive_timeout(SegundosLectura);
  // One kept-alive connection may carry up to 1000 requests before the library closes it.
  FServidor->set_keep_alive_max_count(1000);
  FServidor->set_payload_max_length(LimiteCuerpo);
  // Answers are small and written in pieces: without this, Nagle's rule and delayed
  // acknowledgements add 40 ms to every answer on a kept-alive connection.
  FServidor->set_tcp_nodelay(true);
  FServidor->set_logger(Registrar);
  // Any exception from a handler becomes a 500 whose body is "ERR1", the same failure word the
  // game protocol uses.
  FServidor->set_exception_handler([](const httplib::Request&, httplib::Response& Respuesta, std::exception_ptr) {
    Respuesta.status = 500;
    Respuesta.set_content("ERR1", "text/plain; charset=utf-8");
  });
  FServicio->Instalar(*FServidor);

  // Port 0 asks for any free port and FPuerto receives the one chosen; a failed bind gives -1, and
  // both failures end up below 1.
  if (PuertoPedido == 0) {
    FPuerto = FServidor->bind_to_any_port(Host);
  } else {
    FPuerto = FServidor->bind_to_port(Host, PuertoPedido) ? PuertoPedido : -1;
  }
  if (FPuerto <= 0) {
    Motivo = "cannot listen on " + Config.Escucha;
    return false;
  }
  // This runs after binding because the listening socket only exists once bound.
  AmpliarCola(FPuerto);
  std::cerr << "records in " << FBase->Descripcion() << "; " << FCatalogo->Fases().size() << " official stages\n";
  return true;
}

bool TServidorRecords::Servir() {
  if (!FServidor) return false;
  FSirviendo = true;
  // A Parar that came before Servir sets FParar, so listening is skipped and Servir returns true.
  const bool Bien = FParar || FServidor->listen_after_bind();
  FSirviendo = false;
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
  // A CR left by a Windows line ending is dropped, so it does not become part of the password.
  if (!Clave.empty() && Clave.back() == '\r') Clave.pop_back();
  if (Clave.empty() || Clave.find(' ') != std::string::npos) {
    Salida << "the password (first line of standard input) must be non-empty and without blanks\n";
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
  // The password is hashed as the MD5 text first, the same as in registration.
  const std::string Hash = Contrasenyas.Hash(MD5Texto(Clave));
  bool Nueva = false;
  // Nueva comes back true when the account did not exist; the exit codes are 2 for bad input, 1
  // for a store failure and 0 for success.
  if (Hash.empty() || !Almacen->GuardarCuenta(Nombre, Hash, Nueva)) {
    Salida << "cannot store the account in " << Base->Descripcion() << "\n";
    return 1;
  }
  Salida << (Nueva ? "account " + Nombre + " created\n" : "password of " + Nombre + " reset\n");
  return 0;
}
