#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdl_pantalla.h"
#include "engine/sprite.h"

// The ordered list of sprites, owned by the engine.
using TVLMSpriteList = std::vector<std::unique_ptr<TVLMSprite>>;

// The scene: owns the sprites, moves them once per tick, removes the dead
// ones and draws them in Z order through a camera that can be offset and rotated.
// Each tick the game calls Move, Dead and Draw, in that order.
//
// Passes: Move, NoMove and Draw walk the positions that existed when they began;
// sprites added meanwhile join the next pass. Sprites are freed only by Dead (and by
// LiberarSprites / the destructor outside a pass). Dead called while a pass is running
// (from a hook) is carried out when that pass ends, and LiberarSprites called then only
// marks every sprite dead, so no pass ever meets a freed sprite.
class TVLMSpriteEngine {
 public:
  // Reports go to OnError with CodError 9; Datos is passed back.
  TVLMSpriteEngine(TSDLPantalla* _SDLPantalla, int32_t ancho, int32_t alto,
                   TOnError _OnError = nullptr, void* _Datos = nullptr);
  ~TVLMSpriteEngine();
  TVLMSpriteEngine(const TVLMSpriteEngine&) = delete;
  TVLMSpriteEngine& operator=(const TVLMSpriteEngine&) = delete;

  void Move(int32_t LagCount);
  void NoMove();
  void Dead();
  void Draw();
  // False in a run nobody watches: Draw keeps the depth order and puts no pixel anywhere.
  bool Dibujar = true;

  // Constructs T(this, Args...) and appends it; returns it (owned by the engine).
  template <class T, class... A>
  T* Crear(A&&... Args) {
    auto s = std::make_unique<T>(this, std::forward<A>(Args)...);
    T* r = s.get();
    AnyadirSprite(std::move(s));
    return r;
  }
  // Takes ownership and appends; asks for a re-sort before the next draw.
  TVLMSprite* AnyadirSprite(std::unique_ptr<TVLMSprite> Sprite);
  // Removes the first occurrence and hands ownership back (nullptr when not listed).
  [[nodiscard]] std::unique_ptr<TVLMSprite> QuitarSprite(TVLMSprite* Sprite);
  void LiberarSprites();
  void OrdenarZ();

  double XVisibleGrafico(double XCentroGrafico, double YCentroGrafico) const {
    return XCentroGrafico * FCoseno + FXVisible - YCentroGrafico * FSeno;
  }
  double YVisibleGrafico(double XCentroGrafico, double YCentroGrafico) const {
    return XCentroGrafico * FSeno + FYVisible + YCentroGrafico * FCoseno;
  }

  // Properties.
  double X() const { return FX; }
  void SetX(double Value);
  double Y() const { return FY; }
  void SetY(double Value);
  double Angle() const { return FAngle; }
  void SetAngle(double Value);
  int16_t Width() const { return FWidth; }
  void SetWidth(int32_t Value);
  int16_t Height() const { return FHeight; }
  void SetHeight(int32_t Value);
  double Seno() const { return FSeno; }
  double Coseno() const { return FCoseno; }
  double XVisible() const { return FXVisible; }
  double YVisible() const { return FYVisible; }
  TSDLPantalla* SDLPantalla() const { return FSDLPantalla; }
  const TVLMSpriteList& ListaSprites() const { return FListaSprites; }
  int32_t Count() const { return static_cast<int32_t>(FListaSprites.size()); }
  // The sprite at a list position (nullptr for an empty or missing position).
  TVLMSprite* Sprite(int32_t Indice) const;
  // True while Move, NoMove or Draw is walking the list.
  bool EnPasada() const { return FPasadas > 0; }
  void SetOnError(TOnError _OnError, void* _Datos = nullptr) {
    OnError = _OnError;
    FDatos = _Datos;
  }
  void ReportarError(const std::string& Texto);

  // Public fields.
  double W = 0;  // camera depth (depth mode; not used by the game)
  int32_t AlturaHorizonte3D = 165;
  bool ReordenarZ = false;

 private:
  friend class TVLMSprite;
  class TPasada;
  void CalcularVisible();
  void AplicarTamanoLogico();
  void Compactar();
  void TerminarPasada();

  double FX = 0, FY = 0;
  int16_t FWidth = 0, FHeight = 0;
  double FSeno = 0, FCoseno = 1;
  double FXVisible = 0, FYVisible = 0;
  TSDLPantalla* FSDLPantalla = nullptr;
  TVLMSpriteList FListaSprites;
  double FAngle = 0;
  TOnError OnError = nullptr;
  void* FDatos = nullptr;

  int FPasadas = 0;            // passes running (nested when a hook runs another)
  bool FEnDead = false;        // a Dead pass is freeing sprites
  bool FHayMuertos = false;    // some sprite was marked since the last Dead pass
  bool FDeadPendiente = false; // Dead was asked for during a pass
  bool FHayHuecos = false;     // QuitarSprite left empty positions during a pass
};
