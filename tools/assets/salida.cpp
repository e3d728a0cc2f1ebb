/*
 * Writes generated files only when their bytes change, so an unchanged build leaves files and
 * their timestamps alone. The existing file is compared first, then any missing folders are
 * created and the new bytes are written atomically.
 */
#include "tools/assets/salida.h"

#include <filesystem>
#include <system_error>

#include "engine/fichero_seguro.h"

namespace assets {

bool EscribirSiCambia(const std::string& Ruta, const std::vector<uint8_t>& Datos) {
  namespace fs = std::filesystem;
  const std::string_view Nuevo(reinterpret_cast<const char*>(Datos.data()), Datos.size());
  std::string Actual;
  // A read that fails for any reason falls through to a write.
  if (LeerFicheroRegular(Ruta, Datos.size(), Actual) == TResultadoFichero::Correcto && Actual == Nuevo) return true;
  std::error_code Ec;
  const fs::path Camino(Ruta);
  // A folder that cannot be created is ignored here; it shows up as the write returning false.
  if (Camino.has_parent_path()) fs::create_directories(Camino.parent_path(), Ec);
  return EscribirFicheroAtomico(Ruta, Nuevo);
}

bool EscribirTextoSiCambia(const std::string& Ruta, const std::string& Texto) {
  return EscribirSiCambia(Ruta, std::vector<uint8_t>(Texto.begin(), Texto.end()));
}

}  // namespace assets
