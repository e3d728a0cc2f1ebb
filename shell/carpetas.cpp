/*
 * Chooses and makes the game's folders. Decidir keeps everything in the program folder for a copy
 * that is not installed and whose folder is writable. Otherwise the program folder is only read,
 * and the player's files go to a tarvella folder below the XDG configuration and data bases, found
 * from the environment or the passwd entry. Crear then makes the folders of the chosen layout,
 * with any missing parents.
 */
#include "shell/carpetas.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const char* const NombreJuego = "tarvella";

// The ten folders of the program folder, in the order a first start makes them.
const char* const CarpetasPrograma[] = {"Enemigos", "Fonts", "Graficos", "Lenguajes", "Mapas",
                                        "Musica",   "Paises", "SnapShots", "Sonidos", "Jugadores"};

std::string ConBarra(std::string Carpeta) {
  if (Carpeta.empty() || Carpeta.back() != '/') Carpeta += '/';
  return Carpeta;
}

// Only absolute values count: a relative one in these variables is to be ignored.
std::string Absoluta(const char* Valor) {
  return Valor && Valor[0] == '/' ? std::string(Valor) : std::string();
}

std::string CarpetaPersonal(const TCarpetas::TEntorno& Entorno) {
  std::string Home = Absoluta(Entorno("HOME"));
  if (!Home.empty()) return Home;
  passwd Registro{};
  passwd* Resultado = nullptr;
  char Memoria[4096];
  // Used when HOME is unset or relative; a failed lookup, a missing entry or a relative pw_dir
  // leaves the home empty.
  if (getpwuid_r(getuid(), &Registro, Memoria, sizeof Memoria, &Resultado) == 0 && Resultado)
    return Absoluta(Resultado->pw_dir);
  return {};
}

// The player's base folder (XDG_CONFIG_HOME, XDG_DATA_HOME) or its default below the home folder.
std::string Base(const TCarpetas::TEntorno& Entorno, const char* Variable, const char* Defecto, const std::string& Home) {
  const std::string Valor = Absoluta(Entorno(Variable));
  if (!Valor.empty()) return ConBarra(Valor);
  // Example: with XDG_DATA_HOME unset and HOME "/home/a" the base is "/home/a/.local/share/"; with
  // no home it is empty and Decidir fails.
  return Home.empty() ? std::string() : ConBarra(Home) + Defecto;
}

bool Escribible(const std::string& Carpeta) {
  std::error_code Error;
  return fs::is_directory(Carpeta, Error) && access(Carpeta.c_str(), W_OK | X_OK) == 0;
}

// Makes Carpeta with its missing parents; a base folder made here is for its owner only.
bool Hacer(const std::string& Carpeta, mode_t ModoPadres, std::string& Error) {
  std::error_code Ec;
  if (fs::is_directory(Carpeta, Ec)) return true;
  // Example: "/x/y/z/" loses its empty last name and becomes "/x/y/z"; the loop makes "/x" and
  // "/x/y" with ModoPadres, and create_directories makes "z".
  fs::path Ruta = fs::path(Carpeta).lexically_normal();
  if (Ruta.filename().empty()) Ruta = Ruta.parent_path();
  fs::path Parcial;
  for (const fs::path& Parte : Ruta.parent_path()) {
    Parcial /= Parte;
    if (Parcial.empty() || fs::exists(Parcial, Ec)) continue;
    // EEXIST is accepted, so a folder made meanwhile by someone else is not an error.
    if (mkdir(Parcial.c_str(), ModoPadres) != 0 && errno != EEXIST) {
      Error = Parcial.string() + ": " + std::generic_category().message(errno);
      return false;
    }
  }
  fs::create_directories(Ruta, Ec);
  if (Ec) Error = Carpeta + ": " + Ec.message();
  return !Ec;
}

}  // namespace

TCarpetas TCarpetas::Portatil(const std::string& Programa) {
  TCarpetas C;
  C.FPrograma = C.FConfiguracion = C.FDatos = ConBarra(Programa.empty() ? "." : Programa);
  return C;
}

bool TCarpetas::Decidir(const std::string& Programa, bool Instalada, const TEntorno& Entorno, TCarpetas& Carpetas,
                        std::string& Error) {
  Carpetas = Portatil(Programa);
  // Carpetas is set to the portable layout before any check, so after an error return it still
  // holds the portable paths; FPrograma stays Programa in every case.
  if (!Instalada && Escribible(Carpetas.FPrograma)) return true;
  const std::string Home = CarpetaPersonal(Entorno);
  const std::string Config = Base(Entorno, "XDG_CONFIG_HOME", ".config/", Home);
  const std::string Datos = Base(Entorno, "XDG_DATA_HOME", ".local/share/", Home);
  if (Config.empty() || Datos.empty()) {
    Error = "no folder for your configuration and saved files: set HOME (or XDG_CONFIG_HOME and XDG_DATA_HOME)";
    return false;
  }
  Carpetas.FConfiguracion = Config + NombreJuego + "/";
  Carpetas.FDatos = Datos + NombreJuego + "/";
  return true;
}

bool TCarpetas::Crear(std::string& Error) const {
  std::vector<std::string> Lista;
  if (EsPortatil()) {
    for (const char* C : CarpetasPrograma) Lista.push_back(FPrograma + C);
  } else {
    Lista = {FConfiguracion, Perfiles(), FDatos, Capturas(), FasesUsuario()};
  }
  bool Bien = true;
  for (const std::string& C : Lista) {
    std::string Motivo;
    // Base folders that do not exist yet are made private, as the XDG layout asks.
    if (!Hacer(C, EsPortatil() ? 0777 : 0700, Motivo) && Bien) {
      Error = Motivo;
      Bien = false;
    }
  }
  return Bien;
}

std::vector<std::string> TCarpetas::CarpetasFases() const {
  if (EsPortatil()) return {FPrograma + "Mapas/"};
  return {FPrograma + "Mapas/", FasesUsuario()};
}
