// A stage's mapa.pmg: the version line, then one object a line. A line the game reads
// and the stage tool writes back must read back the same.
#include <cstdlib>

#include "stage/fichero_texto.h"
#include "stage/linea_mapa.h"

namespace {
bool Iguales(const TLineaMapa& A, const TLineaMapa& B) {
  return A.X == B.X && A.Y == B.Y && A.Columnas == B.Columnas && A.Lineas == B.Lineas && A.Z == B.Z &&
         A.Grafico == B.Grafico && A.Tipo == B.Tipo && A.AnimSpeed == B.AnimSpeed && A.Plano == B.Plano;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  const std::vector<std::string> Lineas = PartirLineas(std::string(reinterpret_cast<const char*>(Datos), Largo));
  double Version = 0;
  if (Lineas.empty() || !LeerVersionMapa(Lineas[0], Version)) return 0;
  for (size_t i = 2; i < Lineas.size(); ++i) {
    TLineaMapa Linea, Releida;
    std::string Motivo;
    if (!LeerLineaMapa(Lineas[i], Linea, Motivo)) continue;
    if (!LeerLineaMapa(EscribirLineaMapa(Linea), Releida, Motivo) || !Iguales(Linea, Releida)) std::abort();
  }
  return 0;
}
