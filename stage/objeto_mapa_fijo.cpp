/*
 * Fixed scenery: one sprite drawn repeated over the given columns and lines, with everything else
 * set up by TObjetoMapa.
 */
#include "stage/objeto_mapa_fijo.h"

TObjetoMapaFijo::TObjetoMapaFijo(TVLMSpriteEngine* _SpriteEngine, TVLMGrafico* _Grafico,
                                 const std::string& _NombreBMP, double _XOrig, double _YOrig, int32_t _Z,
                                 int16_t _Tipo, int16_t _Plano, int32_t _Columnas, int32_t _Lineas)
    : TObjetoMapa(_SpriteEngine, _Grafico, _NombreBMP, _XOrig, _YOrig, _Z, _Tipo, _Plano) {
  SetLineas(_Lineas);
  SetColumnas(_Columnas);
}
