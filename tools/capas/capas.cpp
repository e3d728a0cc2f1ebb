/*
 * Checks the include layering of the source tree against a table of folder rules. ComprobarCapas
 * first looks for a circle among the rules themselves. It then walks every free folder and every
 * rule folder, reading each .h and .cpp file once in sorted order. Each quoted include must
 * contain a slash and name a file that exists under the root; when the including file falls under
 * a rule, the include must also be visible to it. All faults are collected as text lines in one
 * vector that every step appends to.
 */
#include "tools/capas/capas.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace fs = std::filesystem;

const std::vector<TCapa>& CapasDelJuego() {
  // The order of the rules does not decide which rule a file falls under, because CapaDe takes the
  // longest matching folder. shell and shell/partida see each other without making a circle, since
  // BuscarCirculos skips edges between a folder and its sub-folder. The veto on shell/principal.h
  // keeps that header out of shell/partida even though shell is visible to it.
  static const std::vector<TCapa> Capas = {
      {"engine", {}, {}},
      {"input", {"engine"}, {}},
      {"web", {"engine"}, {}},
      {"stage", {"engine"}, {}},
      {"world", {"engine", "stage"}, {}},
      {"actors", {"engine", "input", "stage", "world"}, {}},
      {"bots", {"engine", "input", "stage", "world", "actors"}, {}},
      {"replay", {"engine", "input", "stage", "world", "actors"}, {}},
      {"interface", {"engine", "input", "web"}, {}},
      // Network play: the session and its packets know bytes, not the game.
      {"net", {"engine"}, {}},
      // The stage flow, scoreboard and demo see the shell's state, never the main window.
      {"shell/partida",
       {"engine", "input", "web", "interface", "stage", "world", "actors", "bots", "replay", "net", "shell"},
       {"shell/principal.h"}},
      {"shell", {"engine", "input", "web", "interface", "stage", "world", "actors", "bots", "replay", "net", "shell/partida"}, {}},
      {"app", {"engine", "input", "web", "interface", "stage", "world", "actors", "bots", "replay", "net", "shell", "shell/partida"}, {}},
      // The records service: the engine's text and file helpers, and the stage folder's
      // signature that it checks uploads against.
      {"records",
       {"engine", "stage/crc_fase.h", "stage/ruta_fase.h", "stage/fichero_texto.h", "stage/lector_ini.h", "stage/fecha.h"},
       {}},
      {"tools/assets", {"engine"}, {}},
      {"tools/stage", {"engine", "stage", "interface"}, {}},
      {"tools/capas", {}, {}},
      {"tools/red", {}, {}},
      // The icon tool of the packages cuts the game's art with the engine's pictures.
      {"packaging", {"engine"}, {}},
  };
  return Capas;
}

// These folders have no rule, so their files get only the slash and existence checks, never the
// visibility check.
const std::vector<std::string>& CarpetasLibres() {
  static const std::vector<std::string> Libres = {"tests", "benchmarks", "fuzzing"};
  return Libres;
}

namespace {

// Requires a '/' right after the prefix. "engine/a.h" is inside "engine", but "engine" itself and
// "engine2/a.h" are not.
bool Dentro(const std::string& Ruta, const std::string& Carpeta) {
  return Ruta.size() > Carpeta.size() && Ruta.compare(0, Carpeta.size(), Carpeta) == 0 && Ruta[Carpeta.size()] == '/';
}

// The most specific rule whose folder holds the path, or null.
const TCapa* CapaDe(const std::string& Ruta, const std::vector<TCapa>& Capas) {
  // "shell/partida/x.cpp" matches both shell and shell/partida; the longer folder wins, so the
  // sub-folder's own rule applies.
  const TCapa* Mejor = nullptr;
  for (const TCapa& C : Capas)
    if (Dentro(Ruta, C.Carpeta) && (!Mejor || C.Carpeta.size() > Mejor->Carpeta.size())) Mejor = &C;
  return Mejor;
}

bool Visible(const TCapa& Desde, const std::string& Incluido, const TCapa* Destino) {
  // A veto wins over everything, including the file's own folder being visible.
  if (std::find(Desde.Vetados.begin(), Desde.Vetados.end(), Incluido) != Desde.Vetados.end()) return false;
  // Files may always include from the folder of their own rule.
  if (Destino && Destino->Carpeta == Desde.Carpeta) return true;
  // An entry of Ve allows an include either by naming that exact header or by naming the folder
  // whose rule owns the target. An include under no rule (Destino null) passes only when it is
  // listed by its exact path.
  for (const std::string& V : Desde.Ve)
    if (V == Incluido || (Destino && V == Destino->Carpeta)) return true;
  return false;
}

// A circle among the folders the rules let see each other (single headers count as
// their folder's rule).
void BuscarCirculos(const std::vector<TCapa>& Capas, std::vector<std::string>& Fallos) {
  std::map<std::string, std::set<std::string>> Aristas;
  for (const TCapa& C : Capas)
    for (const std::string& V : C.Ve) {
      // A single-header entry such as "stage/fecha.h" becomes an edge to the folder that owns it,
      // so records gets an edge to stage. A folder entry is used as it stands.
      const TCapa* D = V.ends_with(".h") ? CapaDe(V, Capas) : nullptr;
      const std::string Destino = D ? D->Carpeta : V;
      // A sub-folder seeing its parent folder, or the parent its sub-folder, is one library.
      if (Dentro(C.Carpeta, Destino) || Dentro(Destino, C.Carpeta)) continue;
      Aristas[C.Carpeta].insert(Destino);
    }
  std::map<std::string, int> Estado;  // 1 on the path, 2 done
  std::vector<std::string> Camino;
  // Depth-first search with three states. Using map operator[] makes an unseen folder read as 0,
  // so it gets visited. A target without a rule of its own has no edges and finishes at once.
  std::function<void(const std::string&)> Visitar = [&](const std::string& N) {
    Estado[N] = 1;
    Camino.push_back(N);
    for (const std::string& M : Aristas[N]) {
      // A target still on the path closes a circle. The message lists the path from that target's
      // first place on it, then back to the target: with A -> B -> A the text ends "A -> B -> A".
      if (Estado[M] == 1) {
        std::string Texto = "layers: a circle between folders:";
        for (auto It = std::find(Camino.begin(), Camino.end(), M); It != Camino.end(); ++It) Texto += " " + *It + " ->";
        Fallos.push_back(Texto + " " + M);
      } else if (Estado[M] == 0) {
        Visitar(M);
      }
    }
    Camino.pop_back();
    Estado[N] = 2;
  };
  // Starting from every rule folder covers the parts of the graph that no other folder reaches.
  for (const TCapa& C : Capas)
    if (Estado[C.Carpeta] == 0) Visitar(C.Carpeta);
}

// The name in a line '#include "name"' (blanks allowed around '#'), or nothing.
std::optional<std::string> NombreIncluido(const std::string& Linea) {
  // Skips blanks, then expects '#', blanks, "include", blanks and an opening quote. Angle-bracket
  // includes return nothing, so library headers are never checked.
  size_t i = Linea.find_first_not_of(" \t");
  if (i == std::string::npos || Linea[i] != '#') return std::nullopt;
  i = Linea.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || Linea.compare(i, 7, "include") != 0) return std::nullopt;
  i = Linea.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || Linea[i] != '"') return std::nullopt;
  const size_t Fin = Linea.find('"', i + 1);
  if (Fin == std::string::npos) return std::nullopt;
  return Linea.substr(i + 1, Fin - i - 1);
}

void ComprobarFichero(const fs::path& Raiz, const std::string& Ruta, const TCapa* Capa, const std::vector<TCapa>& Capas,
                      std::vector<std::string>& Fallos) {
  // A file that cannot be opened yields no lines and so no faults.
  std::ifstream F(Raiz / Ruta);
  std::string Linea;
  int N = 0;
  while (std::getline(F, Linea)) {
    // Counts lines from 1 for the "path:line:" prefix of each fault.
    ++N;
    const std::optional<std::string> Nombre = NombreIncluido(Linea);
    if (!Nombre) continue;
    const std::string& Incluido = *Nombre;
    const std::string Donde = Ruta + ":" + std::to_string(N) + ": ";
    // The checks run in order, and the first fault found ends the checks for that include. Without
    // a slash the folder cannot be read from the include, and a missing file has no folder to
    // judge.
    if (Incluido.find('/') == std::string::npos) {
      Fallos.push_back(Donde + "\"" + Incluido + "\" does not name its folder");
      continue;
    }
    if (!fs::is_regular_file(Raiz / Incluido)) {
      Fallos.push_back(Donde + "\"" + Incluido + "\" is not a file under the include root");
      continue;
    }
    // Files under no rule, such as the free folders, stop after the first two checks.
    if (!Capa) continue;
    const TCapa* Destino = CapaDe(Incluido, Capas);
    if (!Visible(*Capa, Incluido, Destino))
      Fallos.push_back(Donde + "\"" + Incluido + "\": " + Capa->Carpeta + "/ may not see " +
                       (Destino ? Destino->Carpeta + "/" : Incluido));
  }
}

}  // namespace

std::vector<std::string> ComprobarCapas(const fs::path& Raiz, const std::vector<TCapa>& Capas,
                                        const std::vector<std::string>& Libres) {
  std::vector<std::string> Fallos;
  BuscarCirculos(Capas, Fallos);
  // Free folders come first, then the rule folders in table order; a folder that does not exist is
  // skipped.
  std::vector<std::string> Carpetas = Libres;
  for (const TCapa& C : Capas) Carpetas.push_back(C.Carpeta);
  std::set<std::string> Vistos;
  for (const std::string& Carpeta : Carpetas) {
    if (!fs::is_directory(Raiz / Carpeta)) continue;
    std::vector<std::string> Rutas;
    // Walking shell also descends into shell/partida, so the same file turns up twice. Vistos
    // checks it once, and its rule comes from CapaDe rather than from the folder being walked.
    for (const auto& E : fs::recursive_directory_iterator(Raiz / Carpeta)) {
      const std::string Ext = E.path().extension().string();
      if (!E.is_regular_file() || (Ext != ".h" && Ext != ".cpp")) continue;
      Rutas.push_back(fs::relative(E.path(), Raiz).generic_string());
    }
    // Sorting gives a stable fault order inside each folder, whatever order the filesystem lists
    // entries in.
    std::sort(Rutas.begin(), Rutas.end());
    for (const std::string& Ruta : Rutas)
      if (Vistos.insert(Ruta).second) ComprobarFichero(Raiz, Ruta, CapaDe(Ruta, Capas), Capas, Fallos);
  }
  return Fallos;
}
