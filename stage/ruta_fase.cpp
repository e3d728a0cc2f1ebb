/*
 * Turns a folder and a file name into a path that tolerates differences of letter case, and
 * screens stage names before they join a path. The exact joined path wins when it exists;
 * otherwise the folder's entries are compared after Minusculas on both sides.
 */
#include "stage/ruta_fase.h"

#include <filesystem>
#include <system_error>

#include "engine/texto_utf8.h"

std::string ResolverRuta(const std::string& Carpeta, const std::string& Nombre) {
  namespace fs = std::filesystem;
  // "fases" or "fases/" with "mapa.pmg" both give "fases/mapa.pmg"; an empty folder gives the name
  // alone.
  std::string Exacta = Carpeta.empty() || Carpeta.back() == '/' ? Carpeta + Nombre : Carpeta + "/" + Nombre;
  std::error_code Error;
  if (fs::exists(Exacta, Error)) return Exacta;
  std::string Buscado = Minusculas(Nombre);
  for (fs::directory_iterator It(Carpeta, Error), Fin; !Error && It != Fin; It.increment(Error)) {
    std::string Entrada = It->path().filename().string();
    if (Minusculas(Entrada) == Buscado) return It->path().string();
  }
  return Exacta;
}

bool EsNombreDeFaseValido(const std::string& Nombre) {
  if (Nombre.empty() || Nombre == "." || Nombre == "..") return false;
  return Nombre.find('/') == std::string::npos && Nombre.find('\\') == std::string::npos &&
         Nombre.find('\0') == std::string::npos;
}
