// A packet of the network session, read from its bytes; what reads is written back and
// must read the same again.
#include <cstdlib>
#include <string>

#include "net/paquete.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  const auto P = LeerPaquete(std::string_view(reinterpret_cast<const char*>(Datos), Largo));
  if (!P) return 0;
  const std::string Escrito = EscribirPaquete(*P);
  const auto Otro = LeerPaquete(Escrito);
  if (!Otro || !(*Otro == *P) || EscribirPaquete(*Otro) != Escrito) std::abort();
  return 0;
}
