// A stage's Config.ini: times, bubbles, editor version and size.
#include "fuzzing/comun/ini_fase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  // Each key is read from the input's first sections in every form the stage reader offers.
  fuzz::LeerIniFase(Datos, Largo,
                    {"Version", "TiempoHurryUp", "TiempoBallena", "FrutasAlAcabar", "VidaBurbujas",
                     "VelocidadBurbujas", "Burbujas_X1", "Burbujas_Y1", "Burbujas_X2", "Burbujas_Y2", "BurbujaFuego",
                     "BurbujaAgua", "BurbujaRayo", "BurbujaNormal", "Tipo", "VersionEditor", "MaxAncho", "MaxAlto"});
  return 0;
}
