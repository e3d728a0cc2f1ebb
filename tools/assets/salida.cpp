#include "salida.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace assets {

bool EscribirSiCambia(const std::string& Ruta, const std::vector<uint8_t>& Datos) {
  namespace fs = std::filesystem;
  std::error_code Ec;
  const fs::path Camino(Ruta);
  if (fs::exists(Camino, Ec) && fs::file_size(Camino, Ec) == Datos.size()) {
    std::ifstream Entrada(Camino, std::ios::binary);
    std::vector<uint8_t> Actual((std::istreambuf_iterator<char>(Entrada)), std::istreambuf_iterator<char>());
    if (Actual == Datos) return true;
  }
  if (Camino.has_parent_path()) fs::create_directories(Camino.parent_path(), Ec);
  std::ofstream Salida(Camino, std::ios::binary | std::ios::trunc);
  if (!Salida) return false;
  Salida.write(reinterpret_cast<const char*>(Datos.data()), static_cast<std::streamsize>(Datos.size()));
  return static_cast<bool>(Salida);
}

bool EscribirTextoSiCambia(const std::string& Ruta, const std::string& Texto) {
  return EscribirSiCambia(Ruta, std::vector<uint8_t>(Texto.begin(), Texto.end()));
}

}  // namespace assets
