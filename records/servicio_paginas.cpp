// The pages: players and records, a player's own page, registration, and the flags.
#include <httplib.h>
#include <sodium.h>

#include <algorithm>

#include "records/consulta.h"
#include "engine/fichero_seguro.h"
#include "engine/texto_utf8.h"
#include "engine/md5.h"
#include "records/paginas.h"
#include "records/reglas.h"
#include "records/servicio.h"

namespace {

// The read limit for one flag file; a read that does not return Correcto leaves the flag empty,
// and it is answered with 404.
constexpr size_t LimiteBandera = 64 * 1024;
constexpr int FasesPorPagina = 30;
constexpr int JugadoresPorPagina = 25;

// A missing or unreadable parameter gives Minimo, and any other value is clamped. With a range of
// 1 to 3, "pf=0" gives 1, "pf=99" gives 3 and "pf=abc" gives 1.
int Entero(const httplib::Request& Peticion, const char* Clave, int Minimo, int Maximo) {
  long long V = 0;
  if (!LeerEntero32(Peticion.get_param_value(Clave), V)) return Minimo;
  return static_cast<int>(std::clamp<long long>(V, Minimo, Maximo));
}

// Splits the Cookie header at ';', drops leading blanks from each pair and returns the value of
// the first pair that starts with Nombre followed by '='. For "a=1; csrf=xy" and "csrf" it returns
// "xy". A longer name such as "csrfx=" does not match, and an absent cookie gives an empty string.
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

// Exactly 64 lowercase hex characters, the form NuevoToken produces; uppercase or any other length
// is rejected.
bool EsToken(const std::string& Texto) {
  return Texto.size() == 64 && Texto.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// 32 random bytes from libsodium become 64 lowercase hex characters; the 65th char of Hex holds
// the terminator.
std::string NuevoToken() {
  unsigned char Bytes[32];
  randombytes_buf(Bytes, sizeof Bytes);
  char Hex[65];
  sodium_bin2hex(Hex, sizeof Hex, Bytes, sizeof Bytes);
  return Hex;
}

// A form body: like a query, but "+" is a blank there.
bool LeerFormulario(std::string Cuerpo, TPares& Pares) {
  // The replacement is done on the raw body before LeerConsulta sees it, so only a literal '+'
  // becomes a blank.
  for (char& C : Cuerpo)
    if (C == '+') C = ' ';
  return LeerConsulta(Cuerpo, Pares);
}

// Returns a pointer into Pares only when the key appears exactly once: a missing or repeated field
// gives nullptr, so Registro treats a duplicated field as missing. The pointer stays valid only as
// long as Pares does.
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

// The answer whenever the store returns no value: the page says the records cannot be read, with
// status 503.
void TServicio::NoDisponible(httplib::Response& Respuesta) {
  Respuesta.status = 503;
  Respuesta.set_content(PaginaAviso("Records", "Los records no se pueden leer ahora. Prueba dentro de un rato."),
                        TipoHTML);
}

void TServicio::Jugador(const std::string& Nombre, httplib::Response& Respuesta) {
  // Three states: an empty outer value means the store failed, an empty inner value means no such
  // player, and both set hold the account. A name that fails NombreCuentaValido never reaches the
  // store and ends in the 404 page.
  std::optional<std::optional<TCuenta>> Buscada = std::optional<TCuenta>{};  // no such player
  if (NombreCuentaValido(Nombre)) Buscada = FAlmacen.BuscarCuenta(Nombre);
  const auto Records = Buscada && *Buscada ? FAlmacen.RecordsDe((*Buscada)->Id) : std::nullopt;
  // A failed lookup, or a failed record read for an account that exists, is a 503; a missing
  // player is handled next as a 404.
  if (!Buscada || (*Buscada && !Records)) {
    return NoDisponible(Respuesta);
  }
  if (!*Buscada) {
    Respuesta.status = 404;
    Respuesta.set_content(PaginaAviso("Records", "No hay ningún jugador con ese nombre."), TipoHTML);
    return;
  }
  TVistaJugador Vista;
  Vista.Nombre = (*Buscada)->Nombre;
  // Catalogue order, then stages outside the catalogue by identifier; the flag is the
  // country of the best total.
  long long Mejor = -1;
  // Mejor starts at -1, so even a total of 0 sets the country. With equal totals the first record
  // read keeps the flag, because the test is a strict >.
  for (const TRecordJugador& R : *Records) {
    const TFaseOficial* F = FCatalogo.Buscar(R.Fase);
    Vista.Records.push_back({F ? F->Nombre : R.Fase, R});
    if (R.Total > Mejor) {
      Mejor = R.Total;
      Vista.Pais = R.Pais;
    }
  }
  // The sort key is the stage's index, taken from the pointer's offset into Fases(). Stages
  // outside the catalogue all share Fases().size() and so go last, and stable_sort keeps them in
  // the order RecordsDe gave them.
  auto Orden = [&](const TFilaRecordJugador& A) {
    const TFaseOficial* F = FCatalogo.Buscar(A.Record.Fase);
    return F ? static_cast<size_t>(F - FCatalogo.Fases().data()) : FCatalogo.Fases().size();
  };
  std::stable_sort(Vista.Records.begin(), Vista.Records.end(),
                   [&](const auto& A, const auto& B) { return Orden(A) < Orden(B); });
  Respuesta.set_content(PaginaJugador(Vista), TipoHTML);
}

void TServicio::Records(const httplib::Request& Peticion, httplib::Response& Respuesta) {
  CabecerasPagina(Respuesta);
  // The mere presence of "jugador", even with an empty value, turns this into the player page; the
  // headers are already set for both pages.
  if (Peticion.has_param("jugador")) return Jugador(Peticion.get_param_value("jugador"), Respuesta);
  const auto Totales = FAlmacen.MejoresTotales();
  const auto Puntos = FAlmacen.MejoresPuntosFase();
  const auto Cuantos = FAlmacen.ContarJugadores();
  if (!Totales || !Puntos || !Cuantos) {
    return NoDisponible(Respuesta);
  }
  // Every official stage in catalogue order; without a catalogue, the stages that have records.
  std::vector<TFilaFase> Todas;
  // Maps a stage identifier to its row in Todas, so records land on the stage's catalogue row;
  // try_emplace adds a stage unknown to the catalogue at the end, named by its identifier.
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
  // The page count is rounded up and is at least 1: 61 stages give (61 + 29) / 30 = 3 pages, and 0
  // stages give 1.
  Vista.PaginasFases = std::max<int>(1, static_cast<int>((Todas.size() + FasesPorPagina - 1) / FasesPorPagina));
  Vista.PaginaFases = Entero(Peticion, "pf", 1, Vista.PaginasFases);
  // Page 3 starts at row 60, so with 61 stages it shows only row 60.
  const size_t Desde = static_cast<size_t>(Vista.PaginaFases - 1) * FasesPorPagina;
  for (size_t k = Desde; k < Todas.size() && k < Desde + FasesPorPagina; ++k) Vista.Fases.push_back(Todas[k]);

  // The same rounding for players: 51 players give 3 pages, and page 3 has PrimerPuesto 51 and
  // asks the store for rows from offset 50.
  Vista.PaginasJugadores = std::max<int>(1, static_cast<int>((*Cuantos + JugadoresPorPagina - 1) / JugadoresPorPagina));
  Vista.PaginaJugadores = Entero(Peticion, "pj", 1, Vista.PaginasJugadores);
  Vista.PrimerPuesto = static_cast<long long>(Vista.PaginaJugadores - 1) * JugadoresPorPagina + 1;
  const auto Jugadores = FAlmacen.Jugadores(Vista.PrimerPuesto - 1, JugadoresPorPagina);
  if (!Jugadores) {
    return NoDisponible(Respuesta);
  }
  Vista.Jugadores = *Jugadores;
  Respuesta.set_content(PaginaRecords(Vista), TipoHTML);
}

void TServicio::Registro(const httplib::Request& Peticion, httplib::Response& Respuesta) {
  CabecerasPagina(Respuesta);
  // The page carries the form token, so it must not be cached.
  Respuesta.set_header("Cache-Control", "no-store");
  TVistaRegistro Vista;
  const std::string Guardado = Galleta(Peticion, "csrf");
  // An existing well-formed token in the cookie is reused, so another open copy of the form stays
  // valid; the cookie is set again on every answer.
  Vista.Token = EsToken(Guardado) ? Guardado : NuevoToken();
  Respuesta.set_header("Set-Cookie", "csrf=" + Vista.Token + "; Path=/; HttpOnly; SameSite=Strict" +
                                         (FSeguro ? "; Secure" : ""));
  // A GET only shows the form with its token; a POST is checked field by field, and only the first
  // failing check is reported.
  if (Peticion.method == "POST") {
    TPares Pares;
    const std::string *Token = nullptr, *Nombre = nullptr, *Clave = nullptr, *Clave2 = nullptr;
    if (LeerFormulario(Peticion.body, Pares)) {
      Token = Campo(Pares, "csrf");
      Nombre = Campo(Pares, "nombre");
      Clave = Campo(Pares, "clave");
      Clave2 = Campo(Pares, "clave2");
    }
    // The typed name is kept so the form comes back filled in after an error.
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
    } else if (LargoCaracteres(*Clave) < 4 || LargoCaracteres(*Clave) > 64) {
      Vista.Error = "La contraseña debe tener de 4 a 64 caracteres.";
    } else if (*Clave != *Clave2) {
      Vista.Error = "Las contraseñas no coinciden.";
    } else {
      const std::string Hash = FContrasenyas.Hash(MD5Texto(*Clave));
      bool Existia = false;
      // An empty hash or a failed store call is a 503. Existia reports a name that was already
      // taken while the call itself worked.
      if (Hash.empty() || !FAlmacen.CrearCuenta(*Nombre, Hash, Existia)) {
        Respuesta.status = 503;
        Vista.Error = "No se puede crear la cuenta ahora. Prueba dentro de un rato.";
      } else if (Existia) {
        Vista.Error = "Ya existe una cuenta con ese nombre.";
      } else {
        Vista.Hecho = true;
      }
    }
    // Any rejected submission is a 400, unless a 503 was already set.
    if (!Vista.Hecho && Respuesta.status != 503) Respuesta.status = 400;
  }
  Respuesta.set_content(PaginaRegistro(Vista), TipoHTML);
}

void TServicio::BanderaGif(const httplib::Request& Peticion, httplib::Response& Respuesta) {
  // The code comes from the route's capture group. Flags are kept in FBanderas under
  // FMutexBanderas, including codes that have no file.
  const std::string Codigo = Peticion.matches[1];
  std::string Datos;
  {
    std::lock_guard Cerrojo(FMutexBanderas);
    auto It = FBanderas.find(Codigo);
    if (It != FBanderas.end()) {
      Datos = It->second;
    } else {
      std::string Leido;
      // Only a regular file read in full under the limit that begins with "GIF8" is kept; anything
      // else is cached as empty data.
      if (LeerFicheroRegular(FCarpetaBanderas + "/" + Codigo + ".gif", LimiteBandera, Leido) ==
              TResultadoFichero::Correcto &&
          Leido.rfind("GIF8", 0) == 0)
        Datos = Leido;
      // A missing flag is remembered too, so probing codes costs no disk reads.
      if (FBanderas.size() < 26 * 26) FBanderas[Codigo] = Datos;
    }
  }
  // An empty result means either no file or not a GIF, and both answer 404 with an empty body.
  if (Datos.empty()) {
    Respuesta.status = 404;
    Respuesta.set_content("", TipoTexto);
    return;
  }
  // A flag may be cached by clients for a day (86400 s).
  Respuesta.set_header("Cache-Control", "public, max-age=86400");
  Respuesta.set_header("X-Content-Type-Options", "nosniff");
  Respuesta.set_content(std::move(Datos), "image/gif");
}
