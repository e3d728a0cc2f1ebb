// A stage's eventos.pme: one event a line. An event the game reads and the stage tool
// writes back must read back the same.
#include <cstdlib>

#include "stage/evento.h"
#include "stage/fichero_texto.h"

namespace {
bool Iguales(const TEvento& A, const TEvento& B) {
  return EscribirLineaEvento(A) == EscribirLineaEvento(B) && A.SubTipoEnemigo == B.SubTipoEnemigo &&
         A.ClaseEnemigo == B.ClaseEnemigo;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  for (const std::string& Linea : PartirLineas(std::string(reinterpret_cast<const char*>(Datos), Largo))) {
    if (Recortar(Linea).empty()) continue;
    TEvento Evento, Releido;
    std::string Motivo;
    if (!LeerLineaEvento(Linea, Evento, Motivo)) continue;
    EventoSoportado(Evento, Motivo);
    if (!LeerLineaEvento(EscribirLineaEvento(Evento), Releido, Motivo) || !Iguales(Evento, Releido)) std::abort();
  }
  return 0;
}
