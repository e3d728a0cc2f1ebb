#pragma once
#include <string>
#include <vector>

#include "tools/stage/fuente_fase.h"

// Turns a stage source into a stage folder: paints its graphics, merges runs of
// equal blocks into tiled map objects, writes the events, the currents and the
// settings, and signs the folder.
class TCompiladorFase {
 public:
  bool Compilar(const TFuenteFase& Fuente, const std::string& Salida, std::vector<std::string>& Errores);

  // Top-left corner of an actor standing on the bottom of cell (Columna, Fila).
  static int XActor(int Columna) { return Columna * TFuenteFase::Celda - 12; }
  static int YActor(int Fila) { return (Fila + 1) * TFuenteFase::Celda - 42 + TFuenteFase::Arriba; }

 private:
  struct TTile {
    int Ancho = 0, Alto = 0, Frames = 1;
  };
  std::string Graficos(const TFuenteFase& F, const std::string& Salida, std::vector<std::string>& E);
  std::string Mapa(const TFuenteFase& F) const;
  std::string Eventos(const TFuenteFase& F, std::vector<std::string>& E) const;
  static std::string Config(const TFuenteFase& F);
  static std::string Info(const TFuenteFase& F, const std::string& CRC);

  std::vector<std::pair<std::string, TTile>> FTiles;
};
