// The records service's side: one HTTP request, as a client sends it, parsed by the HTTP
// library and answered by the service's handlers (record upload, password change,
// records pages, registration form, flags), on a scratch SQLite database. No socket:
// the request's bytes are the stream the server reads.
#include <httplib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "records/almacen.h"
#include "records/base_datos.h"
#include "records/catalogo.h"
#include "fuzzing/comun/carpeta.h"
#include "records/configuracion.h"
#include "records/contrasenyas.h"
#include "engine/md5.h"
#include "records/servicio.h"

namespace {

// The request's bytes as the connection; what the server answers is dropped.
class TFlujo : public httplib::Stream {
 public:
  TFlujo(const uint8_t* Datos, size_t Largo) : FDatos(Datos), FLargo(Largo) {}
  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* Destino, size_t Cuanto) override {
    const size_t N = std::min(Cuanto, FLargo - FPos);
    std::memcpy(Destino, FDatos + FPos, N);
    FPos += N;
    return static_cast<ssize_t>(N);
  }
  ssize_t write(const char*, size_t Cuanto) override { return static_cast<ssize_t>(Cuanto); }
  void get_remote_ip_and_port(std::string& Ip, int& Puerto) const override {
    Ip = "192.0.2.7";
    Puerto = 40000;
  }
  void get_local_ip_and_port(std::string& Ip, int& Puerto) const override {
    Ip = "127.0.0.1";
    Puerto = 6500;
  }
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  const uint8_t* FDatos;
  size_t FLargo, FPos = 0;
};

class TServidor : public httplib::Server {
 public:
  void Atender(httplib::Stream& Flujo) {
    bool Cerrada = false;
    process_request(Flujo, true, Cerrada, [](httplib::Request&) {});
  }
};

struct TServicioPrueba {
  std::unique_ptr<TBaseDatos> Base;
  std::unique_ptr<TAlmacen> Almacen;
  TCatalogo Catalogo;
  TContrasenyas Contrasenyas;
  std::unique_ptr<TServicio> Servicio;
  TServidor Servidor;
};

TServicioPrueba* Prueba = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static TServicioPrueba P;
  std::string Motivo;
  P.Base = AbrirBaseDatos(fuzz::Carpeta() / "records.sqlite", 1, Motivo);
  if (!P.Base) std::abort();
  P.Almacen = std::make_unique<TAlmacen>(*P.Base);
  if (!P.Almacen->Migrar(Motivo)) std::abort();
  // One account, so that the password paths are reached (its password is "secreta").
  bool Existia = false;
  if (!P.Almacen->CrearCuenta("ANA", P.Contrasenyas.Hash(MD5Texto("secreta")), Existia)) std::abort();
  fuzz::Escribir(fuzz::Carpeta() / "Paises/es.gif", "GIF89a\x01\x00\x01\x00");
  TConfiguracion Config;
  Config.PeticionesPorSegundo = 0;  // every input is answered, none is turned away for speed
  Config.Banderas = fuzz::Carpeta() / "Paises";
  P.Servicio = std::make_unique<TServicio>(*P.Almacen, P.Catalogo, P.Contrasenyas, Config, false);
  // As the service sets up its server.
  P.Servidor.set_payload_max_length(8 * 1024);
  P.Servidor.set_exception_handler([](const httplib::Request&, httplib::Response& Respuesta, std::exception_ptr) {
    Respuesta.status = 500;
  });
  P.Servicio->Instalar(P.Servidor);
  Prueba = &P;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  TFlujo Flujo(Datos, Largo);
  Prueba->Servidor.Atender(Flujo);
  return 0;
}
