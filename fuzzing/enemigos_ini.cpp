// A stage's Enemigos.ini: the enemies' appearance, and the bosses' settings read over
// the program's own boss file.
#include <vector>

#include "fuzzing/comun/ini_fase.h"
#include "stage/info_boss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  fuzz::LeerIniFase(Datos, Largo, {"Grafico", "FramesH", "FramesV", "AnimSpeed", "Animado", "NHits"});
  TLectorIni General, Fase;
  if (Fase.CargarTexto(std::string(reinterpret_cast<const char*>(Datos), Largo)) != TResultadoLectura::Correcto)
    return 0;
  std::vector<std::string> Avisos;
  // As in LeerIniFase, the first sections are enough.
  const std::vector<std::string> Secciones = Fase.Secciones();
  for (size_t s = 0; s < Secciones.size() && s < 8; ++s) {
    TInfoBoss Boss;
    LeerInfoBoss(General, Fase, Secciones[s], Boss, Avisos);
  }
  TInfoBoss Boss;
  LeerInfoBoss(General, Fase, "Boss_04A", Boss, Avisos);
  return 0;
}
