// tarvella-assets: renders the game's content from the sources under data/.
//
//   tarvella-assets [--data DIR] [--out DIR] [--contact-sheet FILE.png]
//
// The same sources always give the same bytes, and files whose bytes would not
// change are left untouched.
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "tools/assets/arte.h"
#include "tools/assets/audio.h"
#include "tools/assets/catalogo.h"
#include "engine/fichero_seguro.h"
#include "tools/assets/salida.h"

namespace {

// Exit code 2 marks bad arguments, apart from 1 for a failed build.
int Uso() {
  std::fprintf(stderr, "usage: tarvella-assets [--data DIR] [--out DIR] [--contact-sheet FILE.png]\n");
  return 2;
}

bool CopiarFichero(const std::filesystem::path& De, const std::string& A) {
  std::string Texto;
  // Any result but Correcto fails the copy; 16u << 20 (16 MiB) is passed as the limit.
  if (LeerFicheroRegular(De.string(), 16u << 20, Texto) != TResultadoFichero::Correcto) return false;
  return assets::EscribirSiCambia(A, std::vector<uint8_t>(Texto.begin(), Texto.end()));
}

// Language files and the enemy settings go over as they are.
bool CopiarTextos(const std::string& Fuentes, const std::string& Salida, std::string& Error) {
  namespace fs = std::filesystem;
  std::error_code Ec;
  const fs::path Lenguajes = fs::path(Fuentes) / "lenguajes";
  // A missing lenguajes folder is not an error, and directory errors go to Ec instead of throwing.
  // The two enemy files below are required.
  if (fs::is_directory(Lenguajes, Ec)) {
    for (const fs::directory_entry& E : fs::directory_iterator(Lenguajes, Ec)) {
      if (E.path().extension() != ".lng") continue;
      if (!CopiarFichero(E.path(), Salida + "/Lenguajes/" + E.path().filename().string())) {
        Error = "cannot copy " + E.path().filename().string();
        return false;
      }
    }
  }
  for (const char* Nombre : {"Enemigos.ini", "Bosses.ini"}) {
    if (!CopiarFichero(fs::path(Fuentes) / "enemigos" / Nombre, Salida + "/Enemigos/" + Nombre)) {
      Error = std::string("cannot copy enemigos/") + Nombre;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string Fuentes = TARVELLA_DATA_DIR;
  std::string Salida = TARVELLA_GAME_DIR;
  std::string Contactos;
  for (int i = 1; i < argc; ++i) {
    const std::string A = argv[i];
    // Every option takes a value, so a last argument with nothing after it is a usage error, even
    // when it is a valid flag.
    if (i + 1 >= argc) return Uso();
    if (A == "--data") {
      Fuentes = argv[++i];
    } else if (A == "--out") {
      Salida = argv[++i];
    } else if (A == "--contact-sheet") {
      Contactos = argv[++i];
    } else {
      return Uso();
    }
  }

  assets::Catalogo Cat(Fuentes);
  assets::DibujarTodo(Cat);
  // All drawing failures are reported together, and the run stops before any file is written.
  if (!Cat.Fallos().empty()) {
    for (const std::string& F : Cat.Fallos()) std::fprintf(stderr, "tarvella-assets: %s\n", F.c_str());
    return 1;
  }
  std::string Error;
  // The chain stops at the first failing step and leaves that step's message in Error. The contact
  // sheet is made only when a path was given.
  const bool Ok = Cat.Escribir(Salida, Error) && CopiarTextos(Fuentes, Salida, Error) &&
                  (Contactos.empty() || Cat.HojaContactos(Contactos, Error)) &&
                  assets::GenerarAudio(Fuentes, Salida, Error) &&
                  assets::GenerarBanderasYFuentes(Fuentes, Salida, Error);
  if (!Ok) {
    std::fprintf(stderr, "tarvella-assets: %s\n", Error.c_str());
    return 1;
  }
  return 0;
}
