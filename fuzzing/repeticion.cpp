// A replay file (--replay), read from its bytes; what reads whole is written back and
// must read the same again.
#include <cstdlib>
#include <string>

#include "replay/repeticion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  TRepeticion R;
  std::string Error;
  if (!LeerRepeticion(std::string_view(reinterpret_cast<const char*>(Datos), Largo), R, Error)) return 0;
  const std::string Escrita = EscribirRepeticion(R);
  TRepeticion Otra;
  if (!LeerRepeticion(Escrita, Otra, Error)) std::abort();
  if (EscribirRepeticion(Otra) != Escrita) std::abort();
  // Every recorded value can be played out to its end.
  uint64_t V = 0;
  while (Otra.Pasadas.Siguiente(V)) {
  }
  for (TSecuencia& S : Otra.Puestos)
    while (S.Siguiente(V)) {
    }
  return 0;
}
