#pragma once
#include <cstdint>

#include "actors/objeto_recogible.h"

// A gift from a stage event: a special gift (kinds 0..49, with an effect) or a time gift
// (kinds 100..159, points only). Hidden until TiempoIni, gone after TiempoFin.
class TRegalo : public TObjetoRecogible {
 public:
  // _TiempoIni and _TiempoFin in seconds. A kind outside both tables makes no gift (the
  // sprite goes at once and the fact is logged).
  TRegalo(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _TiempoIni, int32_t _TiempoFin,
          int32_t _Tipo);
  void AlMover(int32_t LagCount) override;

  bool EsEspecial() const { return Tipo < 100; }
  // Shown and touchable (its show time has come).
  bool Mostrado() const { return Lag >= TiempoIni; }

  int32_t Tipo = 0;
  int32_t Lag = 0;
  int32_t TiempoIni = 0, TiempoFin = 0;
  int32_t PuntosRegalo = 0;
};
