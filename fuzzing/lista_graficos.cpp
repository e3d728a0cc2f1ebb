// A graphics list (Graficos/Graficos.ini and the like): sections naming pictures of the
// list's folder, with their frames, gaps and transparency.
#include <cstdlib>
#include <memory>

#include "fuzzing/comun/imagenes.h"
#include "fuzzing/comun/silencio.h"
#include "engine/lista_graficos.h"
#include "engine/sdl2_frame.h"

namespace {
TSDL2Frame* Frame = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  static TSDL2Frame F;
  F.EstablecerAvisoError([](const std::string&) {});
  if (!F.CrearEnSuperficie(640, 480)) std::abort();
  Frame = &F;
  // Pictures the lists may name: a sheet of frames, a square and a single pixel.
  fuzz::GuardarImagen(fuzz::Carpeta() / "Graficos/hoja.bmp", 64, 16);
  fuzz::GuardarImagen(fuzz::Carpeta() / "Graficos/cuadro.bmp", 16, 16);
  fuzz::GuardarImagen(fuzz::Carpeta() / "Graficos/punto.bmp", 1, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  fuzz::TSilencio Silencio;
  const std::string Ruta = fuzz::Carpeta() / "Graficos/Graficos.ini";
  fuzz::Escribir(Ruta, fuzz::Bytes(Datos, Largo));
  TVLMListaGraficos Lista(Frame->SDLPantalla());
  Lista.CargarGraficosFicheroIni(Ruta, "");
  return 0;
}
