/*
 * Stage-loader helpers: capped whole-file reads limited to regular files, line splitting,
 * trimming, strict integer parsing and file-type checks. LeerLineas chains LeerFicheroEntero and
 * PartirLineas.
 */
#include "stage/fichero_texto.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "engine/fichero_seguro.h"

TResultadoLectura LeerFicheroEntero(const std::string& Ruta, size_t LimiteBytes, std::string& Datos) {
  // Regular files only: a FIFO or a device in a stage folder must not block the loader.
  switch (LeerFicheroRegular(Ruta, LimiteBytes, Datos)) {
    case TResultadoFichero::Correcto: return TResultadoLectura::Correcto;
    case TResultadoFichero::NoExiste: return TResultadoLectura::NoExiste;
    case TResultadoFichero::Enorme: return TResultadoLectura::Enorme;
    // Any other engine result is reported as unreadable.
    default: return TResultadoLectura::Ilegible;
  }
}

// "a\r\nb\n\nc\n" gives "a", "b", "", "c": inner blank lines stay, a final line end adds no empty
// line, and empty text gives no lines.
std::vector<std::string> PartirLineas(const std::string& Texto) {
  std::vector<std::string> Lineas;
  // A line ends at LF, CR or CR LF; a last line without its end counts when not empty.
  for (size_t i = 0; i < Texto.size();) {
    const size_t Fin = Texto.find_first_of("\r\n", i);
    Lineas.push_back(Texto.substr(i, Fin == std::string::npos ? std::string::npos : Fin - i));
    if (Fin == std::string::npos) break;
    i = Fin + 1;
    if (Texto[Fin] == '\r' && i < Texto.size() && Texto[i] == '\n') ++i;
  }
  return Lineas;
}

TResultadoLectura LeerLineas(const std::string& Ruta, size_t LimiteBytes,
                             std::vector<std::string>& Lineas) {
  std::string Datos;
  TResultadoLectura R = LeerFicheroEntero(Ruta, LimiteBytes, Datos);
  // Cleared on every result, so a failed read leaves no lines.
  Lineas.clear();
  if (R == TResultadoLectura::Correcto) Lineas = PartirLineas(Datos);
  return R;
}

std::string Recortar(const std::string& Texto) {
  size_t Ini = 0, Fin = Texto.size();
  // Every byte up to space, control characters included, is blank; the unsigned cast keeps bytes
  // from 0x80 up as text.
  auto EsBlanco = [](char C) { return static_cast<unsigned char>(C) <= ' '; };
  while (Ini < Fin && EsBlanco(Texto[Ini])) ++Ini;
  while (Fin > Ini && EsBlanco(Texto[Fin - 1])) --Fin;
  return Texto.substr(Ini, Fin - Ini);
}

bool LeerEntero(const std::string& Texto, long long& Valor) {
  std::string T = Recortar(Texto);
  if (T.empty()) return false;
  size_t i = (T[0] == '-' || T[0] == '+') ? 1 : 0;
  if (i == T.size()) return false;
  // Only an optional sign and digits pass, so "+", "1e3" and "0x10" fail; ERANGE catches overflow,
  // and Valor stays untouched on failure.
  for (size_t k = i; k < T.size(); ++k)
    if (T[k] < '0' || T[k] > '9') return false;
  errno = 0;
  long long V = std::strtoll(T.c_str(), nullptr, 10);
  if (errno == ERANGE) return false;
  Valor = V;
  return true;
}

bool ExisteFichero(const std::string& Ruta) {
  struct stat Info {};
  // stat follows links, so a link to a regular file counts here; EsEnlace uses lstat to see the
  // link itself.
  return stat(Ruta.c_str(), &Info) == 0 && S_ISREG(Info.st_mode);
}

bool EsEnlace(const std::string& Ruta) {
  struct stat Info {};
  return ::lstat(Ruta.c_str(), &Info) == 0 && S_ISLNK(Info.st_mode);
}
