#pragma once
#include <string>

class TEntornoFase;
class TMapa;

// Draws a loaded stage as a player sees it when it starts: the scenery, the
// enemies and gifts at their places and, on request, the air currents as arrows.
class TVistaPrevia {
 public:
  explicit TVistaPrevia(TEntornoFase& Entorno) : FEntorno(Entorno) {}
  bool Guardar(const TMapa& Mapa, bool ConCorrientes, const std::string& FicheroPNG, std::string& Error);

 private:
  void DibujarActores(const TMapa& Mapa);
  void DibujarCorrientes(const TMapa& Mapa);
  TEntornoFase& FEntorno;
};
