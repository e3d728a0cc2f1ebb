#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl_pantalla.h"

// Blend mode of a graphic or sprite (one byte, as in the data files).
enum class TVLMBlendMode : uint8_t {
  VLMbmDraw = 0,   // keeps the blend mode SDL gave the texture when it was made
  VLMbmBlend = 1,  // SDL_BLENDMODE_BLEND
  VLMbmAdd = 2,    // SDL_BLENDMODE_ADD
  VLMbmSub = 3,    // SDL_BLENDMODE_MOD: colour multiply, not subtraction
};
constexpr TVLMBlendMode VLMbmDraw = TVLMBlendMode::VLMbmDraw;
constexpr TVLMBlendMode VLMbmBlend = TVLMBlendMode::VLMbmBlend;
constexpr TVLMBlendMode VLMbmAdd = TVLMBlendMode::VLMbmAdd;
constexpr TVLMBlendMode VLMbmSub = TVLMBlendMode::VLMbmSub;

inline bool operator==(const TSDL_Color& a, const TSDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.unused == b.unused;
}

// Tile size used when the renderer states no texture limit (it reports 0, as SDL's
// software renderer does). 4096 keeps every image of the game in one tile (one copy
// per draw) while bounding the power-of-two padding of a tile to 4096 x 4096 pixels.
constexpr uint32_t VLMTamanoTileSinLimite = 4096;

// One image: an SDL surface kept in memory for pixel access and collision tests, plus
// a grid of tile textures made from it for drawing. The image is a sheet of equal
// frames ("patterns") in rows; every draw names a frame.
class TVLMGrafico {
 public:
  // Cached BMP image of the surface (the "memory stream").
  using TMemoryStream = std::vector<uint8_t>;

  explicit TVLMGrafico(TSDLPantalla* _SDLPantalla);
  ~TVLMGrafico();
  TVLMGrafico(const TVLMGrafico&) = delete;
  TVLMGrafico& operator=(const TVLMGrafico&) = delete;

  // Loads an image file (UTF-8 name); false when it cannot be read or is empty.
  bool CargarSurface(const std::string& Archivo, bool _Transparent);

  void Draw(int32_t X, int32_t Y, int32_t Frame);
  // Draws frame Frame with its top-left corner at (X, Y), stretched to _Width x _Height,
  // turned _Angle degrees clockwise about (PatternWidth div 2, PatternHeight div 2).
  // A frame outside 0 .. PatternCount - 1 draws nothing.
  void DrawEx(int32_t X, int32_t Y, int32_t Frame, int32_t _Width, int32_t _Height,
              uint8_t _AlphaMod, TVLMBlendMode _BlendMode, TSDL_Color _ColorMod, double _Angle);

  // Pixel-exact test of point (X, Y) relative to the frame's top-left corner, for the
  // frame drawn at Angulo degrees. False for a frame outside 0 .. PatternCount - 1.
  bool Collision(int32_t X, int32_t Y, int32_t Frame, double Angulo) const;
  // Raw pixel value, or 0xFFFFFFFF with no surface, outside the image or for a frame
  // index >= PatternCount. Frame >= 0: (X, Y) relative to the frame's cell; < 0: image.
  uint32_t GetPixel(int32_t X, int32_t Y, int32_t Frame) const;
  void PutPixel(int32_t X, int32_t Y, int32_t Frame, uint32_t Color, bool EnTextura);
  // Copies the surface's pixels of XMin..XMax x YMin..YMax (inclusive) into the textures.
  void ActualizarTextura(int32_t XMin, int32_t XMax, int32_t YMin, int32_t YMax);
  void ReemplazarUnColor(uint32_t originalColor, uint32_t newColor);
  void PasarAUnColor(uint32_t newColor);
  // Makes this graphic a copy of Origen sharing its pixels; the copy keeps those pixels
  // alive (shared ownership) even when Origen is freed or reloaded first.
  bool CopiarGrafico(const TVLMGrafico* Origen);
  bool SaveToFileBMP(const std::string& Archivo) const;
  bool SaveToFilePNG(const std::string& Archivo) const;

  // The surface as a BMP image; made on first use and cached until resources are released.
  const TMemoryStream& AsMemoryStream();
  // Installs the BMP image held by Stream; nullptr or an unreadable image change nothing.
  void SetAsMemoryStream(const TMemoryStream* Stream);

  void Lock() {}
  void UnLock() {}
  void LiberarRecursos(bool _Surface, bool _Texturas, bool _MemoryStream);

  // Properties.
  SDL_Surface* Surface() const { return FSurface.get(); }
  TSDLPantalla* SDLPantalla() const { return FSDLPantalla; }
  bool Transparent() const { return FTransparent; }
  uint32_t TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(uint32_t Value);
  bool AlphaPorPixel() const { return FAlphaPorPixel; }
  uint8_t Alpha() const { return FAlphaMod; }
  void SetAlpha(uint8_t Value) { FAlphaMod = Value; }
  double Angle() const { return FAngle; }
  void SetAngle(double Value);
  TVLMBlendMode BlendMode() const { return FBlendMode; }
  void SetBlendMode(TVLMBlendMode Value) { FBlendMode = Value; }
  TSDL_Color ColorMod() const { return FColorMod; }
  void SetColorMod(TSDL_Color Value) { FColorMod = Value; }
  uint32_t SkipWidth() const { return FSkipWidth; }
  void SetSkipWidth(uint32_t Value);
  uint32_t SkipHeight() const { return FSkipHeight; }
  void SetSkipHeight(uint32_t Value);
  uint32_t PatternWidth() const { return FPatternWidth; }
  void SetPatternWidth(uint32_t Value);
  uint32_t PatternHeight() const { return FPatternHeight; }
  void SetPatternHeight(uint32_t Value);
  uint32_t PatternCount() const { return FPatternCount; }
  uint32_t Width() const { return FWidth; }
  void SetWidth(uint32_t Value) { FWidth = Value; }
  uint32_t Height() const { return FHeight; }
  void SetHeight(uint32_t Value) { FHeight = Value; }
  const std::string& NombreFicheroGrafico() const { return FFicheroGrafico; }

  // Tile grid (read-only, for tests and diagnostics).
  int32_t TexturasHor() const { return FTexturasHor; }
  int32_t TexturasVer() const { return FTexturasVer; }
  SDL_Texture* Textura(int32_t Columna, int32_t Fila) const;
  // Tile size in use: the renderer's limits, or VLMTamanoTileSinLimite where it states none.
  uint32_t TileMaxWidth() const;
  uint32_t TileMaxHeight() const;
  // Top-left corner of frame Frame's cell in the image.
  void OrigenFrame(int32_t Frame, int32_t& X, int32_t& Y) const;

 private:
  void CrearTexturas();
  void LiberarTexturas();
  void EstablecerTransparencia(bool Flag);
  void ContarPatrones();
  uint32_t LeerPixel(int32_t X, int32_t Y) const;
  void EscribirPixel(int32_t X, int32_t Y, uint32_t Color);
  static bool TieneAlphaParcial(SDL_Surface* Imagen);
  // Installs a freshly read image (partial-alpha test, conversion, sizes, colour key).
  bool InstalarImagen(SDL_Surface* Cargada, bool _Transparent);
  void AplicarEstado(size_t Tile, uint8_t _AlphaMod, TVLMBlendMode _BlendMode,
                     TSDL_Color _ColorMod);
  void ActualizarTile(int32_t Columna, int32_t Fila, const SDL_Rect& Rect);

  bool FAlphaPorPixel = false;
  uint32_t FTransparentColor = 0;
  bool FTransparent = true;
  TSDL_Color FColorMod{};
  uint8_t FAlphaMod = 255;
  TVLMBlendMode FBlendMode = VLMbmDraw;
  // Tile grid and per-tile last-applied state, indexed [column * FTexturasVer + row].
  std::vector<TSDL_Color> FUltColorMod;
  std::vector<uint8_t> FUltAlphaMod;
  std::vector<TVLMBlendMode> FUltBlendMod;
  double FAngle = 0;
  uint32_t FWidth = 0, FHeight = 0;
  uint32_t FSkipWidth = 0, FSkipHeight = 0;
  uint32_t FPatternWidth = 0, FPatternHeight = 0;
  uint32_t FPatternCount = 1;
  // Shared so that copies made by CopiarGrafico keep the pixels they point into alive.
  std::shared_ptr<SDL_Surface> FSurface;
  std::vector<SDL_Texture*> FTexturas;
  int32_t FTexturasHor = 0, FTexturasVer = 0;
  TSDLPantalla* FSDLPantalla = nullptr;
  std::unique_ptr<TMemoryStream> FMemoryStream;
  std::string FFicheroGrafico;
};
