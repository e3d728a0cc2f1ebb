/*
 * Reads the service's command line into TLineaOrdenes. Each option either sets a flag or takes the
 * next argument, and numeric options are range-checked through from_chars. Only after every
 * argument is consumed are the listen address, the certificate and key pairing, and the database
 * setting checked. These checks also cover the defaults that were never overridden.
 */
#include "records/configuracion.h"

#include <charconv>
#include <string_view>

const char* const TextoAyuda =
    "Usage: tarvella-records [options]\n"
    "       tarvella-records [--db URL] account NAME   (password read from standard input)\n"
    "\n"
    "The records service of Tarvella Online: record uploads, password changes,\n"
    "the players and records page and the registration page.\n"
    "\n"
    "  --listen HOST:PORT     address to listen on (default 127.0.0.1:6500)\n"
    "  --db URL               a SQLite file (default records.sqlite) or postgresql://...\n"
    "  --cert FILE --key FILE serve HTTPS with this certificate chain and private key\n"
    "  --insecure-listen      allow plain HTTP on an address other than loopback\n"
    "  --stages DIR           stage folder whose digests are the official ones\n"
    "  --flags DIR            country flags folder (default: Paises beside the program)\n"
    "  --rate N               requests per second allowed per client address (default 10, 0: off)\n"
    "  --burst N              requests a client address may send at once (default 60)\n"
    "  --threads N            request threads (default 256)\n"
    "  --db-connections N     database connections (default 8)\n"
    "  --help                 this text\n";

namespace {

// The whole text must parse as a number within the given bounds. For example, "10x" or "-1" with
// Minimo 0 are refused, and Valor is untouched on failure.
bool Numero(std::string_view Texto, double& Valor, double Minimo, double Maximo) {
  double V = 0;
  const auto [Fin, Error] = std::from_chars(Texto.data(), Texto.data() + Texto.size(), V);
  if (Error != std::errc() || Fin != Texto.data() + Texto.size() || V < Minimo || V > Maximo) return false;
  Valor = V;
  return true;
}

}  // namespace

bool PartirEscucha(const std::string& Escucha, std::string& Host, int& Puerto) {
  size_t DosPuntos;
  // A bracketed host is taken whole, so "[::1]:6500" gives Host "::1" and port 6500.
  if (!Escucha.empty() && Escucha[0] == '[') {
    const size_t Cierre = Escucha.find(']');
    if (Cierre == std::string::npos || Cierre + 1 >= Escucha.size() || Escucha[Cierre + 1] != ':') return false;
    Host = Escucha.substr(1, Cierre - 1);
    DosPuntos = Cierre + 1;
  } else {
    DosPuntos = Escucha.rfind(':');
    if (DosPuntos == std::string::npos) return false;
    Host = Escucha.substr(0, DosPuntos);
    // Without brackets the last colon splits the text, so "::1:6500" leaves Host "::1", which
    // still holds a colon and is refused. IPv6 must be bracketed.
    if (Host.find(':') != std::string::npos) return false;
  }
  const std::string_view Texto = std::string_view(Escucha).substr(DosPuntos + 1);
  int P = -1;
  const auto [Fin, Error] = std::from_chars(Texto.data(), Texto.data() + Texto.size(), P);
  // Port 0 passes, while an empty host, an empty port or trailing text is refused.
  if (Host.empty() || Error != std::errc() || Fin != Texto.data() + Texto.size() || P < 0 || P > 65535) return false;
  Puerto = P;
  return true;
}

bool EsLoopback(const std::string& Host) {
  return Host == "localhost" || Host == "::1" || Host.rfind("127.", 0) == 0;
}

bool LeerLineaOrdenes(int Argc, const char* const* Argv, TLineaOrdenes& Linea, std::string& Error) {
  TConfiguracion& C = Linea.Configuracion;
  for (int i = 1; i < Argc; ++i) {
    const std::string_view A = Argv[i];
    // This consumes the following argument as the option's value. At the end of the line it fails,
    // naming the option.
    auto Valor = [&](std::string& Destino) {
      if (i + 1 >= Argc) {
        Error = std::string(A) + " needs a value";
        return false;
      }
      Destino = Argv[++i];
      return true;
    };
    auto Cifra = [&](double& Destino, double Minimo, double Maximo) {
      std::string Texto;
      if (!Valor(Texto)) return false;
      if (Numero(Texto, Destino, Minimo, Maximo)) return true;
      Error = std::string(A) + ": not a number in range: " + Texto;
      return false;
    };
    double N = 0;
    bool Bien = true;
    if (A == "--help" || A == "-h") Linea.Ayuda = true;
    else if (A == "--listen") Bien = Valor(C.Escucha);
    else if (A == "--db") Bien = Valor(C.BaseDatos);
    else if (A == "--cert") Bien = Valor(C.Certificado);
    else if (A == "--key") Bien = Valor(C.Clave);
    else if (A == "--insecure-listen") C.EscuchaInsegura = true;
    else if (A == "--stages") Bien = Valor(C.Fases);
    else if (A == "--flags") Bien = Valor(C.Banderas);
    else if (A == "--rate") Bien = Cifra(C.PeticionesPorSegundo, 0, 1e6);
    else if (A == "--burst") Bien = Cifra(C.Rafaga, 1, 1e6);
    else if (A == "--threads") { Bien = Cifra(N, 2, 1024); C.Hilos = static_cast<int>(N); }
    else if (A == "--db-connections") { Bien = Cifra(N, 1, 256); C.Conexiones = static_cast<int>(N); }
    else if (A == "account") Bien = Valor(Linea.Cuenta);
    else {
      Error = "unknown option: " + std::string(A);
      return false;
    }
    if (!Bien) return false;
  }
  std::string Host;
  int Puerto;
  if (!PartirEscucha(C.Escucha, Host, Puerto)) {
    Error = "--listen wants HOST:PORT, not " + C.Escucha;
    return false;
  }
  if (C.Certificado.empty() != C.Clave.empty()) {
    Error = "--cert and --key go together";
    return false;
  }
  if (C.BaseDatos.empty()) {
    Error = "--db is empty";
    return false;
  }
  return true;
}
