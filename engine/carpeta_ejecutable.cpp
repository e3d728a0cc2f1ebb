/*
 * Locates the program's folders from the path that /proc/self/exe links to.
 */
#include "engine/carpeta_ejecutable.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace fs = std::filesystem;

std::string CarpetaEjecutable() {
  char Ruta[PATH_MAX];
  // readlink does not end the string with a 0; one byte is kept free for the 0 written below.
  const ssize_t N = readlink("/proc/self/exe", Ruta, sizeof Ruta - 1);
  if (N <= 0) return "./";
  Ruta[N] = 0;
  return fs::path(Ruta).parent_path().string() + "/";
}

std::string BuscarCarpetaPrograma(const std::string& Instalados, const std::string& Muestra, bool& Instalada) {
  Instalada = false;
  const std::string Propia = CarpetaEjecutable();
  std::error_code Error;
  // A sample file beside the executable wins even when the installed folder also holds one.
  if (fs::is_regular_file(fs::path(Propia) / Muestra, Error) || Instalados.empty()) return Propia;
  const fs::path Datos = (fs::path(Propia) / Instalados).lexically_normal();
  if (!fs::is_regular_file(Datos / Muestra, Error)) return Propia;
  Instalada = true;
  std::string R = Datos.string();
  if (R.empty() || R.back() != '/') R += '/';
  return R;
}
