/*
 * Implements the sprite: it takes size, frame count and colour settings from its graphic, works
 * out where it shows, animates, and draws the tiles of its current frame. MoverSprite (or
 * ColocarVisible alone) stores the screen position and sets FXYVisibleCalculadas. DibujarSprite
 * draws only while that flag is set and then clears it, so each position computed allows one draw.
 * Dead only marks the sprite, and the engine frees it. The Vida record lets handles see the sprite
 * until it is destroyed.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/sprite_engine.h"

namespace {

constexpr double kGradosARadianes = M_PI / 180.0;

// Rounds to nearest in the current rounding mode (half to even by default, so 2.5 gives 2) and
// clamps to the int32 limits. NaN fails the first test and gives INT32_MIN.
int32_t RedondearInt32(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;  // also NaN
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(std::nearbyint(v));
}

// Same clamping as RedondearInt32, but the cast truncates toward zero: -1.7 gives -1.
int32_t TruncarInt32(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(v);
}

int32_t Int32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

int16_t Int16(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX)); }

// Wraps degrees into [0, 360): -90 gives 270. The last test catches a tiny negative that becomes
// exactly 360.0 once 360 is added.
double Normalizar360(double v) {
  if (!std::isfinite(v)) return 0;
  v = std::fmod(v, 360.0);
  if (v < 0) v += 360.0;
  if (v >= 360.0) v = 0;
  return v;
}

}  // namespace

TVLMSprite::TVLMSprite(TVLMSpriteEngine* _SpriteEngine, TVLMGrafico* _Grafico, bool _Es3D)
    : SpriteEngine(_SpriteEngine), FEs3D(_Es3D) {
  SetImage(_Grafico);
}

// Handles still holding the record read null afterwards instead of this freed sprite.
TVLMSprite::~TVLMSprite() {
  if (FVida) FVida->Sprite = nullptr;
}

// Made lazily, even from const code, hence the mutable field and the const_cast.
const std::shared_ptr<TVLMSpriteVida>& TVLMSprite::Vida() const {
  if (!FVida) {
    FVida = std::make_shared<TVLMSpriteVida>();
    FVida->Sprite = const_cast<TVLMSprite*>(this);
  }
  return FVida;
}

void TVLMSprite::AlDibujar() {
  if (FOnDraw) FOnDraw();
}

void TVLMSprite::AlMover(int32_t LagCount) {
  if (FOnMove) FOnMove(LagCount);
}

void TVLMSprite::Dead() {
  FDeaded = true;
  if (SpriteEngine) SpriteEngine->FHayMuertos = true;
}

// Any new image restarts the animation. A null image keeps the previous size and colour settings.
void TVLMSprite::SetImage(TVLMGrafico* Value) {
  FImage = Value;
  AnimPos = 0;
  AnimStart = 0;
  AnimSpeed = 0;
  AnimLooped = false;
  AnimCount = 1;
  if (Value) {
    FWidth = Int16(static_cast<int32_t>(std::min<uint32_t>(Value->Width(), INT16_MAX)));
    FHeight = Int16(static_cast<int32_t>(std::min<uint32_t>(Value->Height(), INT16_MAX)));
    AnimCount = static_cast<int32_t>(Value->PatternCount());
    FAlphaMod = Value->Alpha();
    FColorMod = Value->ColorMod();
    FBlendMode = Value->BlendMode();
  }
}

// Value is the whole-sprite size, stored per tile: 300 with 3 columns stores 100.
void TVLMSprite::SetWidth(int32_t Value) { FWidth = Int16(Value / FColumnas); }
void TVLMSprite::SetHeight(int32_t Value) { FHeight = Int16(Value / FLineas); }
// Kept at least 1, so SetWidth and SetHeight never divide by zero.
void TVLMSprite::SetColumnas(int32_t Value) { FColumnas = Int16(std::max(Value, 1)); }
void TVLMSprite::SetLineas(int32_t Value) { FLineas = Int16(std::max(Value, 1)); }

void TVLMSprite::SetZ(int32_t Value) {
  if (Value == FZ) return;
  FZ = Value;
  if (SpriteEngine) SpriteEngine->ReordenarZ = true;
}

void TVLMSprite::SetAngle(double Value) { FAngle = Normalizar360(Value); }

double TVLMSprite::XCentro() const { return double(FWidth) * FColumnas / 2 + X; }
double TVLMSprite::YCentro() const { return double(FHeight) * FLineas / 2 + Y; }
double TVLMSprite::WorldX() const { return SpriteEngine ? SpriteEngine->X() + X : X; }
double TVLMSprite::WorldY() const { return SpriteEngine ? SpriteEngine->Y() + Y : Y; }

// The fractional AnimPos is truncated: AnimStart 4 plus AnimPos 2.7 gives frame 6.
int32_t TVLMSprite::FrameActual() const { return TruncarInt32(AnimStart + AnimPos); }

// Each tile is tested with the point made local to that tile. With X=10 and tile width 32, XCol=50
// on column 1 becomes 50-(32+10)=8.
bool TVLMSprite::Collision(double XCol, double YCol, double WCol) const {
  if (!FImage) return false;
  const int32_t f = FrameActual();
  for (int c = 0; c < FColumnas; ++c)
    for (int l = 0; l < FLineas; ++l)
      if (FImage->Collision(RedondearInt32(XCol - (double(c) * FWidth + X)),
                            RedondearInt32(YCol - (double(l) * FHeight + Y)), f, FAngle))
        return true;
  return false;
}

double TVLMSprite::XAngulo(double DesplazamientoX, double DesplazamientoY) const {
  const double a = FAngle * kGradosARadianes;
  return XCentro() + (DesplazamientoX - Width() / 2.0) * std::cos(a) -
         (DesplazamientoY - Height() / 2.0) * std::sin(a);
}

double TVLMSprite::YAngulo(double DesplazamientoX, double DesplazamientoY) const {
  const double a = FAngle * kGradosARadianes;
  return YCentro() + (DesplazamientoX - Width() / 2.0) * std::sin(a) +
         (DesplazamientoY - Height() / 2.0) * std::cos(a);
}

void TVLMSprite::ColocarVisible() {
  if (!FImage) return;
  FEstoyVisible = Visible;
  FXVisible = RedondearInt32(WorldX());
  FYVisible = RedondearInt32(WorldY());
  FWidthVisible = Int16(int32_t{FWidth} * FColumnas);
  FHeightVisible = Int16(int32_t{FHeight} * FLineas);
  FXYVisibleCalculadas = true;
}

// AnimSpeed is frames per millisecond, scaled by LagCount. With AnimCount 4, AnimPos 3.5, speed
// 0.01 and LagCount 100, AnimPos becomes 4.5: a looped sprite wraps it to 0.5, and any other
// sprite stops at 0.
void TVLMSprite::MoverSprite(int32_t LagCount) {
  ColocarVisible();
  if (AnimCount > 0 && AnimSpeed > 0) {
    AnimPos += AnimSpeed * LagCount;
    if (AnimPos >= AnimCount) {
      if (AnimLooped) {
        AnimPos = std::fmod(AnimPos, static_cast<double>(AnimCount));
      } else {
        AnimPos = 0;
        AnimSpeed = 0;
      }
    }
  }
  AlMover(LagCount);
}

void TVLMSprite::DibujarSprite() {
  // Without a fresh position nothing is drawn, but AlDibujar still runs.
  if (!Visible || FDeaded) return;
  if (FImage && FXYVisibleCalculadas) {
    double angulo = FAngle;
    // With the camera turned, the top-left corner comes from the sprite's centre moved through the
    // camera, minus half the size. The camera's angle adds to the sprite's angle.
    if (RodarConEngine && SpriteEngine && SpriteEngine->Angle() != 0) {
      FXVisible = RedondearInt32(SpriteEngine->XVisibleGrafico(XCentro(), YCentro()) - Width() / 2.0);
      FYVisible = RedondearInt32(SpriteEngine->YVisibleGrafico(XCentro(), YCentro()) - Height() / 2.0);
      angulo = FAngle + SpriteEngine->Angle();
    }
    const int32_t f = FrameActual();
    // Only the tiles that can reach the screen are drawn; a tile turned about its centre
    // reaches at most one side's length beyond its box.
    int64_t c0 = 0, c1 = FColumnas - 1, l0 = 0, l1 = FLineas - 1;
    if (SpriteEngine && FWidth > 0 && FHeight > 0) {
      const int64_t margen = std::max(FWidth, FHeight);
      // Clamps the tile range. Screen x -500, tile 32 and margin 32 give a first column of
      // (-32-32+500)/32 = 13.
      auto rango = [&](int64_t inicio, int64_t lado, int64_t pantalla, int64_t& desde, int64_t& hasta) {
        desde = std::max<int64_t>(desde, (-margen - lado - inicio) / lado);
        hasta = std::min<int64_t>(hasta, (pantalla + margen - inicio) / lado + 1);
      };
      rango(FXVisible, FWidth, SpriteEngine->Width(), c0, c1);
      rango(FYVisible, FHeight, SpriteEngine->Height(), l0, l1);
    }
    for (int64_t c = c0; c <= c1; ++c)
      for (int64_t l = l0; l <= l1; ++l)
        FImage->DrawEx(Int32(FXVisible + c * FWidth), Int32(FYVisible + l * FHeight), f, FWidth, FHeight,
                       FAlphaMod, FBlendMode, FColorMod, angulo);
    // The next draw waits for a new position.
    FXYVisibleCalculadas = false;
  }
  AlDibujar();
}
