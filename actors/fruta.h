#pragma once
#include <cstdint>

#include "actors/objeto_recogible.h"

// A small fruit dropped by a killed enemy or left by a bubble after a clear. It falls to
// a floor (through thick platforms), waits, and vanishes after TiempoFruta ms.
class TFruta : public TObjetoRecogible {
 public:
  // _ForzarPuntosTipo other than 0 gives those points and kind 7; otherwise the kind's.
  TFruta(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _TiempoFruta, int32_t _TipoFruta,
         int32_t _ForzarPuntosTipo);
  void AlMover(int32_t LagCount) override;

  // Points of a small fruit kind; 0 outside 0..46.
  static int32_t PuntosDeTipo(int32_t Tipo);

  int32_t Lag = 0;
  int32_t TiempoFruta = 0;
  int32_t PuntosFruta = 0;
  int16_t TipoFruta = 0;
};
