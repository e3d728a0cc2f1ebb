#pragma once
#include <array>
#include <cstdint>
#include <string>

// Appearance and toughness of one enemy kind and subtype on the current stage.
struct TInfoEnemy {
  std::string Grafico;  // file in the stage's Enemigos folder, empty for none
  int32_t FramesH = 1;
  int32_t FramesV = 1;
  float AnimSpeed = 0.0001f;  // frames per millisecond
  bool Animado = true;
  int32_t NHits = 1;
  bool Usado = false;  // graphics already prepared for this stage
};

// Table indexed by kind 1..8 and subtype 'A'..'D'; anything else has no entry.
template <class TInfo>
class TTablaPorTipo {
 public:
  static constexpr int Tipos = 8;
  static constexpr int SubTipos = 4;
  TInfo* Get(int Tipo, char SubTipo) {
    if (Tipo < 1 || Tipo > Tipos || SubTipo < 'A' || SubTipo >= 'A' + SubTipos) return nullptr;
    return &FEntradas[static_cast<size_t>((Tipo - 1) * SubTipos + (SubTipo - 'A'))];
  }
  const TInfo* Get(int Tipo, char SubTipo) const {
    return const_cast<TTablaPorTipo*>(this)->Get(Tipo, SubTipo);
  }

 private:
  std::array<TInfo, Tipos * SubTipos> FEntradas{};
};

using TTablaInfoEnemigos = TTablaPorTipo<TInfoEnemy>;
