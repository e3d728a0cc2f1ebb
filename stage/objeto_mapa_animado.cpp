/*
 * One cell of scenery: exactly one column and line, drawn opaque. It loops only when its graphic
 * has more than one frame, and its speed is stored as _AnimSpeed / 10000, so 5000 becomes 0.5.
 */
#include "stage/objeto_mapa_animado.h"

TObjetoMapaAnimado::TObjetoMapaAnimado(TVLMSpriteEngine* _SpriteEngine, TVLMGrafico* _Grafico,
                                       const std::string& _NombreBMP, double _XOrig, double _YOrig, int32_t _Z,
                                       int16_t _Tipo, int16_t _Plano, int32_t _AnimSpeed)
    : TObjetoMapa(_SpriteEngine, _Grafico, _NombreBMP, _XOrig, _YOrig, _Z, _Tipo, _Plano) {
  SetColumnas(1);
  SetLineas(1);
  AnimLooped = _Grafico && _Grafico->PatternCount() > 1;
  AnimSpeed = _AnimSpeed / 10000.0;
  SetAlpha(255);
  SetBlendMode(VLMbmDraw);
}
