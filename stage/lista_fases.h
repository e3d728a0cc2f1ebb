#pragma once
#include <string>
#include <vector>

// One entry of the stage catalogue.
struct TInfoMapa {
  std::string Identificador;  // folder name, upper case
  std::string Nombre;
  std::string Autor;
  std::string Version;
  std::string Observaciones;
  std::string CRC;
  std::string Tipo;
  std::string Carpeta;  // the folder as found on disk
};

// The stage shown after the six letters of EXTEND; it stays out of the catalogue.
inline const char* const NombreFaseExtend = "EXTEND";

// A folder is a stage when it holds Info.ini, mapa.pmg and eventos.pme.
bool EsCarpetaDeFase(const std::string& Carpeta);

// Scans the sub-folders of CarpetaMapas into ListaFases, sorted by Nombre (character
// codes). Folders that are not stages, or cannot be read, and the EXTEND stage are
// skipped. IndiceFase
// goes back to -1: no stage played yet.
void LeerListaFases(const std::string& CarpetaMapas, std::vector<TInfoMapa>& ListaFases, int& IndiceFase);
// The same over several folders of stage folders (the shipped stages, then the player's
// own): a stage of a later folder replaces the one of the same identifier from an earlier
// folder, and the log says so.
void LeerListaFases(const std::vector<std::string>& CarpetasMapas, std::vector<TInfoMapa>& ListaFases,
                    int& IndiceFase);

// The folder of stage Identificador: the one in the last of CarpetasMapas that holds it as
// a stage, else where the first would hold it.
std::string BuscarCarpetaFase(const std::vector<std::string>& CarpetasMapas, const std::string& Identificador);

// The catalogue position of a stage identifier (any case), -1 when absent.
int BuscarFase(const std::vector<TInfoMapa>& ListaFases, const std::string& Identificador);
