#pragma once
#include <string>

// Stage folders come from other systems whose file names ignore case: a file or
// folder is looked up by its exact name first, then by a case-insensitive match.

// Carpeta + "/" + Nombre, or the entry of Carpeta whose name matches Nombre without
// regard to case; the exact form when neither exists.
std::string ResolverRuta(const std::string& Carpeta, const std::string& Nombre);

// A stage identifier must be a plain folder name: no separators, not "." or "..".
bool EsNombreDeFaseValido(const std::string& Nombre);

// Names of the stage's files.
namespace fichero_fase {
inline const char* const Config = "Config.ini";
inline const char* const Info = "Info.ini";
inline const char* const Mapa = "mapa.pmg";
inline const char* const Eventos = "eventos.pme";
inline const char* const Corrientes = "corrientes.cbo";
inline const char* const Enemigos = "Enemigos.ini";
inline const char* const Graficos = "Graficos.ini";
inline const char* const CarpetaGraficos = "Graficos";
inline const char* const CarpetaEnemigos = "Enemigos";
}  // namespace fichero_fase
