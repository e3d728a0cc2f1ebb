/*
 * Builds the stage catalogue from folders of stage folders. AnadirFases lists one folder and keeps
 * the subfolders that hold the three required files and have a plain name. LeerEntrada turns each
 * kept subfolder into a TInfoMapa. LeerListaFases then merges the results by identifier and sorts
 * them with Ordenar. BuscarCarpetaFase and BuscarFase look up one stage on disk or in the finished
 * list.
 */
#include "stage/lista_fases.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "stage/crc_fase.h"
#include "engine/fichero_seguro.h"
#include "stage/fichero_texto.h"
#include "engine/texto_utf8.h"
#include "engine/orden.h"
#include "stage/lector_ini.h"
#include "engine/log.h"
#include "stage/ruta_fase.h"

bool EsCarpetaDeFase(const std::string& Carpeta) {
  return ExisteFichero(ResolverRuta(Carpeta, fichero_fase::Info)) &&
         ExisteFichero(ResolverRuta(Carpeta, fichero_fase::Mapa)) &&
         ExisteFichero(ResolverRuta(Carpeta, fichero_fase::Eventos));
}

namespace {

bool LeerEntrada(const std::filesystem::path& Carpeta, TInfoMapa& E) {
  std::string Ruta = Carpeta.string();
  E.Carpeta = Ruta;
  // The identifier is the folder name in upper case, so BuscarFase matches it whatever case it is
  // given.
  E.Identificador = Mayusculas(Carpeta.filename().string());
  TLectorIni Config, Info;
  // A damaged settings file leaves its values at their defaults; the stage itself
  // reports the damage when it is loaded.
  Config.Cargar(ResolverRuta(Ruta, fichero_fase::Config));
  Info.Cargar(ResolverRuta(Ruta, fichero_fase::Info));
  E.Version = Config.LeerTexto("Datos", "Version", "1");
  E.Tipo = Config.LeerTexto("Datos", "Tipo", "clasic");
  E.Nombre = Info.LeerTexto("Datos", "Nombre", "Desconocido");
  E.Autor = Info.LeerTexto("Autor", "Nombre", "Desconocido");
  E.Observaciones = Info.LeerTexto("Info", "Observaciones", "");
  std::string Motivo;
  // A digest that cannot be computed is only logged. The entry is still listed, and the function
  // always returns true.
  if (!CalcularCRCFase(Ruta, E.CRC, Motivo)) LogLine("Stage " + E.Identificador + ": " + Motivo);
  return true;
}

// Adds the stages of one folder of stage folders to Lista.
void AnadirFases(const std::string& CarpetaMapas, std::vector<TInfoMapa>& Lista) {
  namespace fs = std::filesystem;
  std::error_code Error;
  // Errors come back through error_code rather than exceptions. A folder that cannot be opened
  // adds nothing.
  fs::directory_iterator It(CarpetaMapas, Error), Fin;
  if (Error) {
    LogLine("Cannot list the stages in " + CarpetaMapas + ": " + Error.message());
    return;
  }
  for (; It != Fin; It.increment(Error)) {
    if (Error) {
      LogLine("Stage catalogue: " + Error.message());
      // An error while advancing stops the scan, keeping the stages already added.
      break;
    }
    // An exception from one folder is logged and the scan goes on with the next folder.
    try {
      std::error_code E2;
      if (!It->is_directory(E2) || !EsCarpetaDeFase(It->path().string())) continue;
      // The stage shown after the six letters is loaded by name, never played in turn.
      if (Mayusculas(It->path().filename().string()) == NombreFaseExtend) continue;
      // Its name goes into INI files and the records service: a line break there would inject keys.
      if (!NombreFicheroSimple(It->path().filename().string())) {
        LogLine("Stage catalogue: skipped a folder whose name holds control characters");
        continue;
      }
      TInfoMapa Entrada;
      if (LeerEntrada(It->path(), Entrada)) Lista.push_back(std::move(Entrada));
    } catch (const std::exception& Ex) {
      VLMLog().LogError("exception", Ex.what(), "reading stage folder " + It->path().string());
    }
  }
}

void Ordenar(std::vector<TInfoMapa>& ListaFases) {
  std::stable_sort(ListaFases.begin(), ListaFases.end(),
                   [](const TInfoMapa& A, const TInfoMapa& B) {
                     int R = OrdenFases(A, B);
                     // Equal names keep a fixed order whatever order the folders were listed in.
                     return R != 0 ? R < 0 : A.Identificador < B.Identificador;
                   });
}

}  // namespace

void LeerListaFases(const std::string& CarpetaMapas, std::vector<TInfoMapa>& ListaFases, int& IndiceFase) {
  ListaFases.clear();
  IndiceFase = -1;
  AnadirFases(CarpetaMapas, ListaFases);
  Ordenar(ListaFases);
}

void LeerListaFases(const std::vector<std::string>& CarpetasMapas, std::vector<TInfoMapa>& ListaFases,
                    int& IndiceFase) {
  ListaFases.clear();
  IndiceFase = -1;
  for (const std::string& Carpeta : CarpetasMapas) {
    std::vector<TInfoMapa> Nuevas;
    AnadirFases(Carpeta, Nuevas);
    for (TInfoMapa& N : Nuevas) {
      // Identifiers are compared in upper case. Two folders whose names differ only in case
      // therefore replace each other, even within one folder.
      const int Antes = BuscarFase(ListaFases, N.Identificador);
      if (Antes < 0) {
        ListaFases.push_back(std::move(N));
        continue;
      }
      LogLine("Stage " + N.Identificador + ": " + N.Carpeta + " replaces " + ListaFases[Antes].Carpeta);
      // The replacement takes the earlier entry's slot; Ordenar afterwards moves it to its sorted
      // place.
      ListaFases[Antes] = std::move(N);
    }
  }
  Ordenar(ListaFases);
}

std::string BuscarCarpetaFase(const std::vector<std::string>& CarpetasMapas, const std::string& Identificador) {
  // Searched from the last folder back, matching the rule that a later folder's stage replaces an
  // earlier one's.
  for (auto It = CarpetasMapas.rbegin(); It != CarpetasMapas.rend(); ++It) {
    const std::string Carpeta = ResolverRuta(*It, Identificador);
    if (EsCarpetaDeFase(Carpeta)) return Carpeta;
  }
  // With no folders at all, the result is an empty string.
  return CarpetasMapas.empty() ? std::string() : ResolverRuta(CarpetasMapas.front(), Identificador);
}

int BuscarFase(const std::vector<TInfoMapa>& ListaFases, const std::string& Identificador) {
  std::string Buscado = Mayusculas(Identificador);
  for (size_t i = 0; i < ListaFases.size(); ++i)
    if (ListaFases[i].Identificador == Buscado) return static_cast<int>(i);
  return -1;
}
