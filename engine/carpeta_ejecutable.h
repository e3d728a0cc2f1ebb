#pragma once
#include <string>

// The folder of the running executable, ending with '/' ("./" when it cannot be told).
std::string CarpetaEjecutable();

// Where a program's data folders are: beside the executable when Muestra (a file of the
// data, relative to the data folder) is there, as in a build or a portable copy; else
// at Instalados (relative to the executable's folder) when Muestra is found there, as in
// an installed copy, and Instalada is then true. Falls back to the executable's folder.
// The answer ends with '/'.
std::string BuscarCarpetaPrograma(const std::string& Instalados, const std::string& Muestra, bool& Instalada);
