// The network sessions' addresses: a server publishes its session under a logged-in
// account and refreshes it while it runs; players list the live ones.
#include <httplib.h>

#include <ctime>

#include "records/consulta.h"
#include "records/reglas.h"
#include "records/servicio.h"

namespace {

long long Ahora() { return static_cast<long long>(std::time(nullptr)); }

}  // namespace

std::string TServicio::DireccionDe(const httplib::Request& Peticion) {
  const std::string& Ip = Peticion.remote_addr;
  // The listening socket may be IPv6 and take IPv4 clients through it.
  if (Ip.rfind("::ffff:", 0) == 0 && Ip.find('.') != std::string::npos) return Ip.substr(7);
  return Ip;
}

std::string TServicio::Conectar(const httplib::Request& Peticion) {
  TPares Pares;
  if (!LeerConsulta(ConsultaDe(Peticion), Pares) || !ClavesEnOrden(Pares, {"Jug", "Pas"})) return "ERR3";
  const std::string &Nombre = Pares[0].second, &Pas = Pares[1].second;
  if (Nombre.empty() || !EsDigesto(Pas)) return "ERR3";
  if (!NombreCuentaValido(Nombre)) return "ERR2";
  TCuenta Cuenta;
  if (std::string Fallo = Comprobar(Nombre, Pas, Cuenta); !Fallo.empty()) return Fallo;
  return "OK";
}

std::string TServicio::PublicarSesion(const httplib::Request& Peticion) {
  TPares Pares;
  if (!LeerConsulta(ConsultaDe(Peticion), Pares) ||
      !ClavesEnOrden(Pares, {"Jug", "Pas", "Ses", "Fas", "Niv", "Pue", "Jgd", "Ver"}))
    return "ERR3";
  auto V = [&](size_t k) -> const std::string& { return Pares[k].second; };
  TSesionPublicada S;
  S.Nombre = V(2);
  S.Fase = V(3);
  S.Version = V(7);
  // No stage yet: the players are still gathering.
  if (V(0).empty() || !EsDigesto(V(1)) || !NombreSesionValido(S.Nombre) || (!S.Fase.empty() && !EsIdentificadorFase(S.Fase)) ||
      !LeerNumero(V(4), 0, 9999, S.Nivel) || !LeerNumero(V(5), 1, 65535, S.Puerto) ||
      !LeerNumero(V(6), 0, 8, S.Jugadores) || !EsVersion(S.Version))
    return "ERR3";
  if (!NombreCuentaValido(V(0))) return "ERR2";
  TCuenta Cuenta;
  if (std::string Fallo = Comprobar(V(0), V(1), Cuenta); !Fallo.empty()) return Fallo;
  S.Cuenta = Cuenta.Id;
  // Players reach the server where the service saw the request come from: an address in
  // the request could send them anywhere.
  S.Direccion = DireccionDe(Peticion);
  const long long Hora = Ahora();
  TLimitesSesiones Limites;
  Limites.Caducidad = Hora - SegundosCaducidadSesion;
  Limites.PorCuenta = SesionesPorCuenta;
  Limites.Total = SesionesEnTotal;
  return FAlmacen.PublicarSesion(S, Hora, Limites) ? "OK" : "ERR1";
}

std::string TServicio::RetirarSesion(const httplib::Request& Peticion) {
  TPares Pares;
  if (!LeerConsulta(ConsultaDe(Peticion), Pares) || !ClavesEnOrden(Pares, {"Jug", "Pas", "Pue"})) return "ERR3";
  long long Puerto = 0;
  if (Pares[0].second.empty() || !EsDigesto(Pares[1].second) || !LeerNumero(Pares[2].second, 1, 65535, Puerto))
    return "ERR3";
  if (!NombreCuentaValido(Pares[0].second)) return "ERR2";
  TCuenta Cuenta;
  if (std::string Fallo = Comprobar(Pares[0].second, Pares[1].second, Cuenta); !Fallo.empty()) return Fallo;
  return FAlmacen.RetirarSesion(Cuenta.Id, DireccionDe(Peticion), Puerto) ? "OK" : "ERR1";
}

std::string TServicio::ListarSesiones(const httplib::Request& Peticion) {
  TPares Pares;
  if (!LeerConsulta(ConsultaDe(Peticion), Pares) || !ClavesEnOrden(Pares, {"Jug", "Pas", "Ver"})) return "ERR3";
  const std::string &Nombre = Pares[0].second, &Pas = Pares[1].second, &Version = Pares[2].second;
  if (Nombre.empty() || !EsDigesto(Pas) || (!Version.empty() && !EsVersion(Version))) return "ERR3";
  if (!NombreCuentaValido(Nombre)) return "ERR2";
  // The servers' addresses are shown to players with an account only.
  TCuenta Cuenta;
  if (std::string Fallo = Comprobar(Nombre, Pas, Cuenta); !Fallo.empty()) return Fallo;
  const auto Lista = FAlmacen.Sesiones(Ahora() - SegundosCaducidadSesion, Version, SesionesListadas);
  if (!Lista) return "ERR1";
  // "OK", then one line per session, its fields split by tabs (no field may hold one).
  std::string Texto = "OK\n";
  for (const TSesionPublicada& S : *Lista)
    Texto += S.Direccion + '\t' + std::to_string(S.Puerto) + '\t' + S.Nombre + '\t' + S.Fase + '\t' +
             std::to_string(S.Nivel) + '\t' + std::to_string(S.Jugadores) + '\t' + S.Version + '\t' + S.Anfitrion +
             '\n';
  return Texto;
}
