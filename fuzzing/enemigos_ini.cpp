// A stage's Enemigos.ini: the enemies' appearance, and the bosses' settings read over
// the program's own boss file.
#include <vector>

#include "comun/ini_fase.h"
#include "info_boss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  fuzz::LeerIniFase(Datos, Largo, {"Grafico", "FramesH", "FramesV", "AnimSpeed", "Animado", "NHits"});
  TLectorIni General, Fase;
  if (Fase.CargarTexto(std::string(reinterpret_cast<const char*>(Datos), Largo)) != TResultadoLectura::Correcto)
    return 0;
  std::vector<std::string> Avisos;
  for (const std::string& Seccion : Fase.Secciones()) {
    TInfoBoss Boss;
    LeerInfoBoss(General, Fase, Seccion, Boss, Avisos);
  }
  TInfoBoss Boss;
  LeerInfoBoss(General, Fase, "Boss_04A", Boss, Avisos);
  return 0;
}
