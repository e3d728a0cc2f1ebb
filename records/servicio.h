#pragma once
#include <map>
#include <mutex>
#include <string>

#include "records/almacen.h"
#include "records/catalogo.h"
#include "records/configuracion.h"
#include "records/contrasenyas.h"
#include "records/limite_peticiones.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The game's addresses and the flag pictures, installed on an HTTP(S) server.
// The game's scripts always answer 200 with one word ("OK", "ERR1", "ERR2", "ERR3"):
// the game's client turns any other status into "no contact" and never reads the word.
//   ERR1  the service could not do it now (database down, too many requests)
//   ERR2  unknown account, wrong password, or account locked for a while
//   ERR3  a value missing, repeated, out of order, malformed or impossible
class TServicio {
 public:
  TServicio(TAlmacen& Almacen, const TCatalogo& Catalogo, TContrasenyas& Contrasenyas, const TConfiguracion& Config,
            bool Seguro);
  void Instalar(httplib::Server& Servidor);

  // Wrong passwords in a row before an account is locked, and for how long.
  static constexpr int MaximoFallos = 5;
  static constexpr long long SegundosBloqueo = 15 * 60;
  // Totals above this cannot come from a real game.
  static constexpr long long MaximoTotal = 999'999'999;
  // A session not refreshed for this long is gone from the list (its server refreshes it
  // every SegundosRefresco).
  static constexpr long long SegundosCaducidadSesion = 40;
  static constexpr long long SegundosRefresco = 10;
  static constexpr long long SesionesPorCuenta = 4;
  static constexpr long long SesionesEnTotal = 1000;
  static constexpr long long SesionesListadas = 200;

 private:
  std::string CambiarContrasenya(const httplib::Request& Peticion);
  std::string SubirRecord(const httplib::Request& Peticion);
  // The network sessions: login check, publish or refresh, withdraw, list.
  std::string Conectar(const httplib::Request& Peticion);
  std::string PublicarSesion(const httplib::Request& Peticion);
  std::string RetirarSesion(const httplib::Request& Peticion);
  std::string ListarSesiones(const httplib::Request& Peticion);
  void Records(const httplib::Request& Peticion, httplib::Response& Respuesta);
  void Jugador(const std::string& Nombre, httplib::Response& Respuesta);
  void Registro(const httplib::Request& Peticion, httplib::Response& Respuesta);
  void BanderaGif(const httplib::Request& Peticion, httplib::Response& Respuesta);

  static constexpr const char* TipoTexto = "text/plain; charset=utf-8";
  static constexpr const char* TipoHTML = "text/html; charset=utf-8";
  // Headers of every page: no scripts, no outside resources, no framing by others.
  static void CabecerasPagina(httplib::Response& Respuesta);
  // The page for records that cannot be read now (database down).
  static void NoDisponible(httplib::Response& Respuesta);

  // The account of Nombre when Digesto is its password; otherwise the word to answer.
  // An unknown name costs the same check as a wrong password.
  std::string Comprobar(const std::string& Nombre, const std::string& Digesto, TCuenta& Cuenta);

  // The address a request came from, an IPv4 one mapped into IPv6 written as IPv4.
  static std::string DireccionDe(const httplib::Request& Peticion);

  TAlmacen& FAlmacen;
  const TCatalogo& FCatalogo;
  TContrasenyas& FContrasenyas;
  TLimitePeticiones FLimite;
  std::string FCarpetaBanderas;
  bool FSeguro;
  std::mutex FMutexBanderas;
  std::map<std::string, std::string> FBanderas;
};

// The query of a request, as it came (empty when none).
std::string ConsultaDe(const httplib::Request& Peticion);

// The folder of the running program (for the flags beside it).
std::string CarpetaPrograma();
