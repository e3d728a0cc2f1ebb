/*
 * Serves the game's scripts, the record pages and the flag pictures on a cpp-httplib server.
 * Instalar puts a per-address rate limit in front of every route, then binds each path to a
 * TServicio method. The game's scripts return one word, which Palabra sends as uncacheable plain
 * text. Requests that need an account go through Comprobar, which pairs FAlmacen's attempt
 * bookkeeping with FContrasenyas' digest check, before anything in the store changes. Query values
 * are read in a fixed key order from the raw query and checked with the predicates of reglas
 * before use.
 */
#include "records/servicio.h"

#include <httplib.h>
#include <unistd.h>

#include <ctime>

#include "records/consulta.h"
#include "engine/md5.h"
#include "records/paginas.h"
#include "records/reglas.h"

namespace {

// A short local name for ConsultaDe.
std::string Consulta(const httplib::Request& Peticion) { return ConsultaDe(Peticion); }

// The addresses the game calls: they answer one word, never a page.
bool EsScriptJuego(const std::string& Ruta) {
  // An exact match on the path, so these six answer a word even when the request is rate-limited.
  for (const char* Script : {"/cambiarcontrasenya.php", "/actualizarrecord.php", "/conectar.php", "/publicarpartida.php",
                             "/retirarpartida.php", "/partidas.php"})
    if (Ruta == Script) return true;
  return false;
}

}  // namespace

// Takes the raw target, so the query stays as it was sent, still percent-encoded; everything after
// the first "?" counts, so "/a?b?c" gives "b?c".
std::string ConsultaDe(const httplib::Request& Peticion) {
  const size_t Interrogacion = Peticion.target.find('?');
  return Interrogacion == std::string::npos ? std::string() : Peticion.target.substr(Interrogacion + 1);
}

void TServicio::CabecerasPagina(httplib::Response& Respuesta) {
  Respuesta.set_header("Content-Security-Policy",
                       "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; form-action 'self'; "
                       "base-uri 'none'; frame-ancestors 'self'");
  Respuesta.set_header("X-Content-Type-Options", "nosniff");
  Respuesta.set_header("Referrer-Policy", "no-referrer");
}

// readlink does not end the text with a zero, hence the length N and the one byte kept free; a
// failed read falls back to ".". Example: "/srv/rec/servidor" gives "/srv/rec".
std::string CarpetaPrograma() {
  char Ruta[4096];
  const ssize_t N = readlink("/proc/self/exe", Ruta, sizeof Ruta - 1);
  if (N <= 0) return ".";
  std::string Texto(Ruta, static_cast<size_t>(N));
  const size_t Barra = Texto.rfind('/');
  return Barra == std::string::npos ? "." : Texto.substr(0, Barra);
}

// FLimite is built from the configured rate and burst; with no Banderas folder configured, flags
// are looked for in "Paises" beside the program.
TServicio::TServicio(TAlmacen& Almacen, const TCatalogo& Catalogo, TContrasenyas& Contrasenyas,
                     const TConfiguracion& Config, bool Seguro)
    : FAlmacen(Almacen),
      FCatalogo(Catalogo),
      FContrasenyas(Contrasenyas),
      FLimite(Config.PeticionesPorSegundo, Config.Rafaga),
      FCarpetaBanderas(Config.Banderas.empty() ? CarpetaPrograma() + "/Paises" : Config.Banderas),
      FSeguro(Seguro) {}

void TServicio::Instalar(httplib::Server& Servidor) {
  // Runs before every route: when FLimite admits the address, Unhandled lets routing go on;
  // otherwise the request is answered here and no handler runs.
  Servidor.set_pre_routing_handler([this](const httplib::Request& Peticion, httplib::Response& Respuesta) {
    if (FLimite.Admitir(Peticion.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    if (EsScriptJuego(Peticion.path)) {
      // The game's scripts get ERR1 rather than a 429, which the game would take as no contact;
      // pages get a 429 with a retry hint.
      Respuesta.set_content("ERR1", TipoTexto);
    } else {
      Respuesta.status = 429;
      Respuesta.set_header("Retry-After", "5");
      CabecerasPagina(Respuesta);
      Respuesta.set_content(PaginaAviso("Demasiadas peticiones", "Espera unos segundos y vuelve a intentarlo."), TipoHTML);
    }
    return httplib::Server::HandlerResponse::Handled;
  });
  // Every game word goes out as plain text that must not be cached.
  auto Palabra = [](std::string Texto, httplib::Response& Respuesta) {
    Respuesta.set_header("Cache-Control", "no-store");
    Respuesta.set_content(std::move(Texto), TipoTexto);
  };
  Servidor.Get("/cambiarcontrasenya.php", [this, Palabra](const httplib::Request& P, httplib::Response& R) {
    Palabra(CambiarContrasenya(P), R);
  });
  Servidor.Get("/actualizarrecord.php", [this, Palabra](const httplib::Request& P, httplib::Response& R) {
    Palabra(SubirRecord(P), R);
  });
  Servidor.Get("/conectar.php", [this, Palabra](const httplib::Request& P, httplib::Response& R) {
    Palabra(Conectar(P), R);
  });
  Servidor.Get("/publicarpartida.php", [this, Palabra](const httplib::Request& P, httplib::Response& R) {
    Palabra(PublicarSesion(P), R);
  });
  Servidor.Get("/retirarpartida.php", [this, Palabra](const httplib::Request& P, httplib::Response& R) {
    Palabra(RetirarSesion(P), R);
  });
  Servidor.Get("/partidas.php", [this, Palabra](const httplib::Request& P, httplib::Response& R) {
    Palabra(ListarSesiones(P), R);
  });
  Servidor.Get("/jugadores.php", [this](const httplib::Request& P, httplib::Response& R) { Records(P, R); });
  Servidor.Get("/registro.php", [this](const httplib::Request& P, httplib::Response& R) { Registro(P, R); });
  Servidor.Post("/registro.php", [this](const httplib::Request& P, httplib::Response& R) { Registro(P, R); });
  // Only two lower-case letters match, so no other file name reaches BanderaGif.
  Servidor.Get(R"(/Paises/([a-z]{2})\.gif)", [this](const httplib::Request& P, httplib::Response& R) { BanderaGif(P, R); });
  // The root sends the browser to the record list with publi=n.
  Servidor.Get("/", [](const httplib::Request&, httplib::Response& R) { R.set_redirect("jugadores.php?publi=n"); });
}

// An empty outer result from BuscarCuenta gives ERR1; an empty inner one means there is no such
// account.
std::string TServicio::Comprobar(const std::string& Nombre, const std::string& Digesto, TCuenta& Cuenta) {
  const auto Buscada = FAlmacen.BuscarCuenta(Nombre);
  if (!Buscada) return "ERR1";
  const long long Ahora = static_cast<long long>(std::time(nullptr));
  if (!*Buscada) {
    // The very steps of a wrong password, on no account: the database's share of the
    // time is the same too.
    FAlmacen.EmpezarIntento(0, MaximoFallos, Ahora);
    FContrasenyas.VerificarFicticia(Digesto);
    FAlmacen.AcabarIntento(0, false, MaximoFallos, Ahora + SegundosBloqueo);
    return "ERR2";
  }
  Cuenta = **Buscada;
  // A locked account answers ERR2 before any check, so guesses made during the lock neither run a
  // check nor count as attempts.
  if (Cuenta.BloqueadaHasta > Ahora) return "ERR2";
  // A digest that checked out a moment ago against this very hash is no guess.
  if (FContrasenyas.Recordada(Cuenta.Id, Cuenta.Hash, Digesto)) {
    // A good digest clears the earlier failures.
    if (Cuenta.Fallos > 0) FAlmacen.BorrarFallos(Cuenta.Id);
    return {};
  }
  // An empty result answers ERR1 and false answers ERR2, both without checking the digest.
  const std::optional<bool> Turno = FAlmacen.EmpezarIntento(Cuenta.Id, MaximoFallos, Ahora);
  if (!Turno) return "ERR1";
  if (!*Turno) return "ERR2";
  const bool Correcta = FContrasenyas.Verificar(Cuenta.Id, Cuenta.Hash, Digesto);
  // Each checked attempt is closed with its outcome, MaximoFallos, and the end of a possible lock
  // at Ahora + 900 seconds.
  FAlmacen.AcabarIntento(Cuenta.Id, Correcta, MaximoFallos, Ahora + SegundosBloqueo);
  return Correcta ? std::string() : std::string("ERR2");
}

std::string TServicio::CambiarContrasenya(const httplib::Request& Peticion) {
  TPares Pares;
  // The keys must be exactly Jug, Pas and NPa in that order, or the answer is ERR3; the indices 0
  // to 2 below rely on this.
  if (!LeerConsulta(Consulta(Peticion), Pares) || !ClavesEnOrden(Pares, {"Jug", "Pas", "NPa"})) return "ERR3";
  const std::string &Nombre = Pares[0].second, &Pas = Pares[1].second, &Nueva = Pares[2].second;
  if (Nombre.empty() || Pas.empty() || Nueva.empty()) return "ERR3";
  if (!EsDigesto(Pas) || !EsDigesto(Nueva)) return "ERR3";
  // A malformed name answers ERR2, the same as an unknown account.
  if (!NombreCuentaValido(Nombre)) return "ERR2";
  // The digest of an empty password would leave the account open to anyone.
  if (Nueva == MD5Texto("")) return "ERR1";
  TCuenta Cuenta;
  // Comprobar fills Cuenta only when it returns an empty string.
  if (std::string Fallo = Comprobar(Nombre, Pas, Cuenta); !Fallo.empty()) return Fallo;
  const std::string Hash = FContrasenyas.Hash(Nueva);
  // The old hash goes along with the new one; an empty hash or a refused change answers ERR1.
  if (Hash.empty() || !FAlmacen.CambiarHash(Cuenta.Id, Cuenta.Hash, Hash)) return "ERR1";
  // After the change, drops what Recordada keeps for this account.
  FContrasenyas.Olvidar(Cuenta.Id);
  return "OK";
}

std::string TServicio::SubirRecord(const httplib::Request& Peticion) {
  // The order matters: V(k) below is the k-th key of this list, so V(3) is Rec and V(16) is fdg.
  static const std::vector<std::string_view> Claves = {"Fas", "Jug", "Pas", "Rec", "ReF", "CRC", "CRF", "Lng", "Ver",
                                                       "SVer", "VFas", "Vic", "Onl", "VOn", "Idm", "idp", "fdg", "trk"};
  TPares Pares;
  if (!LeerConsulta(Consulta(Peticion), Pares) || !ClavesEnOrden(Pares, Claves)) return "ERR3";
  auto V = [&](size_t k) -> const std::string& { return Pares[k].second; };
  TRecordSubido D;
  D.Fase = V(0);
  const std::string& Nombre = V(1);
  bool Online = false, VOnline = false;
  long long Version = 0;
  // Any malformed value answers ERR3. VOn must be a version when Onl is "S", and an "S"/"N" flag
  // otherwise.
  if (!EsIdentificadorFase(D.Fase) || !EsDigesto(V(2)) || !LeerEntero32(V(3), D.Total) ||
      !LeerEntero32(V(4), D.PuntosFase) || !EsDigesto(V(5)) || !EsDigesto(V(6)) || !EsCodigoPais(V(7)) ||
      !LeerEntero32(V(8), Version) || !TextoCorto(V(9), 4) || !TextoCorto(V(10), 32) || !LeerSiNo(V(11), D.Victoria) ||
      !LeerSiNo(V(12), Online) || !(Online ? EsVersion(V(13)) : LeerSiNo(V(13), VOnline)) || !TextoCorto(V(14), 32) ||
      !LeerEntero32(V(15), D.Idp) ||
      !TextoCorto(V(16), 16) || !LeerSiNo(V(17), D.Trampa))
    return "ERR3";
  if (Nombre.empty()) return "ERR3";
  if (!NombreCuentaValido(Nombre)) return "ERR2";
  // The check digest, built from the scores exactly as the game builds it.
  if (MD5Texto(V(3) + D.Fase + Nombre + V(4)) != V(5)) return "ERR3";
  // The scores must hold 0 ≤ PuntosFase ≤ Total ≤ MaximoTotal.
  if (D.Total < 0 || D.PuntosFase < 0 || D.PuntosFase > D.Total || D.Total > MaximoTotal) return "ERR3";
  D.Pais = V(7);
  // Ver and SVer are joined, so "7" and "A" give "7A".
  D.Version = V(8) + V(9);
  D.VersionFase = V(10);
  D.Idioma = V(14);
  D.Crf = V(6);
  D.Huella = V(16);
  // A record from a network session carries that session's version.
  D.Online = Online;
  if (Online) D.VersionOnline = V(13);

  TCuenta Cuenta;
  // The account check comes after all parsing, so a malformed upload costs no password attempt.
  if (std::string Fallo = Comprobar(Nombre, V(2), Cuenta); !Fallo.empty()) return Fallo;
  D.Cuenta = Cuenta.Id;

  // Cheated runs and stages that are not the official ones are kept, but apart.
  const TFaseOficial* Oficial = FCatalogo.Buscar(D.Fase);
  // A cheated run is marked Trampa even on an official stage. With an empty catalogue no stage is
  // marked unofficial; otherwise an unknown stage, or a CRF unlike the catalogue's CRC, is set
  // apart.
  if (D.Trampa)
    D.Apartado = TApartado::Trampa;
  else if (!FCatalogo.Vacio() && (!Oficial || Oficial->CRC != D.Crf))
    D.Apartado = TApartado::FaseNoOficial;
  // ERR1 when the store refuses the record.
  return FAlmacen.GuardarRecord(D) ? "OK" : "ERR1";
}
