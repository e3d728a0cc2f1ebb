/*
 * Builds the records service's login, announce, withdraw and list requests as URLs and reads its
 * plain-text answers into TRespuestaSesiones values and TSesionListada lines.
 * TServicioSesionesCliente and TPublicacionSesion launch those URLs on the shared TClienteWeb and
 * keep the returned TPeticionWeb to poll it later. In TPublicacionSesion, Publicar sends the
 * announcement and stamps the time. Actualizar reads a finished answer and resends once
 * MsRefrescoSesion has passed with nothing pending. Retirar, also run by the destructor, sends one
 * withdrawal unless the service was last unreachable.
 */
#include "web/sesiones_web.h"

#include <charconv>

#include "web/cliente_web.h"
#include "web/url_web.h"

namespace {

// Strips leading and trailing bytes up to and including the space (tabs, CR, LF). The unsigned
// cast keeps bytes above 0x7F from comparing as negative and being stripped.
std::string Recortada(const std::string& Texto) {
  size_t inicio = 0, fin = Texto.size();
  while (inicio < fin && static_cast<unsigned char>(Texto[inicio]) <= ' ') ++inicio;
  while (fin > inicio && static_cast<unsigned char>(Texto[fin - 1]) <= ' ') --fin;
  return Texto.substr(inicio, fin - inicio);
}

// Fills Valor only when the whole text is a decimal integer in [Minimo, Maximo]. Reading into long
// long first lets the range test run before narrowing, so "70000" fails for a uint16_t instead of
// wrapping, and "80x" fails because from_chars must consume every byte.
template <typename T>
bool Numero(const std::string& Texto, T Minimo, T Maximo, T& Valor) {
  long long v = 0;
  const auto [fin, error] = std::from_chars(Texto.data(), Texto.data() + Texto.size(), v);
  if (Texto.empty() || error != std::errc() || fin != Texto.data() + Texto.size() || v < Minimo || v > Maximo)
    return false;
  Valor = static_cast<T>(v);
  return true;
}

}  // namespace

// An empty answer is tested before trimming; an all-blank answer trims to empty and ends as
// Desconocida. "OK" need only fill the first line, but an ERR code must be the whole trimmed
// answer, so "ERR1\nmore" is Desconocida.
TRespuestaSesiones LeerRespuestaSesiones(const std::string& Respuesta) {
  if (Respuesta.empty()) return TRespuestaSesiones::SinContacto;
  const std::string r = Recortada(Respuesta);
  // The list answer begins with "OK" on a line of its own.
  const std::string primera = r.substr(0, r.find('\n'));
  if (Recortada(primera) == "OK") return TRespuestaSesiones::Correcta;
  if (r == "ERR1") return TRespuestaSesiones::Fallo;
  if (r == "ERR2") return TRespuestaSesiones::Credenciales;
  if (r == "ERR3") return TRespuestaSesiones::Datos;
  return TRespuestaSesiones::Desconocida;
}

std::string URLConectar(const std::string& Base, const TCredencialesWeb& Cuenta) {
  return URLScript(Base, "conectar.php", {{"Jug", Cuenta.Nombre}, {"Pas", Cuenta.ContrasenyaMD5}});
}

std::string URLPublicarSesion(const std::string& Base, const TCredencialesWeb& Cuenta, const TAnuncioSesion& A) {
  return URLScript(Base, "publicarpartida.php",
                  {{"Jug", Cuenta.Nombre},
                   {"Pas", Cuenta.ContrasenyaMD5},
                   {"Ses", A.Nombre},
                   {"Fas", A.Fase},
                   {"Niv", std::to_string(A.Nivel)},
                   {"Pue", std::to_string(A.Puerto)},
                   {"Jgd", std::to_string(A.Jugadores)},
                   {"Ver", A.Version}});
}

std::string URLRetirarSesion(const std::string& Base, const TCredencialesWeb& Cuenta, uint16_t Puerto) {
  return URLScript(Base, "retirarpartida.php",
                  {{"Jug", Cuenta.Nombre}, {"Pas", Cuenta.ContrasenyaMD5}, {"Pue", std::to_string(Puerto)}});
}

std::string URLListaSesiones(const std::string& Base, const TCredencialesWeb& Cuenta, const std::string& Version) {
  return URLScript(Base, "partidas.php", {{"Jug", Cuenta.Nombre}, {"Pas", Cuenta.ContrasenyaMD5}, {"Ver", Version}});
}

bool LeerListaSesiones(const std::string& Respuesta, std::vector<TSesionListada>& Lista, size_t* Descartadas) {
  Lista.clear();
  if (Descartadas) *Descartadas = 0;
  if (LeerRespuestaSesiones(Respuesta) != TRespuestaSesiones::Correcta) return false;
  size_t inicio = Respuesta.find('\n');
  // Each pass takes the text from just after the newline at inicio up to the next newline or the
  // end. inicio then moves to that next newline, and npos ends the loop after the last line.
  while (inicio != std::string::npos && inicio < Respuesta.size()) {
    const size_t fin = Respuesta.find('\n', inicio + 1);
    std::string linea = Respuesta.substr(inicio + 1, fin == std::string::npos ? std::string::npos : fin - inicio - 1);
    inicio = fin;
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (linea.empty()) continue;
    std::vector<std::string> campos;
    // Splits on every tab and keeps empty fields, so "a\t\tb" gives three fields.
    for (size_t p = 0;;) {
      const size_t tab = linea.find('\t', p);
      campos.push_back(linea.substr(p, tab == std::string::npos ? std::string::npos : tab - p));
      if (tab == std::string::npos) break;
      p = tab + 1;
    }
    TSesionListada s;
    // Field order is address, port, name, stage, level, players, version, host; a line is kept
    // only with exactly eight fields, a non-empty address, port 1–65535, level 0–9999 and 0–8
    // players, so a port "0" or a ninth field discards it.
    if (campos.size() != 8 || campos[0].empty() || !Numero<uint16_t>(campos[1], 1, 65535, s.Puerto) ||
        !Numero<int32_t>(campos[4], 0, 9999, s.Nivel) || !Numero<int32_t>(campos[5], 0, 8, s.Jugadores)) {
      if (Descartadas) ++*Descartadas;
      continue;
    }
    s.Direccion = campos[0];
    s.Nombre = campos[2];
    s.Fase = campos[3];
    s.Version = campos[6];
    s.Anfitrion = campos[7];
    Lista.push_back(std::move(s));
  }
  return true;
}

void TServicioSesionesCliente::EmpezarConexion(const TCredencialesWeb& Cuenta) {
  FPeticion = FCliente.Lanzar(URLConectar(FCliente.URL(), Cuenta), TimeOutSesiones);
}

void TServicioSesionesCliente::EmpezarBusqueda(const TCredencialesWeb& Cuenta, const std::string& Version) {
  FPeticion = FCliente.Lanzar(URLListaSesiones(FCliente.URL(), Cuenta, Version), TimeOutSesiones);
}

bool TServicioSesionesCliente::Ocupado() const { return FPeticion && !FPeticion->Terminada(); }

std::string TServicioSesionesCliente::Respuesta() const { return FPeticion ? FPeticion->HTML() : std::string(); }

TPublicacionSesion::TPublicacionSesion(TClienteWeb& Cliente, TCredencialesWeb Cuenta)
    : FCliente(Cliente), FCuenta(std::move(Cuenta)) {}

TPublicacionSesion::~TPublicacionSesion() { Retirar(); }

void TPublicacionSesion::Publicar(const TAnuncioSesion& Anuncio, int64_t AhoraMs) {
  FPuerto = Anuncio.Puerto;
  FPeticion = FCliente.Lanzar(URLPublicarSesion(FCliente.URL(), FCuenta, Anuncio), TimeOutSesiones);
  FUltimoEnvio = AhoraMs;
  FEnviada = true;
}

bool TPublicacionSesion::Actualizar(const TAnuncioSesion& Anuncio, int64_t AhoraMs) {
  // Does nothing before the first Publicar, unless a request is still pending; after Retirar or a
  // credentials refusal a pending answer is still read.
  if (!FEnviada && !FPeticion) return false;
  const TEstado antes = FEstado;
  if (FPeticion && FPeticion->Terminada()) {
    const TRespuestaSesiones r = LeerRespuestaSesiones(FPeticion->HTML());
    // Dropping the finished request lets the refresh below go out; ERR1, ERR3 and unknown answers
    // all end as Rechazada.
    FPeticion.reset();
    if (r == TRespuestaSesiones::Correcta)
      FEstado = TEstado::Publicada;
    else if (r == TRespuestaSesiones::SinContacto)
      FEstado = TEstado::SinContacto;
    else
      FEstado = TEstado::Rechazada;
    // A password the service refuses is not sent again every few seconds: that would
    // only lock the account.
    if (r == TRespuestaSesiones::Credenciales) FEnviada = false;
  }
  // A refresh waits for the answer of the one before, so a slow service is never asked
  // twice at once; a service that was down is asked again all the same.
  if (FEnviada && !FPeticion && AhoraMs - FUltimoEnvio >= MsRefrescoSesion) Publicar(Anuncio, AhoraMs);
  return FEstado != antes;
}

void TPublicacionSesion::Retirar() {
  // Clearing FEnviada first turns a second call, or the destructor after an explicit Retirar, into
  // nothing. The withdrawal is launched and not kept, so it runs on after this object is gone.
  if (!FEnviada) return;
  FEnviada = false;
  if (FEstado == TEstado::SinContacto) return;
  FCliente.Lanzar(URLRetirarSesion(FCliente.URL(), FCuenta, FPuerto), TimeOutSesiones);
}

const char* TPublicacionSesion::ClaveAviso() const {
  // The key follows the current state, so a later refresh can change or clear it; Pendiente and
  // Publicada give "".
  switch (FEstado) {
    case TEstado::SinContacto: return "m38";
    case TEstado::Rechazada: return "m39";
    default: return "";
  }
}
