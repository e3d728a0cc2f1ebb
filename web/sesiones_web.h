#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "web/peticion_web.h"

class TClienteWeb;

// The network sessions on the records service: the login check of the "Conectarse"
// dialog, a server's announcement of its session (published, refreshed while it runs,
// withdrawn at the end) and the list the "PartidasOnline" dialog shows. Every request
// runs on a worker of the web client; nothing here waits.

// The web account of a profile: its name and MD5Texto of its password.
struct TCredencialesWeb {
  std::string Nombre;
  std::string ContrasenyaMD5;
};

// What a server announces.
struct TAnuncioSesion {
  std::string Nombre;   // the session's name
  std::string Fase;     // the stage being played (its identifier)
  int32_t Nivel = 0;    // its place in the catalogue
  uint16_t Puerto = 6500;
  int32_t Jugadores = 0;
  std::string Version;  // of the session's protocol: only equal versions can play together
};

// One line of the list: the server's address as the service saw it.
struct TSesionListada {
  std::string Direccion;
  uint16_t Puerto = 0;
  std::string Nombre, Fase;
  int32_t Nivel = 0, Jugadores = 0;
  std::string Version, Anfitrion;
};

// What an answer of the service means to the game.
enum class TRespuestaSesiones {
  SinContacto,   // empty: the service could not be reached
  Correcta,      // "OK"
  Fallo,         // "ERR1": it could not do it now (busy, bound reached, endpoint taken)
  Credenciales,  // "ERR2": unknown account or wrong password
  Datos,         // "ERR3": a value it does not take
  Desconocida,   // anything else
};
TRespuestaSesiones LeerRespuestaSesiones(const std::string& Respuesta);

constexpr int32_t TimeOutSesiones = 15000;
// How often a server refreshes its announcement (the service drops it after 40 s).
constexpr int64_t MsRefrescoSesion = 10000;

std::string URLConectar(const std::string& Base, const TCredencialesWeb& Cuenta);
std::string URLPublicarSesion(const std::string& Base, const TCredencialesWeb& Cuenta, const TAnuncioSesion& Anuncio);
std::string URLRetirarSesion(const std::string& Base, const TCredencialesWeb& Cuenta, uint16_t Puerto);
std::string URLListaSesiones(const std::string& Base, const TCredencialesWeb& Cuenta, const std::string& Version);

// The sessions of a list answer ("OK" and one tab-separated line each). False when the
// answer is no list; lines that do not read as a session are skipped and counted in
// Descartadas.
bool LeerListaSesiones(const std::string& Respuesta, std::vector<TSesionListada>& Lista,
                       size_t* Descartadas = nullptr);

// The dialogs' access to the service: one request at a time, polled while they draw.
class TServicioSesiones {
 public:
  virtual ~TServicioSesiones() = default;
  virtual void EmpezarConexion(const TCredencialesWeb& Cuenta) = 0;
  virtual void EmpezarBusqueda(const TCredencialesWeb& Cuenta, const std::string& Version) = 0;
  // True while the request started last is still running.
  virtual bool Ocupado() const = 0;
  // Its answer body; empty when it failed.
  virtual std::string Respuesta() const = 0;
};

class TServicioSesionesCliente : public TServicioSesiones {
 public:
  explicit TServicioSesionesCliente(TClienteWeb& Cliente) : FCliente(Cliente) {}
  void EmpezarConexion(const TCredencialesWeb& Cuenta) override;
  void EmpezarBusqueda(const TCredencialesWeb& Cuenta, const std::string& Version) override;
  bool Ocupado() const override;
  std::string Respuesta() const override;

 private:
  TClienteWeb& FCliente;
  std::shared_ptr<TPeticionWeb> FPeticion;
};

// A server's announcement, kept alive by Actualizar on the game's clock.
class TPublicacionSesion {
 public:
  enum class TEstado {
    Pendiente,    // the first answer has not come yet
    Publicada,    // the service lists the session
    SinContacto,  // the service cannot be reached: players need the address by hand (m38)
    Rechazada,    // the service refused it (m39)
  };

  TPublicacionSesion(TClienteWeb& Cliente, TCredencialesWeb Cuenta);
  // Withdraws the announcement when it is still out.
  ~TPublicacionSesion();
  TPublicacionSesion(const TPublicacionSesion&) = delete;
  TPublicacionSesion& operator=(const TPublicacionSesion&) = delete;

  // Sends the announcement now.
  void Publicar(const TAnuncioSesion& Anuncio, int64_t AhoraMs);
  // Reads the last answer, and sends the announcement again (as it stands now) every
  // MsRefrescoSesion. True when the state changed at this call.
  bool Actualizar(const TAnuncioSesion& Anuncio, int64_t AhoraMs);
  // Takes the session off the list (the request goes on alone).
  void Retirar();

  TEstado Estado() const { return FEstado; }
  const TCredencialesWeb& Cuenta() const { return FCuenta; }
  // The language key of the message for the state the first answer left: "m38" when the
  // service was not reached, "m39" when it refused, "" otherwise.
  const char* ClaveAviso() const;

 private:
  TClienteWeb& FCliente;
  TCredencialesWeb FCuenta;
  std::shared_ptr<TPeticionWeb> FPeticion;
  TEstado FEstado = TEstado::Pendiente;
  int64_t FUltimoEnvio = 0;
  uint16_t FPuerto = 0;
  bool FEnviada = false;
};
