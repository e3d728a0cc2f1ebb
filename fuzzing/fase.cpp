// A whole stage folder, loaded as the game loads a stage: settings, digest, enemies,
// graphics, air currents, scenery and events. The input holds the folder's files one
// after another, each after a line "==> NAME" (NAME a file of the folder, or one of its
// Graficos folder as "Graficos/NAME"). The folder is signed before loading, so that a
// damaged stage gets past its digest to the loaders behind it.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzzing/comun/imagenes.h"
#include "fuzzing/comun/silencio.h"
#include "tools/stage/entorno_fase.h"
#include "tools/stage/escritura.h"
#include "engine/fichero_seguro.h"

namespace {

TEntornoFase* Entorno = nullptr;

std::string CarpetaFase() { return fuzz::Carpeta() / "Mapas/FUZZ"; }

// Writes each "==> NAME" part of Texto into the stage folder.
void Desplegar(std::string_view Texto) {
  constexpr std::string_view Marca = "==> ";
  size_t Pos = Texto.rfind(Marca, 0) == 0 ? 0 : Texto.find("\n==> ");
  if (Pos != std::string_view::npos && Pos > 0) ++Pos;
  while (Pos != std::string_view::npos && Pos < Texto.size()) {
    const size_t FinNombre = Texto.find('\n', Pos);
    const std::string Nombre(Texto.substr(Pos + Marca.size(), FinNombre == std::string_view::npos
                                                                 ? std::string_view::npos
                                                                 : FinNombre - Pos - Marca.size()));
    if (FinNombre == std::string_view::npos) break;
    const size_t Siguiente = Texto.find("\n==> ", FinNombre);
    const std::string_view Contenido =
        Texto.substr(FinNombre + 1, Siguiente == std::string_view::npos ? std::string_view::npos
                                                                        : Siguiente + 1 - (FinNombre + 1));
    const bool EnGraficos = Nombre.rfind("Graficos/", 0) == 0;
    const std::string Fichero = EnGraficos ? Nombre.substr(9) : Nombre;
    if (NombreFicheroSimple(Fichero))
      fuzz::Escribir(CarpetaFase() + (EnGraficos ? "/Graficos/" : "/") + Fichero, Contenido);
    Pos = Siguiente == std::string_view::npos ? Siguiente : Siguiente + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The program's enemy graphics and settings, small so that every load stays quick.
  const std::string Enemigos = fuzz::Carpeta() / "Enemigos";
  std::string Lista;
  for (int k = 1; k <= 8; ++k) {
    const std::string Id = "Enemy0" + std::to_string(k) + "A";
    fuzz::GuardarImagen(Enemigos + "/" + Id + ".bmp", 16, 8);
    Lista += "[" + Id + "]\nFichero=" + Id + ".bmp\nFramesH=2\nFramesV=1\n";
  }
  fuzz::GuardarImagen(Enemigos + "/Boss_04A.bmp", 20, 8);
  Lista += "[Boss_04A]\nFichero=Boss_04A.bmp\nFramesH=5\nFramesV=2\n";
  fuzz::Escribir(Enemigos + "/Graficos.ini", Lista);
  fuzz::Escribir(Enemigos + "/Enemigos.ini", "[Enemy05]\nFramesH=2\nNHits=2\nAnimSpeed=50\n");
  fuzz::Escribir(Enemigos + "/Bosses.ini", "[Boss_04A]\nNHits=20\nLaser1Width=8\nLaser1Height=4\n");
  static TEntornoFase E(fuzz::Carpeta().Ruta());
  if (!E.Correcto()) std::abort();
  Entorno = &E;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  fuzz::TSilencio Silencio;
  std::error_code Error;
  std::filesystem::remove_all(CarpetaFase(), Error);
  std::filesystem::create_directories(CarpetaFase(), Error);
  Desplegar(fuzz::Bytes(Datos, Largo));
  std::string Motivo;
  FirmarFase(CarpetaFase(), Motivo);
  {
    // One frame of the scenery, drawn as the game draws it.
    auto Mapa = Entorno->Cargar(CarpetaFase());
    if (Mapa->MapaCorrecto) Entorno->Motor().Draw();
  }
  Entorno->Motor().Dead();
  return 0;
}
