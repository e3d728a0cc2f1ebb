#include "servicio.h"

#include <httplib.h>
#include <sodium.h>
#include <unistd.h>

#include <ctime>

#include "consulta.h"
#include "fichero_seguro.h"
#include "md5.h"
#include "paginas.h"
#include "reglas.h"

namespace {

constexpr size_t LimiteBandera = 64 * 1024;
constexpr int FasesPorPagina = 30;
constexpr int JugadoresPorPagina = 25;

const char* const TipoTexto = "text/plain; charset=utf-8";
const char* const TipoHTML = "text/html; charset=utf-8";

std::string Consulta(const httplib::Request& Peticion) {
  const size_t Interrogacion = Peticion.target.find('?');
  return Interrogacion == std::string::npos ? std::string() : Peticion.target.substr(Interrogacion + 1);
}

void CabecerasPagina(httplib::Response& Respuesta) {
  Respuesta.set_header("Content-Security-Policy",
                       "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; form-action 'self'; "
                       "base-uri 'none'; frame-ancestors 'self'");
  Respuesta.set_header("X-Content-Type-Options", "nosniff");
  Respuesta.set_header("Referrer-Policy", "no-referrer");
}

int Entero(const httplib::Request& Peticion, const char* Clave, int Minimo, int Maximo) {
  long long V = 0;
  if (!LeerEntero32(Peticion.get_param_value(Clave), V)) return Minimo;
  return static_cast<int>(std::clamp<long long>(V, Minimo, Maximo));
}

std::string Galleta(const httplib::Request& Peticion, const std::string& Nombre) {
  const std::string Todas = Peticion.get_header_value("Cookie");
  size_t Pos = 0;
  while (Pos < Todas.size()) {
    size_t Fin = Todas.find(';', Pos);
    if (Fin == std::string::npos) Fin = Todas.size();
    std::string Par = Todas.substr(Pos, Fin - Pos);
    Par.erase(0, Par.find_first_not_of(' '));
    if (Par.rfind(Nombre + "=", 0) == 0) return Par.substr(Nombre.size() + 1);
    Pos = Fin + 1;
  }
  return {};
}

bool EsToken(const std::string& Texto) {
  return Texto.size() == 64 && Texto.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string NuevoToken() {
  unsigned char Bytes[32];
  randombytes_buf(Bytes, sizeof Bytes);
  char Hex[65];
  sodium_bin2hex(Hex, sizeof Hex, Bytes, sizeof Bytes);
  return Hex;
}

// A form body: like a query, but "+" is a blank there.
bool LeerFormulario(std::string Cuerpo, TPares& Pares) {
  for (char& C : Cuerpo)
    if (C == '+') C = ' ';
  return LeerConsulta(Cuerpo, Pares);
}

const std::string* Campo(const TPares& Pares, std::string_view Clave) {
  const std::string* Hallado = nullptr;
  for (const auto& [K, V] : Pares) {
    if (K != Clave) continue;
    if (Hallado) return nullptr;  // repeated
    Hallado = &V;
  }
  return Hallado;
}

}  // namespace

std::string CarpetaPrograma() {
  char Ruta[4096];
  const ssize_t N = readlink("/proc/self/exe", Ruta, sizeof Ruta - 1);
  if (N <= 0) return ".";
  std::string Texto(Ruta, static_cast<size_t>(N));
  const size_t Barra = Texto.rfind('/');
  return Barra == std::string::npos ? "." : Texto.substr(0, Barra);
}

TServicio::TServicio(TAlmacen& Almacen, const TCatalogo& Catalogo, TContrasenyas& Contrasenyas,
                     const TConfiguracion& Config, bool Seguro)
    : FAlmacen(Almacen),
      FCatalogo(Catalogo),
      FContrasenyas(Contrasenyas),
      FLimite(Config.PeticionesPorSegundo, Config.Rafaga),
      FCarpetaBanderas(Config.Banderas.empty() ? CarpetaPrograma() + "/Paises" : Config.Banderas),
      FSeguro(Seguro) {}

void TServicio::Instalar(httplib::Server& Servidor) {
  Servidor.set_pre_routing_handler([this](const httplib::Request& Peticion, httplib::Response& Respuesta) {
    if (FLimite.Admitir(Peticion.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
    if (Peticion.path == "/cambiarcontrasenya.php" || Peticion.path == "/actualizarrecord.php") {
      Respuesta.set_content("ERR1", TipoTexto);
    } else {
      Respuesta.status = 429;
      Respuesta.set_header("Retry-After", "5");
      CabecerasPagina(Respuesta);
      Respuesta.set_content(PaginaAviso("Demasiadas peticiones", "Espera unos segundos y vuelve a intentarlo."), TipoHTML);
    }
    return httplib::Server::HandlerResponse::Handled;
  });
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
  Servidor.Get("/jugadores.php", [this](const httplib::Request& P, httplib::Response& R) { Records(P, R); });
  Servidor.Get("/registro.php", [this](const httplib::Request& P, httplib::Response& R) { Registro(P, R); });
  Servidor.Post("/registro.php", [this](const httplib::Request& P, httplib::Response& R) { Registro(P, R); });
  Servidor.Get(R"(/Paises/([a-z]{2})\.gif)", [this](const httplib::Request& P, httplib::Response& R) { BanderaGif(P, R); });
  Servidor.Get("/", [](const httplib::Request&, httplib::Response& R) { R.set_redirect("jugadores.php?publi=n"); });
}

std::string TServicio::Comprobar(const TCuenta& Cuenta, const std::string& Digesto) {
  if (Cuenta.BloqueadaHasta > static_cast<long long>(std::time(nullptr))) return "ERR2";
  if (FContrasenyas.Verificar(Cuenta.Id, Cuenta.Hash, Digesto)) {
    if (Cuenta.Fallos > 0) FAlmacen.BorrarFallos(Cuenta.Id);
    return {};
  }
  FAlmacen.AnotarFallo(Cuenta.Id, MaximoFallos, static_cast<long long>(std::time(nullptr)) + SegundosBloqueo);
  return "ERR2";
}

std::string TServicio::CambiarContrasenya(const httplib::Request& Peticion) {
  TPares Pares;
  if (!LeerConsulta(Consulta(Peticion), Pares) || !ClavesEnOrden(Pares, {"Jug", "Pas", "NPa"})) return "ERR3";
  const std::string &Nombre = Pares[0].second, &Pas = Pares[1].second, &Nueva = Pares[2].second;
  if (Nombre.empty() || Pas.empty() || Nueva.empty()) return "ERR3";
  if (!EsDigesto(Pas) || !EsDigesto(Nueva)) return "ERR3";
  if (!NombreCuentaValido(Nombre)) return "ERR2";
  // The digest of an empty password would leave the account open to anyone.
  if (Nueva == MD5Texto("")) return "ERR1";
  const auto Buscada = FAlmacen.BuscarCuenta(Nombre);
  if (!Buscada) return "ERR1";
  if (!*Buscada) return "ERR2";
  const TCuenta& Cuenta = **Buscada;
  if (std::string Fallo = Comprobar(Cuenta, Pas); !Fallo.empty()) return Fallo;
  const std::string Hash = FContrasenyas.Hash(Nueva);
  if (Hash.empty() || !FAlmacen.CambiarHash(Cuenta.Id, Cuenta.Hash, Hash)) return "ERR1";
  FContrasenyas.Olvidar(Cuenta.Id);
  return "OK";
}

std::string TServicio::SubirRecord(const httplib::Request& Peticion) {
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
  if (!EsIdentificadorFase(D.Fase) || !EsDigesto(V(2)) || !LeerEntero32(V(3), D.Total) ||
      !LeerEntero32(V(4), D.PuntosFase) || !EsDigesto(V(5)) || !EsDigesto(V(6)) || !EsCodigoPais(V(7)) ||
      !LeerEntero32(V(8), Version) || !TextoCorto(V(9), 4) || !TextoCorto(V(10), 32) || !LeerSiNo(V(11), D.Victoria) ||
      !LeerSiNo(V(12), Online) || !LeerSiNo(V(13), VOnline) || !TextoCorto(V(14), 32) || !LeerEntero32(V(15), D.Idp) ||
      !TextoCorto(V(16), 16) || !LeerSiNo(V(17), D.Trampa))
    return "ERR3";
  if (!NombreCuentaValido(Nombre)) return "ERR2";
  // The check digest, built from the scores exactly as the game builds it.
  if (MD5Texto(V(3) + D.Fase + Nombre + V(4)) != V(5)) return "ERR3";
  if (D.Total < 0 || D.PuntosFase < 0 || D.PuntosFase > D.Total || D.Total > MaximoTotal) return "ERR3";
  D.Pais = V(7);
  D.Version = V(8) + V(9);
  D.VersionFase = V(10);
  D.Idioma = V(14);
  D.Crf = V(6);
  D.Huella = V(16);

  const auto Buscada = FAlmacen.BuscarCuenta(Nombre);
  if (!Buscada) return "ERR1";
  if (!*Buscada) return "ERR2";
  if (std::string Fallo = Comprobar(**Buscada, V(2)); !Fallo.empty()) return Fallo;
  D.Cuenta = (*Buscada)->Id;

  // Cheated runs and stages that are not the official ones are kept, but apart.
  const TFaseOficial* Oficial = FCatalogo.Buscar(D.Fase);
  if (D.Trampa)
    D.Apartado = TApartado::Trampa;
  else if (!FCatalogo.Vacio() && (!Oficial || Oficial->CRC != D.Crf))
    D.Apartado = TApartado::FaseNoOficial;
  return FAlmacen.GuardarRecord(D) ? "OK" : "ERR1";
}

void TServicio::Records(const httplib::Request& Peticion, httplib::Response& Respuesta) {
  CabecerasPagina(Respuesta);
  const auto Totales = FAlmacen.MejoresTotales();
  const auto Puntos = FAlmacen.MejoresPuntosFase();
  const auto Cuantos = FAlmacen.ContarJugadores();
  if (!Totales || !Puntos || !Cuantos) {
    Respuesta.status = 503;
    Respuesta.set_content(PaginaAviso("Records", "Los records no se pueden leer ahora. Prueba dentro de un rato."),
                          TipoHTML);
    return;
  }
  // Every official stage in catalogue order; without a catalogue, the stages that have records.
  std::vector<TFilaFase> Todas;
  std::map<std::string, size_t> Indice;
  for (const TFaseOficial& F : FCatalogo.Fases()) {
    Indice[F.Identificador] = Todas.size();
    Todas.push_back({F.Identificador, F.Nombre, std::nullopt, std::nullopt});
  }
  auto Fila = [&](const std::string& Fase) -> TFilaFase& {
    auto [It, Nueva] = Indice.try_emplace(Fase, Todas.size());
    if (Nueva) Todas.push_back({Fase, Fase, std::nullopt, std::nullopt});
    return Todas[It->second];
  };
  for (const TMejorFase& M : *Totales) Fila(M.Fase).Total = M;
  for (const TMejorFase& M : *Puntos) Fila(M.Fase).Puntos = M;

  TVistaRecords Vista;
  Vista.PaginasFases = std::max<int>(1, static_cast<int>((Todas.size() + FasesPorPagina - 1) / FasesPorPagina));
  Vista.PaginaFases = Entero(Peticion, "pf", 1, Vista.PaginasFases);
  const size_t Desde = static_cast<size_t>(Vista.PaginaFases - 1) * FasesPorPagina;
  for (size_t k = Desde; k < Todas.size() && k < Desde + FasesPorPagina; ++k) Vista.Fases.push_back(Todas[k]);

  Vista.PaginasJugadores = std::max<int>(1, static_cast<int>((*Cuantos + JugadoresPorPagina - 1) / JugadoresPorPagina));
  Vista.PaginaJugadores = Entero(Peticion, "pj", 1, Vista.PaginasJugadores);
  Vista.PrimerPuesto = static_cast<long long>(Vista.PaginaJugadores - 1) * JugadoresPorPagina + 1;
  const auto Jugadores = FAlmacen.Jugadores(Vista.PrimerPuesto - 1, JugadoresPorPagina);
  if (!Jugadores) {
    Respuesta.status = 503;
    Respuesta.set_content(PaginaAviso("Records", "Los records no se pueden leer ahora. Prueba dentro de un rato."),
                          TipoHTML);
    return;
  }
  Vista.Jugadores = *Jugadores;
  Respuesta.set_content(PaginaRecords(Vista), TipoHTML);
}

void TServicio::Registro(const httplib::Request& Peticion, httplib::Response& Respuesta) {
  CabecerasPagina(Respuesta);
  Respuesta.set_header("Cache-Control", "no-store");
  TVistaRegistro Vista;
  const std::string Guardado = Galleta(Peticion, "csrf");
  Vista.Token = EsToken(Guardado) ? Guardado : NuevoToken();
  Respuesta.set_header("Set-Cookie", "csrf=" + Vista.Token + "; Path=/; HttpOnly; SameSite=Strict" +
                                         (FSeguro ? "; Secure" : ""));
  if (Peticion.method == "POST") {
    TPares Pares;
    const std::string *Token = nullptr, *Nombre = nullptr, *Clave = nullptr, *Clave2 = nullptr;
    if (LeerFormulario(Peticion.body, Pares)) {
      Token = Campo(Pares, "csrf");
      Nombre = Campo(Pares, "nombre");
      Clave = Campo(Pares, "clave");
      Clave2 = Campo(Pares, "clave2");
    }
    if (Nombre) Vista.Nombre = *Nombre;
    if (!Token || !Nombre || !Clave || !Clave2) {
      Vista.Error = "Faltan datos: rellena todos los campos.";
    } else if (!EsToken(Guardado) || Token->size() != Guardado.size() ||
               sodium_memcmp(Token->data(), Guardado.data(), Guardado.size()) != 0) {
      Vista.Error = "El formulario ha caducado. Vuelve a enviarlo.";
    } else if (Nombre->find(' ') != std::string::npos) {
      Vista.Error = "El nombre del jugador no puede contener espacios.";
    } else if (!NombreCuentaValido(*Nombre)) {
      Vista.Error = "El nombre debe tener de 1 a 15 caracteres, sin espacios ni los signos & # = % + ? * / \\ : \" < > |.";
    } else if (Clave->find(' ') != std::string::npos) {
      Vista.Error = "La contraseña no puede contener espacios.";
    } else if (Clave->size() < 4 || Clave->size() > 64) {
      Vista.Error = "La contraseña debe tener de 4 a 64 caracteres.";
    } else if (*Clave != *Clave2) {
      Vista.Error = "Las contraseñas no coinciden.";
    } else {
      const std::string Hash = FContrasenyas.Hash(MD5Texto(*Clave));
      bool Existia = false;
      if (Hash.empty() || !FAlmacen.CrearCuenta(*Nombre, Hash, Existia)) {
        Respuesta.status = 503;
        Vista.Error = "No se puede crear la cuenta ahora. Prueba dentro de un rato.";
      } else if (Existia) {
        Vista.Error = "Ya existe una cuenta con ese nombre.";
      } else {
        Vista.Hecho = true;
      }
    }
    if (!Vista.Hecho && Respuesta.status != 503) Respuesta.status = 400;
  }
  Respuesta.set_content(PaginaRegistro(Vista), TipoHTML);
}

void TServicio::BanderaGif(const httplib::Request& Peticion, httplib::Response& Respuesta) {
  const std::string Codigo = Peticion.matches[1];
  std::string Datos;
  {
    std::lock_guard Cerrojo(FMutexBanderas);
    auto It = FBanderas.find(Codigo);
    if (It != FBanderas.end()) {
      Datos = It->second;
    } else {
      std::string Leido;
      if (LeerFicheroRegular(FCarpetaBanderas + "/" + Codigo + ".gif", LimiteBandera, Leido) ==
              TResultadoFichero::Correcto &&
          Leido.rfind("GIF8", 0) == 0)
        Datos = Leido;
      // A missing flag is remembered too, so probing codes costs no disk reads.
      if (FBanderas.size() < 26 * 26) FBanderas[Codigo] = Datos;
    }
  }
  if (Datos.empty()) {
    Respuesta.status = 404;
    Respuesta.set_content("", TipoTexto);
    return;
  }
  Respuesta.set_header("Cache-Control", "public, max-age=86400");
  Respuesta.set_header("X-Content-Type-Options", "nosniff");
  Respuesta.set_content(std::move(Datos), "image/gif");
}
