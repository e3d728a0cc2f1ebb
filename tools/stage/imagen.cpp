/*
 * Implements the pixel buffer and colour helpers the stage tool paints with. Colours are parsed
 * from hex text and blended per channel, and shapes are drawn pixel by pixel through Poner, which
 * drops any write outside the picture, while Leer returns the key colour for any point outside.
 * Pixels are stored row by row, with the key colour standing for transparency: Estampar composites
 * by skipping key pixels, Cargar turns low alpha into the key, and CodificarPNG writes opaque RGB
 * through SDL_image into a memory buffer.
 */
#include "tools/stage/imagen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/imagen_segura.h"

// Accepts exactly a hash and six hex digits, so "#abc" or "#12345g" fail and leave Color
// untouched; e.g. "#ff8000" parses to 0xFF8000, and shifting then truncating to bytes gives r 255,
// g 128, b 0, with alpha always 255.
bool LeerColor(const std::string& Texto, TColor& Color) {
  if (Texto.size() != 7 || Texto[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(Texto[i]))) return false;
  unsigned long V = std::strtoul(Texto.c_str() + 1, nullptr, 16);
  Color = {static_cast<uint8_t>(V >> 16), static_cast<uint8_t>(V >> 8), static_cast<uint8_t>(V), 255};
  return true;
}

// Linear blend per channel from A (T 0) to B (T 1), with T clamped first; the difference is taken
// in int, so Y below X gives a negative step, e.g. X 200, Y 100, T 0.25 gives 175. The result's
// alpha is always 255.
TColor Mezclar(TColor A, TColor B, double T) {
  T = std::clamp(T, 0.0, 1.0);
  auto M = [T](uint8_t X, uint8_t Y) { return static_cast<uint8_t>(std::lround(X + (Y - X) * T)); };
  return {M(A.r, B.r), M(A.g, B.g), M(A.b, B.b), 255};
}

// The sign picks the target: 0.5 moves halfway to white, -0.5 halfway to black, and magnitudes
// past 1 are clamped by Mezclar.
TColor Aclarar(TColor C, double Cuanto) {
  return Cuanto >= 0 ? Mezclar(C, {255, 255, 255, 255}, Cuanto) : Mezclar(C, {0, 0, 0, 255}, -Cuanto);
}

// Every new pixel takes Fondo, which defaults to the key colour, so a fresh picture is fully
// transparent when stamped.
TImagen::TImagen(int Ancho, int Alto, TColor Fondo)
    : FAncho(Ancho), FAlto(Alto), FPixeles(static_cast<size_t>(Ancho) * static_cast<size_t>(Alto), Fondo) {}

TColor TImagen::Leer(int X, int Y) const {
  // Out-of-range reads return the key colour, so anything past an edge behaves as transparent.
  if (X < 0 || Y < 0 || X >= FAncho || Y >= FAlto) return ColorClave;
  return FPixeles[static_cast<size_t>(Y) * static_cast<size_t>(FAncho) + static_cast<size_t>(X)];
}

void TImagen::Poner(int X, int Y, TColor C) {
  if (X < 0 || Y < 0 || X >= FAncho || Y >= FAlto) return;
  FPixeles[static_cast<size_t>(Y) * static_cast<size_t>(FAncho) + static_cast<size_t>(X)] = C;
}

// Nothing is drawn for W or H of zero or less; clipping comes from Poner.
void TImagen::Rect(int X, int Y, int W, int H, TColor C) {
  for (int j = Y; j < Y + H; ++j)
    for (int i = X; i < X + W; ++i) Poner(i, j, C);
}

// Tests each pixel centre (i + 0.5, j + 0.5) against the radius over the bounding box, so a circle
// at (4, 4) with R 1 fills exactly the four pixels with x and y in 3..4.
void TImagen::Circulo(double Cx, double Cy, double R, TColor C) {
  for (int j = static_cast<int>(std::floor(Cy - R)); j <= static_cast<int>(std::ceil(Cy + R)); ++j)
    for (int i = static_cast<int>(std::floor(Cx - R)); i <= static_cast<int>(std::ceil(Cx + R)); ++i) {
      double Dx = i + 0.5 - Cx, Dy = j + 0.5 - Cy;
      if (Dx * Dx + Dy * Dy <= R * R) Poner(i, j, C);
    }
}

// Integer Bresenham walk that works in every direction; Err balances x and y steps and both ends
// are drawn, so (0,0) to (3,1) sets (0,0), (1,0), (2,1), (3,1).
void TImagen::Linea(int X0, int Y0, int X1, int Y1, TColor C) {
  int Dx = std::abs(X1 - X0), Dy = -std::abs(Y1 - Y0);
  int Sx = X0 < X1 ? 1 : -1, Sy = Y0 < Y1 ? 1 : -1, Err = Dx + Dy;
  for (;;) {
    Poner(X0, Y0, C);
    if (X0 == X1 && Y0 == Y1) break;
    int E2 = 2 * Err;
    if (E2 >= Dy) { Err += Dy; X0 += Sx; }
    if (E2 <= Dx) { Err += Dx; Y0 += Sy; }
  }
}

void TImagen::Estampar(const TImagen& O, int X, int Y) {
  for (int j = 0; j < O.Alto(); ++j)
    for (int i = 0; i < O.Ancho(); ++i) {
      TColor C = O.Leer(i, j);
      // Only RGB is compared with the key, so a key-coloured pixel is skipped whatever its alpha.
      if (!(C.r == ColorClave.r && C.g == ColorClave.g && C.b == ColorClave.b)) Poner(X + i, Y + j, C);
    }
}

bool TImagen::CodificarPNG(std::vector<uint8_t>& Bytes) const {
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormat(0, FAncho, FAlto, 24, SDL_PIXELFORMAT_RGB24);
  if (!S) return false;
  for (int y = 0; y < FAlto; ++y) {
    // Rows are addressed through the surface pitch, since SDL may pad each row beyond three bytes
    // per pixel; alpha is dropped here.
    auto* Fila = static_cast<uint8_t*>(S->pixels) + static_cast<ptrdiff_t>(y) * S->pitch;
    for (int x = 0; x < FAncho; ++x) {
      TColor C = Leer(x, y);
      Fila[x * 3] = C.r;
      Fila[x * 3 + 1] = C.g;
      Fila[x * 3 + 2] = C.b;
    }
  }
  // A PNG is never much bigger than the raw pixels.
  std::vector<uint8_t> Buffer(static_cast<size_t>(FAncho) * static_cast<size_t>(FAlto) * 4 + 65536);
  SDL_RWops* Rw = SDL_RWFromMem(Buffer.data(), static_cast<int>(Buffer.size()));
  bool Ok = Rw && IMG_SavePNG_RW(S, Rw, 0) == 0;
  if (Ok) {
    // After saving, the stream position is the PNG length, used to trim the fixed buffer into
    // Bytes.
    Sint64 Tam = SDL_RWtell(Rw);
    Ok = Tam > 0;
    if (Ok) Bytes.assign(Buffer.begin(), Buffer.begin() + Tam);
  }
  // The stream and surface are released on both the success and the failure path.
  if (Rw) SDL_RWclose(Rw);
  SDL_FreeSurface(S);
  return Ok;
}

// On any failure the picture keeps its old contents; it is replaced only after the conversion
// succeeded.
bool TImagen::Cargar(const std::string& Ruta) {
  std::string Motivo;
  SDL_Surface* S = CargarImagen(Ruta, Motivo);
  if (!S) return false;
  // Converting to RGBA32 gives the byte order r, g, b, a per pixel whatever the file held, which
  // the indexing below relies on.
  SDL_Surface* R = SDL_ConvertSurfaceFormat(S, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(S);
  if (!R) return false;
  *this = TImagen(R->w, R->h);
  for (int y = 0; y < R->h; ++y) {
    auto* Fila = static_cast<uint8_t*>(R->pixels) + static_cast<ptrdiff_t>(y) * R->pitch;
    for (int x = 0; x < R->w; ++x) {
      TColor C{Fila[x * 4], Fila[x * 4 + 1], Fila[x * 4 + 2], Fila[x * 4 + 3]};
      // Alpha below 128 becomes the key colour and everything else is made opaque, matching the
      // key-based transparency used by Estampar.
      Poner(x, y, C.a < 128 ? ColorClave : TColor{C.r, C.g, C.b, 255});
    }
  }
  SDL_FreeSurface(R);
  return true;
}
