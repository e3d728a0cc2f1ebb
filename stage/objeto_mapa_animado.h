#pragma once
#include "stage/objeto_mapa.h"

// One tile of scenery, animated through its graphic's frames.
class TObjetoMapaAnimado : public TObjetoMapa {
 public:
  // _AnimSpeed in frames per 10000 ms.
  TObjetoMapaAnimado(TVLMSpriteEngine* _SpriteEngine, TVLMGrafico* _Grafico, const std::string& _NombreBMP,
                     double _XOrig, double _YOrig, int32_t _Z, int16_t _Tipo, int16_t _Plano,
                     int32_t _AnimSpeed);
};
