#pragma once
#include <functional>
#include <string>
#include <vector>

// Where the game reads its shipped data and where it keeps the player's own files.
//
// A portable copy (a writable program folder that is not an installed copy) keeps
// everything in the program folder, as it always has. An installed copy only reads the
// program folder, and writes below the player's folders: the configuration and the
// profiles in $XDG_CONFIG_HOME/tarvella, the logs, screenshots, replays, high-score
// table, language files and the player's own stages in $XDG_DATA_HOME/tarvella.
//
// Every folder ends with '/'.
class TCarpetas {
 public:
  // An environment variable's value, or null when it is not set.
  using TEntorno = std::function<const char*(const char* Nombre)>;

  // Everything in Programa (what tests and tools running a program folder of their own use).
  static TCarpetas Portatil(const std::string& Programa);
  // Decides at start: Instalada tells that the program folder was found through the installed
  // layout. False, with Error, when an installed copy finds no home folder for the player.
  static bool Decidir(const std::string& Programa, bool Instalada, const TEntorno& Entorno, TCarpetas& Carpetas,
                      std::string& Error);

  // Makes the folders the game writes to, as the first start needs them; false with the
  // folder and reason of the first that cannot be made (the others are still tried).
  bool Crear(std::string& Error) const;

  bool EsPortatil() const { return FConfiguracion == FPrograma; }
  // The shipped data: graphics, sounds, music, flags, fonts, languages, stages.
  const std::string& Programa() const { return FPrograma; }
  // The configuration file and the profiles.
  const std::string& Configuracion() const { return FConfiguracion; }
  // Logs, screenshots, replays, the high-score table, language files and the player's stages.
  const std::string& Datos() const { return FDatos; }

  std::string FicheroConfiguracion() const { return FConfiguracion + "TarvellaOnline.ini"; }
  // Profiles are Jugadores/<NAME>.ini below Configuracion() (see RutaPerfil).
  std::string Perfiles() const { return FConfiguracion + "Jugadores/"; }
  std::string Logs() const { return FDatos; }
  std::string Capturas() const { return FDatos + "SnapShots/"; }
  // Replays the game keeps by itself (one given on the command line goes where it says).
  std::string Repeticiones() const { return FDatos + "Repeticiones/"; }
  std::string FicheroPuntuaciones() const { return FDatos + "Puntuaciones.ini"; }
  // Language files the game writes; the shipped ones stay in Programa()/Lenguajes.
  std::string Lenguajes() const { return FDatos + "Lenguajes/"; }
  // The player's own stages; downloaded stages go there too.
  std::string FasesUsuario() const { return FDatos + "Mapas/"; }
  std::string FasesDescargadas() const { return FasesUsuario(); }
  // The folders whose stages the catalogue lists, the shipped one first: a stage of a
  // later folder replaces one of the same name in an earlier one. One folder when portable.
  std::vector<std::string> CarpetasFases() const;

 private:
  std::string FPrograma = "./";
  std::string FConfiguracion = "./";
  std::string FDatos = "./";
};
