// A stage's corrientes.cbo: the air-current grid.
#include "stage/corrientes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  TCorrientes Corrientes = CorrientesPorDefecto();
  std::string Motivo;
  int Linea = 0;
  // The result, Motivo and Linea are ignored; only faults raised while parsing matter.
  InterpretarCorrientes(std::string(reinterpret_cast<const char*>(Datos), Largo), Corrientes, Motivo, Linea);
  return 0;
}
