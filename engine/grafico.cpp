/*
 * Keeps one image as an SDL surface for pixel reads, writes and collision tests, and mirrors it
 * into a grid of power-of-two tile textures no larger than the renderer allows; DrawEx joins the
 * tiles back together when it draws a frame. Loading runs CargarSurface or SetAsMemoryStream, then
 * InstalarImagen, then EstablecerTransparencia, then CrearTexturas. Changing the colour key and
 * recolouring the whole image rebuild the entire grid, while PutPixel and ActualizarTextura
 * refresh only the tiles they touch. Pattern size plus skip decides where each frame sits and how
 * many there are. Per-tile caches of the last alpha, colour and blend mode let draws skip repeated
 * SDL calls.
 */
#include "engine/grafico.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <typeinfo>

#include "engine/fichero_seguro.h"
#include "engine/imagen_segura.h"
#include "engine/log.h"
#include "engine/rw_memoria.h"

namespace {

constexpr double kGradosARadianes = M_PI / 180.0;

SDL_BlendMode ModoSDL(TVLMBlendMode Modo) {
  switch (Modo) {
    case VLMbmBlend: return SDL_BLENDMODE_BLEND;
    case VLMbmAdd: return SDL_BLENDMODE_ADD;
    case VLMbmSub: return SDL_BLENDMODE_MOD;
    // VLMbmDraw falls here, but the callers never apply a mode for it, so the texture keeps the
    // mode SDL gave it.
    default: return SDL_BLENDMODE_NONE;
  }
}

// Returns the smallest power of two that is at least n, capped at 2^30 so the shift cannot
// overflow; n <= 1 gives 1. For example, 300 gives 512.
int PotenciaDeDos(int n) {
  int p = 1;
  while (p < n && p < (1 << 30)) p <<= 1;
  return p;
}

// Far-off positions clamp to the int range instead of overflowing the conversion.
int Redondear(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;  // also NaN
  if (v >= 2147483647.0) return INT32_MAX;
  return static_cast<int>(std::nearbyint(v));
}

// The last owner frees the surface with SDL_FreeSurface.
std::shared_ptr<SDL_Surface> Propia(SDL_Surface* s) {
  return std::shared_ptr<SDL_Surface>(s, [](SDL_Surface* p) { SDL_FreeSurface(p); });
}

}  // namespace

// Starts with one null tile slot and matching cache entries, so FTexturas[0] exists before any
// image is loaded. DrawEx tests that slot.
TVLMGrafico::TVLMGrafico(TSDLPantalla* _SDLPantalla)
    : FUltColorMod(1), FUltAlphaMod(1, 255), FUltBlendMod(1, VLMbmDraw), FTexturas(1, nullptr),
      FSDLPantalla(_SDLPantalla) {}

TVLMGrafico::~TVLMGrafico() { LiberarRecursos(true, true, true); }

uint32_t TVLMGrafico::TileMaxWidth() const {
  return FSDLPantalla && FSDLPantalla->max_texture_width > 0 ? FSDLPantalla->max_texture_width
                                                             : VLMTamanoTileSinLimite;
}
uint32_t TVLMGrafico::TileMaxHeight() const {
  return FSDLPantalla && FSDLPantalla->max_texture_height > 0 ? FSDLPantalla->max_texture_height
                                                              : VLMTamanoTileSinLimite;
}

// Tiles are stored column by column: column c, row r sits at c * FTexturasVer + r.
SDL_Texture* TVLMGrafico::Textura(int32_t Columna, int32_t Fila) const {
  if (Columna < 0 || Fila < 0 || Columna >= FTexturasHor || Fila >= FTexturasVer) return nullptr;
  return FTexturas[static_cast<size_t>(Columna) * FTexturasVer + Fila];
}

// ---------------------------------------------------------------- loading

bool TVLMGrafico::CargarSurface(const std::string& Archivo, bool _Transparent) {
  // The name is stored and the old image released before loading, so a failed load leaves the
  // graphic empty but still named.
  FFicheroGrafico = Archivo;
  LiberarRecursos(true, true, true);
  std::string motivo;
  SDL_Surface* cargada = CargarImagen(Archivo, motivo);
  if (!cargada) {
    LogLine("Image not loaded: " + motivo);
    return false;
  }
  return InstalarImagen(cargada, _Transparent);
}

bool TVLMGrafico::TieneAlphaParcial(SDL_Surface* Imagen) {
  // Only 32-bit, 4-byte formats are scanned. Alpha is rebuilt from the mask, shift and loss, and
  // the first value other than 0 or 255 answers true. A format without an alpha mask yields 0 for
  // every pixel, so it answers false.
  if (!Imagen || !Imagen->pixels || Imagen->w <= 0 || Imagen->h <= 0) return false;
  const SDL_PixelFormat* f = Imagen->format;
  if (f->BytesPerPixel != 4 || f->BitsPerPixel != 32) return false;
  const auto* base = static_cast<const uint8_t*>(Imagen->pixels);
  for (int x = 0; x < Imagen->w; ++x) {
    for (int y = 0; y < Imagen->h; ++y) {
      uint32_t p;
      std::memcpy(&p, base + static_cast<size_t>(y) * Imagen->pitch + static_cast<size_t>(x) * 4, 4);
      const uint32_t a = ((p & f->Amask) >> f->Ashift) << f->Aloss;
      if (a != 0 && a != 255) return true;
    }
  }
  return false;
}

// Takes ownership of Cargada and frees it on every path.
bool TVLMGrafico::InstalarImagen(SDL_Surface* Cargada, bool _Transparent) {
  if (Cargada->w <= 0 || Cargada->h <= 0 || !Cargada->pixels) {
    SDL_FreeSurface(Cargada);
    return false;
  }
  const bool alpha = TieneAlphaParcial(Cargada);
  // Images with partial alpha become ARGB8888 and blend per pixel. All others become RGB888 and
  // rely on the colour key.
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(
      Cargada, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(Cargada);
  if (!conv) return false;
  if (alpha) {
    // Per-pixel alpha and a colour key are not combined, so keying is turned off for such images.
    _Transparent = false;
  } else {
    // The unused byte of RGB888 may keep the source's alpha; raw values are compared
    // with the colour key, so it is cleared once here.
    for (int y = 0; y < conv->h; ++y) {
      auto* fila = reinterpret_cast<uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
      for (int x = 0; x < conv->w; ++x) fila[x * 4 + 3] = 0;
    }
  }
  // Released again here because SetAsMemoryStream arrives with the previous image still installed.
  LiberarRecursos(true, true, true);
  FAlphaPorPixel = alpha;
  FSurface = Propia(conv);
  // With RLE off, pixels stays directly addressable for LeerPixel and EscribirPixel without
  // locking.
  SDL_SetSurfaceRLE(conv, 0);
  FSkipWidth = FSkipHeight = 0;
  // A fresh image is one frame covering the whole surface until pattern sizes are set.
  FWidth = FPatternWidth = static_cast<uint32_t>(conv->w);
  FHeight = FPatternHeight = static_cast<uint32_t>(conv->h);
  FPatternCount = 1;
  // The key colour is the raw value of the bottom-left pixel.
  FTransparentColor = LeerPixel(0, conv->h - 1);
  EstablecerTransparencia(_Transparent);
  return true;
}

void TVLMGrafico::EstablecerTransparencia(bool Flag) {
  SDL_Surface* s = FSurface.get();
  if (Flag) {
    // FTransparent records whether SDL accepted the key, not merely that it was requested.
    FTransparent = s && SDL_SetColorKey(s, SDL_TRUE, FTransparentColor) == 0;
  } else {
    if (s) SDL_SetColorKey(s, SDL_FALSE, 0);
    FTransparent = false;
  }
  // The tiles carry the key in their contents, so every change of transparency rebuilds them.
  CrearTexturas();
}

// ---------------------------------------------------------------- textures

void TVLMGrafico::LiberarTexturas() {
  for (auto& t : FTexturas) {
    if (!t) continue;
    try {
      SDL_DestroyTexture(t);
    } catch (const std::exception& e) {
      VLMLog().LogError(NombreClase(e), e.what(), "ERROR in free gfx");
    }
    t = nullptr;
  }
}

void TVLMGrafico::CrearTexturas() {
  LiberarTexturas();
  SDL_Surface* img = FSurface.get();
  const int maxW = static_cast<int>(TileMaxWidth());
  const int maxH = static_cast<int>(TileMaxHeight());
  const int w = img ? img->w : 0, h = img ? img->h : 0;
  // Splits the image into ceil(w / maxW) x ceil(h / maxH) tiles. For example, a 5000 x 300 image
  // with 4096 limits gives 2 x 1 tiles, 4096 and 904 pixels wide, held in surfaces padded to 4096
  // x 512 and 1024 x 512.
  FTexturasHor = (w + maxW - 1) / maxW;
  FTexturasVer = (h + maxH - 1) / maxH;
  // At least one slot is kept even with no image. The three caches are sized with the textures
  // because AplicarEstado indexes all four by the same k.
  const size_t n = std::max<size_t>(1, static_cast<size_t>(FTexturasHor) * FTexturasVer);
  FTexturas.assign(n, nullptr);
  // The caches start at the current state because each texture below is created with exactly that
  // state.
  FUltColorMod.assign(n, FColorMod);
  FUltAlphaMod.assign(n, FAlphaMod);
  FUltBlendMod.assign(n, FBlendMode);
  SDL_Renderer* r = FSDLPantalla ? FSDLPantalla->Renderer : nullptr;
  // Without an image or a renderer the grid stays all null, and DrawEx then draws nothing.
  if (!img || !r) return;
  const SDL_PixelFormat* f = img->format;
  for (int i = 0; i < FTexturasHor; ++i) {
    for (int j = 0; j < FTexturasVer; ++j) {
      try {
        SDL_Rect src{i * maxW, j * maxH, std::min(maxW, w - i * maxW), std::min(maxH, h - j * maxH)};
        SDL_Surface* tile = SDL_CreateRGBSurface(0, PotenciaDeDos(src.w), PotenciaDeDos(src.h),
                                                 f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                                 f->Amask);
        // A tile that cannot be made stays null and is skipped when drawing; the remaining tiles
        // are still built.
        if (!tile) continue;
        SDL_SetSurfaceRLE(tile, 0);
        if (FTransparent)
          SDL_SetColorKey(tile, SDL_TRUE, FTransparentColor);
        else
          SDL_SetColorKey(tile, SDL_FALSE, 0);
        // With the key on, filling with the key colour makes the power-of-two padding keyed out.
        // Surfaces with per-pixel alpha keep SDL's zero fill.
        if (!FAlphaPorPixel) SDL_FillRect(tile, nullptr, FTransparentColor);
        // SDL's blitter keeps source offsets in 16 bits, so the tile's part of the image
        // is blitted through a view that starts at it. The copy is exact: keyed pixels
        // land on a tile already filled with the key, and half-transparent pixels are
        // not blended onto the empty tile (which would darken them before any draw).
        SDL_Surface* vista = SDL_CreateRGBSurfaceFrom(
            static_cast<uint8_t*>(img->pixels) + static_cast<size_t>(src.y) * img->pitch +
                static_cast<size_t>(src.x) * f->BytesPerPixel,
            src.w, src.h, f->BitsPerPixel, img->pitch, f->Rmask, f->Gmask, f->Bmask, f->Amask);
        if (vista) SDL_SetSurfaceBlendMode(vista, SDL_BLENDMODE_NONE);
        SDL_Rect desde{0, 0, src.w, src.h}, dst{0, 0, src.w, src.h};
        const bool copiado = vista && SDL_LowerBlit(vista, &desde, tile, &dst) == 0;
        SDL_FreeSurface(vista);
        if (copiado) {
          const size_t k = static_cast<size_t>(i) * FTexturasVer + j;
          SDL_Texture* t = SDL_CreateTextureFromSurface(r, tile);
          FTexturas[k] = t;
          if (t) {
            // VLMbmDraw leaves the texture in SDL's default mode, and the cache still records
            // VLMbmDraw, so AplicarEstado will not re-apply it.
            if (FBlendMode != VLMbmDraw) SDL_SetTextureBlendMode(t, ModoSDL(FBlendMode));
            SDL_SetTextureAlphaMod(t, FAlphaMod);
            SDL_SetTextureColorMod(t, FColorMod.r, FColorMod.g, FColorMod.b);
          }
          FUltBlendMod[k] = FBlendMode;
          FUltAlphaMod[k] = FAlphaMod;
          FUltColorMod[k] = FColorMod;
        }
        SDL_FreeSurface(tile);
      } catch (const std::exception& e) {
        VLMLog().LogError(NombreClase(e), e.what(), "ERROR creating texture");
      }
    }
  }
}

void TVLMGrafico::LiberarRecursos(bool _Surface, bool _Texturas, bool _MemoryStream) {
  // Each flag frees one resource on its own; dropping the surface leaves the textures and the
  // cached BMP unless they are also asked for.
  if (_Surface) FSurface.reset();
  if (_Texturas) LiberarTexturas();
  if (_MemoryStream) FMemoryStream.reset();
}

// ---------------------------------------------------------------- frames

void TVLMGrafico::OrigenFrame(int32_t Frame, int32_t& X, int32_t& Y) const {
  // The stride is the cell size plus the gap, and a zero stride is made 1. Frames run left to
  // right, then down. For example, a 100-pixel-wide image with 30-pixel patterns and a skip of 2
  // has stride 32 and 3 frames per row, so frame 4 sits at (32, strideY).
  const int64_t strideX = FPatternWidth + FSkipWidth == 0 ? 1 : int64_t{FPatternWidth} + FSkipWidth;
  const int64_t strideY = int64_t{FPatternHeight} + FSkipHeight;
  const int64_t ancho = FSurface ? FSurface->w : 0;
  int64_t porFila = ancho / strideX;
  // An image narrower than one cell still gets one frame per row, so the % and / below never
  // divide by zero.
  if (porFila == 0) porFila = 1;
  const int64_t x = strideX * (Frame % porFila), y = strideY * (Frame / porFila);
  X = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
  Y = static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
}

void TVLMGrafico::ContarPatrones() {
  if (!FSurface) {
    FPatternCount = 0;
    return;
  }
  // Counts only whole cells; a partial cell at the right or bottom edge is not a frame. For
  // example, a 100 x 64 image with 32 x 32 cells gives 3 x 2 = 6 frames.
  uint64_t cw = uint64_t{FPatternWidth} + FSkipWidth, ch = uint64_t{FPatternHeight} + FSkipHeight;
  if (cw == 0) cw = 1;
  if (ch == 0) ch = 1;
  uint64_t n = (static_cast<uint64_t>(FSurface->w) / cw) * (static_cast<uint64_t>(FSurface->h) / ch);
  // A sheet with no whole cell still reports 1 frame so that it stays drawable. Counts above the
  // uint32 range are capped.
  FPatternCount = n == 0 ? 1 : static_cast<uint32_t>(std::min<uint64_t>(n, UINT32_MAX));
}

// Uses the graphic's own width, height, alpha, blend mode, colour and angle.
void TVLMGrafico::Draw(int32_t X, int32_t Y, int32_t Frame) {
  DrawEx(X, Y, Frame, static_cast<int32_t>(FWidth), static_cast<int32_t>(FHeight), FAlphaMod,
         FBlendMode, FColorMod, FAngle);
}

void TVLMGrafico::AplicarEstado(size_t k, uint8_t _AlphaMod, TVLMBlendMode _BlendMode,
                                TSDL_Color _ColorMod) {
  SDL_Texture* t = FTexturas[k];
  if (FUltBlendMod[k] != _BlendMode) {
    // VLMbmDraw has no SDL mode of its own: the texture keeps the last one it was given.
    if (_BlendMode != VLMbmDraw) SDL_SetTextureBlendMode(t, ModoSDL(_BlendMode));
    FUltBlendMod[k] = _BlendMode;
  }
  if (FUltAlphaMod[k] != _AlphaMod) {
    SDL_SetTextureAlphaMod(t, _AlphaMod);
    FUltAlphaMod[k] = _AlphaMod;
  }
  TSDL_Color& u = FUltColorMod[k];
  if (u.r != _ColorMod.r || u.g != _ColorMod.g || u.b != _ColorMod.b) {
    SDL_SetTextureColorMod(t, _ColorMod.r, _ColorMod.g, _ColorMod.b);
    u.r = _ColorMod.r;
    u.g = _ColorMod.g;
    u.b = _ColorMod.b;
  }
}

void TVLMGrafico::DrawEx(int32_t X, int32_t Y, int32_t Frame, int32_t _Width, int32_t _Height,
                         uint8_t _AlphaMod, TVLMBlendMode _BlendMode, TSDL_Color _ColorMod,
                         double _Angle) {
  SDL_Surface* img = FSurface.get();
  // A null FTexturas[0] means no grid was built, or its first tile failed. A false Dibujar flag on
  // the screen skips drawing.
  if (!img || FTexturas.empty() || !FTexturas[0] || !FSDLPantalla || !FSDLPantalla->Renderer ||
      !FSDLPantalla->Dibujar)
    return;
  if (Frame < 0 || static_cast<uint32_t>(Frame) >= FPatternCount) return;
  if (FPatternWidth == 0 || FPatternHeight == 0) return;
  int32_t fx, fy;
  OrigenFrame(Frame, fx, fy);
  // A frame cell reaching past the image is clipped to it: nothing beyond is read.
  if (fx >= img->w || fy >= img->h) return;
  // The frame cell is clipped to the image, because the last row or column of cells may be
  // partial.
  const int fw = static_cast<int>(std::min<int64_t>(FPatternWidth, img->w - fx));
  const int fh = static_cast<int>(std::min<int64_t>(FPatternHeight, img->h - fy));
  // Scale factors from pattern size to requested size. For example, a 32-pixel pattern drawn 64
  // wide gives sx = 2.
  const double sx = static_cast<double>(_Width) / FPatternWidth;
  const double sy = static_cast<double>(_Height) / FPatternHeight;
  const int cx = static_cast<int>(FPatternWidth / 2), cy = static_cast<int>(FPatternHeight / 2);
  const int maxW = static_cast<int>(TileMaxWidth()), maxH = static_cast<int>(TileMaxHeight());
  // The first and last tile columns and rows that the clipped frame touches.
  const int i0 = fx / maxW, i1 = std::min((fx + fw - 1) / maxW, FTexturasHor - 1);
  const int j0 = fy / maxH, j1 = std::min((fy + fh - 1) / maxH, FTexturasVer - 1);
  SDL_Renderer* r = FSDLPantalla->Renderer;

  // ox and oy add up the scaled sizes of the pieces already drawn. They are kept as doubles and
  // rounded per piece, so rounding does not accumulate across tiles and neighbouring pieces meet.
  double ox = 0;
  for (int i = i0; i <= i1; ++i) {
    const int tileX = i * maxW;
    const int left = std::max(fx - tileX, 0);
    // This is the part of the frame inside tile i, running from max(fx, tileX) to the nearest of
    // frame end, tile end and image end. For example, with maxW 4096, fx 4000 and fw 200, tile 0
    // gives left 4000 and width 96, and tile 1 gives left 0 and width 104.
    const int width = std::min(fx + fw, std::min(tileX + maxW, img->w)) - tileX - left;
    const int dw = Redondear(width * sx);
    double oy = 0;
    for (int j = j0; j <= j1; ++j) {
      const int tileY = j * maxH;
      const int top = std::max(fy - tileY, 0);
      const int height = std::min(fy + fh, std::min(tileY + maxH, img->h)) - tileY - top;
      const size_t k = static_cast<size_t>(i) * FTexturasVer + j;
      if (FTexturas[k]) {
        const SDL_Rect src{left, top, width, height};
        const SDL_Rect dst{Redondear(X + ox), Redondear(Y + oy), dw, Redondear(height * sy)};
        // Each texture keeps its own modulation, so state is applied per tile. The caches make
        // repeated draws with an unchanged state cost no SDL calls.
        AplicarEstado(k, _AlphaMod, _BlendMode, _ColorMod);
        if (_Angle == 0) {
          SDL_RenderCopy(r, FTexturas[k], &src, &dst);
        } else {
          // Every part of a frame split across tiles turns about the same point, the
          // frame's centre measured from its own corner, so the parts stay joined.
          const SDL_Point centro{cx - (dst.x - X), cy - (dst.y - Y)};
          SDL_RenderCopyEx(r, FTexturas[k], &src, &dst, _Angle, &centro, SDL_FLIP_NONE);
        }
      }
      oy += height * sy;
    }
    ox += width * sx;
  }
}

// ---------------------------------------------------------------- pixels

uint32_t TVLMGrafico::LeerPixel(int32_t X, int32_t Y) const {
  const SDL_Surface* s = FSurface.get();
  // Returns the stored value as is: bytes are joined least significant first for 1 to 3 bytes per
  // pixel, and copied whole for 4. GetPixel and Collision read 0xFFFFFFFF as no pixel.
  if (!s || !s->pixels || X < 0 || Y < 0 || X >= s->w || Y >= s->h) return 0xFFFFFFFFu;
  const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(Y) * s->pitch +
                     static_cast<size_t>(X) * s->format->BytesPerPixel;
  switch (s->format->BytesPerPixel) {
    case 1: return p[0];
    case 2: return static_cast<uint32_t>(p[0] | (p[1] << 8));
    case 3: return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
    case 4: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default: return 0xFFFFFFFFu;
  }
}

void TVLMGrafico::EscribirPixel(int32_t X, int32_t Y, uint32_t Color) {
  SDL_Surface* s = FSurface.get();
  if (!s || !s->pixels || X < 0 || Y < 0 || X >= s->w || Y >= s->h) return;
  uint8_t* p = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(Y) * s->pitch +
               static_cast<size_t>(X) * s->format->BytesPerPixel;
  const int bpp = s->format->BytesPerPixel;
  if (bpp < 1 || bpp > 4) return;
  // Writes the low bpp bytes of Color, least significant first, matching how LeerPixel reads them.
  for (int b = 0; b < bpp; ++b) p[b] = static_cast<uint8_t>(Color >> (8 * b));
}

uint32_t TVLMGrafico::GetPixel(int32_t X, int32_t Y, int32_t Frame) const {
  if (!FSurface) return 0xFFFFFFFFu;
  // The frame origin is added in 64 bits so that it cannot overflow together with X and Y.
  int64_t x = X, y = Y;
  if (Frame >= 0) {
    if (static_cast<uint32_t>(Frame) >= FPatternCount) return 0xFFFFFFFFu;
    int32_t ox, oy;
    OrigenFrame(Frame, ox, oy);
    x += ox;
    y += oy;
  }
  if (x < 0 || y < 0 || x > INT32_MAX || y > INT32_MAX) return 0xFFFFFFFFu;
  return LeerPixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void TVLMGrafico::PutPixel(int32_t X, int32_t Y, int32_t Frame, uint32_t Color, bool EnTextura) {
  if (!FSurface) return;
  int64_t x = X, y = Y;
  if (Frame >= 0) {
    if (static_cast<uint32_t>(Frame) >= FPatternCount) return;
    int32_t ox, oy;
    OrigenFrame(Frame, ox, oy);
    x += ox;
    y += oy;
  }
  if (x < 0 || y < 0 || x >= FSurface->w || y >= FSurface->h) return;
  EscribirPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), Color);
  // With EnTextura false, the change reaches the screen only after ActualizarTextura or a texture
  // rebuild, so many writes can share one update.
  if (EnTextura) {
    const int32_t xi = static_cast<int32_t>(x), yi = static_cast<int32_t>(y);
    ActualizarTextura(xi, xi, yi, yi);
  }
}

void TVLMGrafico::ActualizarTile(int32_t Columna, int32_t Fila, const SDL_Rect& Rect) {
  SDL_Texture* t = Textura(Columna, Fila);
  SDL_Surface* img = FSurface.get();
  if (!t || !img) return;
  Uint32 formato;
  // Queries the texture's own format so the upload matches what SDL_CreateTextureFromSurface chose
  // for the tile.
  if (SDL_QueryTexture(t, &formato, nullptr, nullptr, nullptr) != 0) return;
  // The texture holds the tile converted by SDL (colour key turned into alpha), so the
  // raw image pixels go through the same conversion before they are uploaded.
  const SDL_PixelFormat* f = img->format;
  auto* origen = static_cast<uint8_t*>(img->pixels) + static_cast<size_t>(Rect.y) * img->pitch +
                 static_cast<size_t>(Rect.x) * f->BytesPerPixel;
  SDL_Surface* vista = SDL_CreateRGBSurfaceFrom(origen, Rect.w, Rect.h, f->BitsPerPixel, img->pitch,
                                                f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (!vista) return;
  if (FTransparent) SDL_SetColorKey(vista, SDL_TRUE, FTransparentColor);
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(vista, formato, 0);
  SDL_FreeSurface(vista);
  if (!conv) return;
  // Rect is in image coordinates, so the tile's origin is subtracted to address the texture.
  const SDL_Rect enTile{Rect.x - Columna * static_cast<int>(TileMaxWidth()),
                        Rect.y - Fila * static_cast<int>(TileMaxHeight()), Rect.w, Rect.h};
  SDL_UpdateTexture(t, &enTile, conv->pixels, conv->pitch);
  SDL_FreeSurface(conv);
}

void TVLMGrafico::ActualizarTextura(int32_t XMin, int32_t XMax, int32_t YMin, int32_t YMax) {
  SDL_Surface* img = FSurface.get();
  if (!img) return;
  // Clips the rectangle to the image, then splits it at tile borders, with one upload per touched
  // tile. For example, with maxW 4096, XMin 4090 and XMax 4100, tile 0 receives x 4090..4095 and
  // tile 1 receives 4096..4100.
  XMin = std::max(XMin, 0);
  YMin = std::max(YMin, 0);
  XMax = std::min(XMax, img->w - 1);
  YMax = std::min(YMax, img->h - 1);
  if (XMin > XMax || YMin > YMax) return;
  const int maxW = static_cast<int>(TileMaxWidth()), maxH = static_cast<int>(TileMaxHeight());
  for (int i = XMin / maxW; i <= XMax / maxW && i < FTexturasHor; ++i) {
    for (int j = YMin / maxH; j <= YMax / maxH && j < FTexturasVer; ++j) {
      const int x0 = std::max(XMin, i * maxW), x1 = std::min(XMax, (i + 1) * maxW - 1);
      const int y0 = std::max(YMin, j * maxH), y1 = std::min(YMax, (j + 1) * maxH - 1);
      ActualizarTile(i, j, SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1});
    }
  }
}

void TVLMGrafico::ReemplazarUnColor(uint32_t originalColor, uint32_t newColor) {
  // Compares raw values, so originalColor must be in the surface's own pixel format. The grid is
  // rebuilt afterwards, even without a surface.
  SDL_Surface* s = FSurface.get();
  if (s) {
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (LeerPixel(x, y) == originalColor) EscribirPixel(x, y, newColor);
  }
  CrearTexturas();
}

void TVLMGrafico::PasarAUnColor(uint32_t newColor) {
  // Each pixel whose raw value differs from the key colour becomes newColor, so the keyed-out
  // background stays as it is.
  SDL_Surface* s = FSurface.get();
  if (s) {
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if (LeerPixel(x, y) != FTransparentColor) EscribirPixel(x, y, newColor);
  }
  CrearTexturas();
}

bool TVLMGrafico::Collision(int32_t X, int32_t Y, int32_t Frame, double Angulo) const {
  if (!FSurface) return false;
  if (Frame < 0 || static_cast<uint32_t>(Frame) >= FPatternCount) return false;
  int64_t x = X, y = Y;
  // The test point is turned back by the drawing angle about (FWidth div 2, FHeight div 2),
  // undoing the turn applied when drawing.
  if (Angulo != 0) {
    const double a = -Angulo * kGradosARadianes;
    const double cx = FWidth / 2, cy = FHeight / 2;
    const double rx = cx + (X - cx) * std::cos(a) - (Y - cy) * std::sin(a);
    const double ry = cy + (X - cx) * std::sin(a) + (Y - cy) * std::cos(a);
    // Rotated coordinates that are not finite or lie beyond 1e9 count as a miss, which also keeps
    // the integer conversion in range.
    if (!(std::fabs(rx) < 1e9 && std::fabs(ry) < 1e9)) return false;
    x = static_cast<int64_t>(std::nearbyint(rx));
    y = static_cast<int64_t>(std::nearbyint(ry));
  }
  // With a colour key the test is pixel-exact: any in-image pixel that is not the key colour
  // counts as a hit. Without a key, the whole Width x Height box counts.
  if (FTransparent) {
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
    const uint32_t p = GetPixel(static_cast<int32_t>(x), static_cast<int32_t>(y), Frame);
    return p != FTransparentColor && p != 0xFFFFFFFFu;
  }
  return x >= 0 && y >= 0 && x < int64_t{FWidth} && y < int64_t{FHeight};
}

// ---------------------------------------------------------------- setters

void TVLMGrafico::SetTransparentColor(uint32_t Value) {
  FTransparentColor = Value;
  // Setting the colour turns keying on. FTransparent reflects SDL's result, and the tiles are
  // rebuilt to carry the new key.
  FTransparent = FSurface && SDL_SetColorKey(FSurface.get(), SDL_TRUE, Value) == 0;
  CrearTexturas();
}

void TVLMGrafico::SetAngle(double Value) {
  // Brings the angle into [0, 360). Values that are not finite, above 1800 or below -1800 become
  // 0. For example, 725 gives 365 and then 5, and -90 gives 270.
  if (!std::isfinite(Value)) Value = 0;
  if (Value > 1800)
    Value = 0;
  else
    while (Value > 359) Value -= 360;
  if (Value < -1800)
    Value = 0;
  else
    while (Value < 0) Value += 360;
  FAngle = Value;
}

void TVLMGrafico::SetSkipWidth(uint32_t Value) {
  const uint32_t anterior = FSkipWidth;
  FSkipWidth = Value;
  // Only while keying is on and the skip actually changes is the key colour re-read and
  // re-applied, which rebuilds the textures.
  if (FTransparent && Value != anterior && FSurface) {
    FTransparentColor =
        LeerPixel(0, static_cast<int32_t>(static_cast<int64_t>(FHeight) - FSkipWidth - 1));
    EstablecerTransparencia(true);
  }
  ContarPatrones();
}

void TVLMGrafico::SetSkipHeight(uint32_t Value) {
  FSkipHeight = Value;
  ContarPatrones();
}

void TVLMGrafico::SetPatternWidth(uint32_t Value) {
  // The pattern width also sets the drawn width, so a stretching SetWidth has to come after it.
  FPatternWidth = Value;
  FWidth = Value;
  ContarPatrones();
}

void TVLMGrafico::SetPatternHeight(uint32_t Value) {
  FPatternHeight = Value;
  FHeight = Value;
  ContarPatrones();
}

// ---------------------------------------------------------------- copies and files

bool TVLMGrafico::CopiarGrafico(const TVLMGrafico* Origen) {
  // A null source fails, and copying onto itself succeeds without change. A source without a
  // surface leaves this graphic empty, yet the call still succeeds.
  if (!Origen) return false;
  if (Origen == this) return true;
  LiberarRecursos(true, true, true);
  SDL_Surface* o = Origen->FSurface.get();
  if (!o) return true;
  const SDL_PixelFormat* f = o->format;
  // Wraps the source's pixel buffer without copying it, so pixel writes through either graphic
  // show in both.
  SDL_Surface* s = SDL_CreateRGBSurfaceFrom(o->pixels, o->w, o->h, f->BitsPerPixel, o->pitch,
                                            f->Rmask, f->Gmask, f->Bmask, f->Amask);
  if (!s) return false;
  // A surface made from raw pixels gets its own palette, so 8-bit colours are copied across.
  if (f->BitsPerPixel <= 8 && f->palette && s->format->palette)
    SDL_SetPaletteColors(s->format->palette, f->palette->colors, 0, f->palette->ncolors);
  SDL_SetSurfaceRLE(s, 0);
  SDL_BlendMode modo;
  if (SDL_GetSurfaceBlendMode(o, &modo) == 0) SDL_SetSurfaceBlendMode(s, modo);
  // The copy's pixels belong to Origen's surface: holding it keeps them valid for as
  // long as the copy lives, whatever happens to Origen.
  FSurface = std::shared_ptr<SDL_Surface>(
      s, [fuente = Origen->FSurface](SDL_Surface* p) { SDL_FreeSurface(p); });
  FAngle = Origen->FAngle;
  FWidth = Origen->FWidth;
  FHeight = Origen->FHeight;
  FSkipWidth = Origen->FSkipWidth;
  FSkipHeight = Origen->FSkipHeight;
  FPatternWidth = Origen->FPatternWidth;
  FPatternHeight = Origen->FPatternHeight;
  FPatternCount = Origen->FPatternCount;
  FAlphaMod = Origen->FAlphaMod;
  FBlendMode = Origen->FBlendMode;
  FColorMod.r = Origen->FColorMod.r;
  FColorMod.g = Origen->FColorMod.g;
  FColorMod.b = Origen->FColorMod.b;
  FTransparentColor = Origen->FTransparentColor;
  // Rebuilds this graphic's textures from the shared pixels, using the source's key colour and key
  // state.
  EstablecerTransparencia(Origen->FTransparent);
  return true;
}

bool TVLMGrafico::SaveToFileBMP(const std::string& Archivo) const {
  if (!FSurface) return false;
  std::vector<uint8_t> bytes;
  SDL_RWops* rw = AbrirRWMemoria(bytes);
  // The BMP is built in memory first, and SDL_SaveBMP_RW closes rw itself because its last
  // argument is 1.
  if (!rw || SDL_SaveBMP_RW(FSurface.get(), rw, 1) != 0) return false;
  std::string motivo;
  if (EscribirFicheroAtomico(Archivo, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             &motivo))
    return true;
  LogLine("ERROR " + motivo);
  return false;
}

bool TVLMGrafico::SaveToFilePNG(const std::string& Archivo) const {
  std::string motivo;
  if (FSurface && GuardarImagen(FSurface.get(), Archivo, motivo)) return true;
  if (FSurface) LogLine("ERROR " + motivo);
  return false;
}

const TVLMGrafico::TMemoryStream& TVLMGrafico::AsMemoryStream() {
  // Once built, the cache is not refreshed when pixels change. Only LiberarRecursos with
  // _MemoryStream true, which includes every image load, clears it.
  if (!FMemoryStream) {
    FMemoryStream = std::make_unique<TMemoryStream>();
    if (FSurface) {
      if (SDL_RWops* rw = AbrirRWMemoria(*FMemoryStream)) SDL_SaveBMP_RW(FSurface.get(), rw, 1);
    }
  }
  return *FMemoryStream;
}

void TVLMGrafico::SetAsMemoryStream(const TMemoryStream* Stream) {
  // Null or empty streams are ignored, as are images that fail to decode or have no area. The
  // current transparency setting carries over to the new image.
  if (!Stream || Stream->empty()) return;
  std::string motivo;
  SDL_Surface* leida = DecodificarImagen(
      std::string_view(reinterpret_cast<const char*>(Stream->data()), Stream->size()), motivo);
  if (!leida) {
    LogLine("Image not loaded from memory: " + motivo);
    return;
  }
  if (leida->w <= 0 || leida->h <= 0) {
    SDL_FreeSurface(leida);
    return;
  }
  InstalarImagen(leida, FTransparent);
}
