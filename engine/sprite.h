#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/grafico.h"
#include "engine/sdl_pantalla.h"
#include "engine/sprite_ref.h"

class TVLMSpriteEngine;

// Base class of every visible actor. A sprite shows one graphic, possibly
// tiled in Columnas x Lineas copies of one frame, animates through the graphic's
// frames, and offers a per-tick hook (AlMover) and an after-draw hook (AlDibujar).
//
// Ownership: the sprite engine owns every sprite in its list and frees one only at a
// Dead pass after Dead() marked it (or when the engine itself goes). Make sprites with
// TVLMSpriteEngine::Crear<T>(args...), which constructs T(engine, args...) and hands it
// to the engine; keep a TVLMSpriteRef where a sprite may outlive your interest in it.
class TVLMSprite {
 public:
  using TDrawEvent = std::function<void()>;
  using TMoveEvent = std::function<void(int32_t LagCount)>;

  // The sprite is not added to the engine here: the engine's Crear / AnyadirSprite do it.
  TVLMSprite(TVLMSpriteEngine* _SpriteEngine, TVLMGrafico* _Grafico, bool _Es3D = false);
  virtual ~TVLMSprite();
  TVLMSprite(const TVLMSprite&) = delete;
  TVLMSprite& operator=(const TVLMSprite&) = delete;

  // After-draw hook: calls OnDraw when set.
  virtual void AlDibujar();
  // Per-tick hook: calls OnMove (LagCount) when set. Behaviour of actors goes here.
  virtual void AlMover(int32_t LagCount);
  // Marks the sprite for removal; the engine frees it at its next Dead pass.
  virtual void Dead();

  // Point test (XCol, YCol in the same coordinates as X, Y; WCol unused) against the
  // non-transparent pixels of the current frame on every tile.
  bool Collision(double XCol, double YCol, double WCol = 0) const;
  // A point given relative to the unrotated top-left corner, turned about the centre.
  double XAngulo(double DesplazamientoX, double DesplazamientoY) const;
  double YAngulo(double DesplazamientoX, double DesplazamientoY) const;

  // Run by the engine: the per-tick move (screen position, animation, AlMover) and the
  // draw (tiles of the current frame, then AlDibujar).
  void MoverSprite(int32_t LagCount);
  // Where the sprite shows, from where it stands, without moving or animating it.
  void ColocarVisible();
  void DibujarSprite();

  // Properties.
  bool Deaded() const { return FDeaded; }
  TVLMGrafico* Image() const { return FImage; }
  void SetImage(TVLMGrafico* Value);
  // Whole-sprite size: tile size times Columnas / Lineas.
  int32_t Width() const { return int32_t{FWidth} * FColumnas; }
  void SetWidth(int32_t Value);
  int32_t Height() const { return int32_t{FHeight} * FLineas; }
  void SetHeight(int32_t Value);
  // Size of one tile (one drawn frame).
  int16_t TileWidth() const { return FWidth; }
  int16_t TileHeight() const { return FHeight; }
  int16_t Columnas() const { return FColumnas; }
  void SetColumnas(int32_t Value);
  int16_t Lineas() const { return FLineas; }
  void SetLineas(int32_t Value);
  int32_t Z() const { return FZ; }
  void SetZ(int32_t Value);
  int32_t XVisible() const { return FXVisible; }
  int32_t YVisible() const { return FYVisible; }
  double XCentro() const;
  double YCentro() const;
  bool EstoyVisible() const { return FEstoyVisible; }
  int16_t WidthVisible() const { return FWidthVisible; }
  int16_t HeightVisible() const { return FHeightVisible; }
  double WorldX() const;
  double WorldY() const;
  TSDL_Color ColorMod() const { return FColorMod; }
  void SetColorMod(TSDL_Color Value) { FColorMod = Value; }
  uint8_t Alpha() const { return FAlphaMod; }
  void SetAlpha(uint8_t Value) { FAlphaMod = Value; }
  TVLMBlendMode BlendMode() const { return FBlendMode; }
  void SetBlendMode(TVLMBlendMode Value) { FBlendMode = Value; }
  double Angle() const { return FAngle; }
  void SetAngle(double Value);
  bool Es3D() const { return FEs3D; }
  double Profundidad() const { return FProfundidad; }
  double DivisorProfun() const { return FDivisorProfun; }
  // The screen position computed by the last move is ready for the next draw.
  bool XYVisibleCalculadas() const { return FXYVisibleCalculadas; }
  const TDrawEvent& OnDraw() const { return FOnDraw; }
  void SetOnDraw(TDrawEvent Value) { FOnDraw = std::move(Value); }
  const TMoveEvent& OnMove() const { return FOnMove; }
  void SetOnMove(TMoveEvent Value) { FOnMove = std::move(Value); }

  // The record shared with handles (TVLMSpriteRef); made on first use.
  const std::shared_ptr<TVLMSpriteVida>& Vida() const;
  // A safe handle to this sprite.
  TVLMSpriteRef<TVLMSprite> Ref() { return TVLMSpriteRef<TVLMSprite>(this); }

  // Public fields.
  TVLMSpriteEngine* SpriteEngine = nullptr;
  double W = 0;
  double X = 0, Y = 0;
  bool Visible = true;
  double AnimPos = 0;
  int32_t AnimStart = 0;
  double AnimSpeed = 0;  // frames per millisecond
  int32_t AnimCount = 1;
  bool AnimLooped = false;
  bool RodarConEngine = true;

 private:
  friend class TVLMSpriteEngine;
  int32_t FrameActual() const;

  bool FEs3D = false;
  double FProfundidad = 0, FDivisorProfun = 1;
  int16_t FHeightVisible = 0, FWidthVisible = 0;
  int32_t FXVisible = 0, FYVisible = 0;
  bool FEstoyVisible = true;
  int16_t FColumnas = 1, FLineas = 1;
  int16_t FWidth = 0, FHeight = 0;
  TSDL_Color FColorMod{};
  uint8_t FAlphaMod = 255;
  TVLMBlendMode FBlendMode = VLMbmDraw;
  TDrawEvent FOnDraw;
  TMoveEvent FOnMove;
  TVLMGrafico* FImage = nullptr;
  bool FDeaded = false;
  bool FXYVisibleCalculadas = false;
  double FAngle = 0;
  int32_t FZ = 10;
  mutable std::shared_ptr<TVLMSpriteVida> FVida;
};

template <class T>
TVLMSpriteRef<T>::TVLMSpriteRef(T* Sprite) : FVida(Sprite ? static_cast<TVLMSprite*>(Sprite)->Vida() : nullptr) {}

template <class T>
bool TVLMSpriteRef<T>::Vivo() const {
  const T* s = Get();
  return s && !s->Deaded();
}
