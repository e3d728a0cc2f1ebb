// A stage's Info.ini: name, dates, author and the stage's digest.
#include "fuzzing/comun/ini_fase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  fuzz::LeerIniFase(Datos, Largo,
                    {"Nombre", "FechaCreacion", "FechaActualizacion", "email", "URL", "Observaciones", "CRC"});
  return 0;
}
