// An input script (--script): parsed whole, then handed out tick by tick.
#include "engine/guion.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  TGuion Guion;
  std::string Error;
  if (!Guion.CargarTexto(std::string(reinterpret_cast<const char*>(Datos), Largo), Error)) return 0;
  for (const TOrdenGuion& Orden : Guion.Ordenes()) Guion.Pendientes(Orden.Tick);
  return 0;
}
