#pragma once
#include "stage/objeto_mapa.h"

// Scenery drawn and tested as Columnas x Lineas copies of a one-frame graphic.
class TObjetoMapaFijo : public TObjetoMapa {
 public:
  TObjetoMapaFijo(TVLMSpriteEngine* _SpriteEngine, TVLMGrafico* _Grafico, const std::string& _NombreBMP,
                  double _XOrig, double _YOrig, int32_t _Z, int16_t _Tipo, int16_t _Plano, int32_t _Columnas,
                  int32_t _Lineas);
};
