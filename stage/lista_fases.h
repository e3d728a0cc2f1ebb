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

// The catalogue position of a stage identifier (any case), -1 when absent.
int BuscarFase(const std::vector<TInfoMapa>& ListaFases, const std::string& Identificador);
