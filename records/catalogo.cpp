/*
 * Builds the list of official stages from a folder. Each subfolder with a valid stage name, its
 * three stage files and a digest that can be computed becomes an entry carrying the upper-cased
 * folder name, the digest and the name read from its info file. Folders that fail any of these
 * checks are skipped.
 */
#include "records/catalogo.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "stage/crc_fase.h"
#include "stage/fichero_texto.h"
#include "engine/texto_utf8.h"
#include "stage/lector_ini.h"
#include "stage/ruta_fase.h"

namespace fs = std::filesystem;

bool TCatalogo::Cargar(const std::string& Carpeta, std::string& Motivo) {
  FFases.clear();
  FIndice.clear();
  std::error_code Error;
  fs::directory_iterator It(Carpeta, Error), Fin;
  if (Error) {
    Motivo = Carpeta + ": " + Error.message();
    return false;
  }
  for (; It != Fin; It.increment(Error)) {
    if (Error) break;
    std::error_code E;
    if (!It->is_directory(E)) continue;
    const std::string Ruta = It->path().string();
    const std::string Nombre = It->path().filename().string();
    if (!EsNombreDeFaseValido(Nombre)) continue;
    if (!ExisteFichero(ResolverRuta(Ruta, fichero_fase::Info)) || !ExisteFichero(ResolverRuta(Ruta, fichero_fase::Mapa)) ||
        !ExisteFichero(ResolverRuta(Ruta, fichero_fase::Eventos)))
      continue;
    TFaseOficial Fase;
    Fase.Identificador = Mayusculas(Nombre);
    std::string Fallo;
    if (!CalcularCRCFase(Ruta, Fase.CRC, Fallo)) continue;
    TLectorIni Info;
    Info.Cargar(ResolverRuta(Ruta, fichero_fase::Info));
    Fase.Nombre = Info.LeerTexto("Datos", "Nombre", "Desconocido");
    FFases.push_back(std::move(Fase));
  }
  if (Error) {
    Motivo = Carpeta + ": " + Error.message();
    return false;
  }
  // Sorting is by stage name, and the identifier breaks ties. FIndice is filled only after
  // sorting, so its positions point into the sorted vector.
  std::stable_sort(FFases.begin(), FFases.end(), [](const TFaseOficial& A, const TFaseOficial& B) {
    return A.Nombre != B.Nombre ? A.Nombre < B.Nombre : A.Identificador < B.Identificador;
  });
  for (size_t k = 0; k < FFases.size(); ++k) FIndice[FFases[k].Identificador] = k;
  return true;
}

const TFaseOficial* TCatalogo::Buscar(const std::string& Identificador) const {
  auto It = FIndice.find(Identificador);
  return It == FIndice.end() ? nullptr : &FFases[It->second];
}
