/*
 * A sprite of scenery placed at XOrig, YOrig and shifted against the camera by its Plano. When its
 * X changes it tells its map list, so the list can be sorted again, and it leaves that list when
 * freed. Point tests look only at the one tile under the point, or use the engine's Collision when
 * the sprite is rotated.
 */
#include "stage/objeto_mapa.h"

#include <cmath>

#include "stage/lista_objetos_mapa.h"
#include "engine/sprite_engine.h"

TObjetoMapa::TObjetoMapa(TVLMSpriteEngine* _SpriteEngine, TVLMGrafico* _Grafico, const std::string& _NombreBMP,
                         double _XOrig, double _YOrig, int32_t _Z, int16_t _Tipo, int16_t _Plano)
    : TVLMSprite(_SpriteEngine, _Grafico),
      XOrig(_XOrig),
      YOrig(_YOrig),
      Plano(_Plano),
      NombreBMP(_NombreBMP),
      Tipo(_Tipo) {
  CalcularXY();
  SetZ(_Z);
}

TObjetoMapa::~TObjetoMapa() {
  if (FLista) FLista->Quitar(this);
}

void TObjetoMapa::AlMover(int32_t LagCount) {
  TVLMSprite::AlMover(LagCount);
  CalcularXY();
}

void TObjetoMapa::CalcularXY() {
  double NuevaX = XOrig, NuevaY = YOrig;
  if (Plano != 0 && SpriteEngine) {
    // With Plano 2 and the camera at X 400, the sprite is shifted by 100, so X becomes XOrig -
    // 100. Plano 0 keeps the sprite fixed.
    NuevaX = XOrig - Plano * SpriteEngine->X() / 8;
    NuevaY = YOrig - Plano * SpriteEngine->Y() / 8;
  }
  if (NuevaX != X && FLista) FLista->Desordenada();
  X = NuevaX;
  Y = NuevaY;
}

bool TObjetoMapa::ContienePunto(double Px, double Py) const {
  const TVLMGrafico* G = Image();
  if (!G) return false;
  if (Angle() != 0) return Collision(Px, Py);
  const int32_t W = TileWidth(), H = TileHeight();
  if (W <= 0 || H <= 0) return false;
  // The point is rounded to a whole pixel offset. Anything outside the Columnas × Lineas grid is
  // rejected, and then the modulo picks the pixel within its tile: with W 32, an offset of 70
  // tests pixel 6.
  const double Dx = std::nearbyint(Px - X), Dy = std::nearbyint(Py - Y);
  if (Dx < 0 || Dy < 0 || Dx >= static_cast<double>(W) * Columnas() || Dy >= static_cast<double>(H) * Lineas()) return false;
  const int32_t Lx = static_cast<int32_t>(Dx), Ly = static_cast<int32_t>(Dy);
  const int32_t Frame = static_cast<int32_t>(AnimStart + AnimPos);
  return G->Collision(Lx % W, Ly % H, Frame, 0);
}
