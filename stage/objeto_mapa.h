#pragma once
#include <cstdint>
#include <string>

#include "engine/sprite.h"

class TListaObjetosMapa;

// A piece of scenery on the playfield: a platform, wall, block or decoration. The
// sprite engine owns it; the map's lists only refer to it, and it leaves its list
// when it is freed.
class TObjetoMapa : public TVLMSprite {
 public:
  TObjetoMapa(TVLMSpriteEngine* _SpriteEngine, TVLMGrafico* _Grafico, const std::string& _NombreBMP,
              double _XOrig, double _YOrig, int32_t _Z, int16_t _Tipo, int16_t _Plano);
  ~TObjetoMapa() override;

  void AlMover(int32_t LagCount) override;
  // Places the sprite from XOrig, YOrig, shifted against the camera by Plano / 8.
  void CalcularXY();

  // Point test of the scenery, equal to the engine's Collision for an unrotated
  // sprite but looking only at the one tile under the point.
  bool ContienePunto(double Px, double Py) const;

  double XOrig = 0;
  double YOrig = 0;
  int16_t Plano = 0;
  std::string NombreBMP;
  int16_t Tipo = 0;  // 0 solid, 1 background, other values decoration

 private:
  friend class TListaObjetosMapa;
  TListaObjetosMapa* FLista = nullptr;
};
