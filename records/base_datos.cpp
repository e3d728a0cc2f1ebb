/*
 * Picks the back-end from the URL's prefix and tells read statements apart by their first word.
 */
#include "records/base_datos.h"

#include "records/base_datos_postgres.h"
#include "records/base_datos_sqlite.h"

#include <cctype>

// Skips leading whitespace and uppercases the first run of letters: "  select 1" is a read, while
// "(SELECT" or a statement opening with a comment is not.
bool EsLectura(const std::string& Sql) {
  size_t i = 0;
  while (i < Sql.size() && std::isspace(static_cast<unsigned char>(Sql[i]))) ++i;
  std::string Palabra;
  while (i < Sql.size() && std::isalpha(static_cast<unsigned char>(Sql[i])))
    Palabra += static_cast<char>(std::toupper(static_cast<unsigned char>(Sql[i++])));
  return Palabra == "SELECT" || Palabra == "WITH";
}

std::unique_ptr<TBaseDatos> AbrirBaseDatos(const std::string& Url, int Conexiones, std::string& Motivo) {
  if (Url.rfind("postgresql://", 0) == 0 || Url.rfind("postgres://", 0) == 0) {
    auto Base = std::make_unique<TBaseDatosPostgres>();
    if (!Base->Abrir(Url, Conexiones, Motivo)) return nullptr;
    return Base;
  }
  auto Base = std::make_unique<TBaseDatosSQLite>();
  if (!Base->Abrir(Url, Conexiones, Motivo)) return nullptr;
  return Base;
}
