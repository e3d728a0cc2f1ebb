/*
 * Builds a throw-away program folder for stage tests and writes stage folders into it. The
 * constructor makes a uniquely named temporary folder and fills Enemigos with generated enemy and
 * boss BMPs plus their INI files. The destructor deletes the whole tree. Crear rebuilds one stage
 * from Escribir and Imagen, then signs it with Firmar once every file is written.
 */
#include "tests/stage/fase_prueba.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tools/stage/escritura.h"

namespace fs = std::filesystem;

TFasePrueba::TFasePrueba() {
  std::string Plantilla = (fs::temp_directory_path() / "tarvella-fase-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, which is why it gets a mutable copy of the path.
  FPrograma = mkdtemp(Plantilla.data());
  fs::create_directories(FPrograma + "/Mapas");
  fs::create_directories(FPrograma + "/Enemigos");
  std::string Lista;
  // Enemy01A to Enemy08A are each 320 x 168 with 8 x 4 frames, so every frame is 40 x 42. The boss
  // is 480 x 192 with 5 x 2 frames, 96 x 96 each.
  for (int k = 1; k <= 8; ++k) {
    std::string Id = "Enemy0" + std::to_string(k) + "A";
    Imagen(FPrograma + "/Enemigos/" + Id + ".bmp", 320, 168);
    Lista += "[" + Id + "]\nFichero=" + Id + ".bmp\nFramesH=8\nFramesV=4\n";
  }
  Imagen(FPrograma + "/Enemigos/Boss_04A.bmp", 480, 192);
  Lista += "[Boss_04A]\nFichero=Boss_04A.bmp\nFramesH=5\nFramesV=2\n";
  std::ofstream(FPrograma + "/Enemigos/Graficos.ini") << Lista;
  std::ofstream(FPrograma + "/Enemigos/Enemigos.ini") << "[Enemy05]\nFramesH=4\nNHits=2\nAnimSpeed=50\n";
}

TFasePrueba::~TFasePrueba() {
  std::error_code E;
  // The error_code overload keeps the destructor from throwing if the removal fails.
  fs::remove_all(FPrograma, E);
}

void TFasePrueba::Escribir(const std::string& Fase, const std::string& Fichero, const std::string& Contenido) const {
  // Creating the parent folders first lets Fichero name a file inside subfolders.
  fs::create_directories(fs::path(this->Fase(Fase) + "/" + Fichero).parent_path());
  std::ofstream(this->Fase(Fase) + "/" + Fichero, std::ios::binary) << Contenido;
}

void TFasePrueba::Imagen(const std::string& Ruta, int W, int H, bool Hueco) const {
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  // A failed ASSERT here only returns from Imagen. The calling test keeps running, with the
  // failure recorded.
  ASSERT_NE(S, nullptr);
  SDL_FillRect(S, nullptr, SDL_MapRGB(S->format, 200, 120, 40));
  if (Hueco) {
    // The engine keys on the bottom-left pixel: paint the left half in that key.
    SDL_Rect R{0, 0, W / 2, H};
    SDL_FillRect(S, &R, SDL_MapRGB(S->format, 255, 0, 255));
  }
  fs::create_directories(fs::path(Ruta).parent_path());
  ASSERT_EQ(SDL_SaveBMP(S, Ruta.c_str()), 0);
  SDL_FreeSurface(S);
}

void TFasePrueba::Firmar(const std::string& Fase) const {
  std::string Error;
  ASSERT_TRUE(FirmarFase(this->Fase(Fase), Error)) << Error;
}

void TFasePrueba::Crear(const std::string& Fase, const std::string& LineasMapa, const std::string& Eventos) const {
  std::error_code Error;
  // Clears any earlier stage of the same name, so no stale files remain. The error is ignored when
  // the folder does not exist yet.
  fs::remove_all(this->Fase(Fase), Error);
  Escribir(Fase, "mapa.pmg", "1\nprueba\n" + LineasMapa);
  Escribir(Fase, "eventos.pme", Eventos);
  Escribir(Fase, "Info.ini", "[Datos]\nNombre=" + Fase + "\n");
  Imagen(this->Fase(Fase) + "/Graficos/Bloque.bmp", 16, 16);
  Escribir(Fase, "Graficos.ini", "[Bloque.bmp]\nTransparent=0\n");
  Firmar(Fase);
}
