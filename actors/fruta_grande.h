#pragma once
#include <cstdint>

#include "actors/objeto_recogible.h"

// The big fruit that crowns a cleared stage: drops from the top centre to Y 364.
class TFrutaGrande : public TObjetoRecogible {
 public:
  TFrutaGrande(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t _TiempoFruta, int32_t _TipoFruta);
  void AlMover(int32_t LagCount) override;

  // Frame and points of the big fruit for a requested kind (any unknown kind: frame 0).
  static int16_t FrameDeTipo(int32_t Tipo);
  static int32_t PuntosDeFrame(int16_t Frame);

  int32_t Lag = 0;
  int32_t TiempoFruta = 0;
  int16_t TipoFruta = 0;  // the frame
  int32_t PuntosFruta = 0;
};
