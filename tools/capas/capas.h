#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The layers of the source tree: which folder may include which. Every include of our
// own code names its folder from the one include root ("actors/jugador.h"), so the
// folder an include reaches is read from the include itself.
struct TCapa {
  std::string Carpeta;              // "shell/partida"; a sub-folder with a rule of its own
  std::vector<std::string> Ve;      // folders it may include, or single headers ("stage/fecha.h")
  std::vector<std::string> Vetados; // headers of a visible folder it still may not include
};

// The game's layers, from the bottom up.
const std::vector<TCapa>& CapasDelJuego();

// Folders that are checked for qualified includes but may include anything (tests).
const std::vector<std::string>& CarpetasLibres();

// The faults of the tree under Raiz, one line each ("engine/a.cpp:3: ..."): an include
// that does not name its folder, names a file that does not exist, or reaches a folder
// its own may not see; and a circle among the rules themselves. Empty when all is well.
std::vector<std::string> ComprobarCapas(const std::filesystem::path& Raiz, const std::vector<TCapa>& Capas,
                                        const std::vector<std::string>& Libres);
