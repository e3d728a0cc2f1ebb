/*
 * Builds what the graphics tests stand on: image files written from a per-pixel function, a
 * throwaway folder per test, byte-level file reads and writes for damaging images, a scoped cap on
 * file size, and a software-rendered screen that can be read back. Pantalla wraps a TSDL2Frame
 * drawing into a memory surface. Tests hand its TSDLPantalla to the code under test, then call
 * Pixel or Copia, which flush pending renderer work before reading. Colours travel as RGBA and are
 * compared with Cerca, which allows small rounding differences.
 */
#pragma once
// Helpers shared by the graphics tests: images made on the fly, an in-memory screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/sdl2_frame.h"

namespace gfx_test {

namespace fs = std::filesystem;

struct RGBA {
  uint8_t r, g, b, a;
};

// A temporary folder removed at the end of the test.
class Carpeta {
 public:
  Carpeta() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The PID plus the suite and test names keep concurrent runs and different tests apart, and
    // any leftover from an earlier run is removed first.
    ruta = fs::temp_directory_path() /
           ("tarvella_gfx_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
            info->name());
    fs::remove_all(ruta);
    fs::create_directories(ruta);
  }
  ~Carpeta() {
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, which keeps the destructor from
    // throwing.
    fs::remove_all(ruta, ec);
  }
  std::string operator/(const std::string& nombre) const { return (ruta / nombre).string(); }
  fs::path ruta;
};

// An RGBA image whose pixels come from a function of (x, y).
inline SDL_Surface* Imagen(int w, int h, const std::function<RGBA(int, int)>& Pixel) {
  // The caller owns the surface; the result is null if SDL cannot create it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const RGBA c = Pixel(x, y);
      // Rows are addressed by pitch, which may exceed w x 4, and memcpy stores the packed value
      // without assuming alignment.
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      const uint32_t v = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
      std::memcpy(p, &v, 4);
    }
  return s;
}

inline bool GuardarPNG(const std::string& Ruta, int w, int h,
                       const std::function<RGBA(int, int)>& Pixel) {
  SDL_Surface* s = Imagen(w, h, Pixel);
  const bool ok = s && IMG_SavePNG(s, Ruta.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

inline bool GuardarBMP(const std::string& Ruta, int w, int h,
                       const std::function<RGBA(int, int)>& Pixel) {
  SDL_Surface* s = Imagen(w, h, Pixel);
  // RGB24 drops alpha, giving a plain 24-bit BMP with the 54-byte header layout that the
  // damaged-image test edits.
  SDL_Surface* c = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
  const bool ok = c && SDL_SaveBMP(c, Ruta.c_str()) == 0;
  // SDL_FreeSurface ignores null, so both frees are fine after either step fails.
  SDL_FreeSurface(c);
  SDL_FreeSurface(s);
  return ok;
}

inline void Escribir(const std::string& Ruta, const std::string& Bytes) {
  std::ofstream f(Ruta, std::ios::binary);
  f << Bytes;
}

inline std::string Leer(const std::string& Ruta) {
  std::ifstream f(Ruta, std::ios::binary);
  // A file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Lowers the largest file this process may write, as a full disk would, for one scope.
class DiscoLleno {
 public:
  explicit DiscoLleno(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &FAntes);
    // SIGXFSZ would otherwise end the process when a write passes the cap; with it ignored, the
    // write fails with an error instead.
    FSenal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = FAntes;
    r.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &r);
  }
  ~DiscoLleno() {
    // Restores the limit and the earlier handler, in reverse order of setting them.
    setrlimit(RLIMIT_FSIZE, &FAntes);
    std::signal(SIGXFSZ, FSenal);
  }

 private:
  rlimit FAntes{};
  void (*FSenal)(int);
};

// Raw value a colour has in the RGB888 surfaces of opaque graphics.
inline uint32_t RGB888(uint8_t r, uint8_t g, uint8_t b) {
  // For example, (255, 0, 255) gives 0xFF00FF.
  return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

// A software renderer drawing into memory, cleared to one colour.
class Pantalla {
 public:
  Pantalla(int w = 64, int h = 64) {
    // Error notices from the frame are swallowed.
    frame.EstablecerAvisoError([](const std::string&) {});
    EXPECT_TRUE(frame.CrearEnSuperficie(w, h));
  }
  TSDLPantalla* P() { return frame.SDLPantalla(); }
  SDL_Renderer* R() { return frame.SDLPantalla()->Renderer; }
  void Limpiar(uint8_t r, uint8_t g, uint8_t b) {
    SDL_SetRenderDrawColor(R(), r, g, b, 255);
    SDL_SetRenderDrawBlendMode(R(), SDL_BLENDMODE_NONE);
    SDL_RenderClear(R());
  }
  RGBA Pixel(int x, int y) {
    // Flushes batched rendering so the read sees every draw; x and y must lie inside the surface.
    SDL_RenderFlush(R());
    SDL_Surface* s = frame.Superficie();
    uint32_t v;
    std::memcpy(&v, static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4, 4);
    RGBA c{};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // Copy of the whole target, to compare two draws.
  std::vector<uint32_t> Copia() {
    SDL_RenderFlush(R());
    SDL_Surface* s = frame.Superficie();
    std::vector<uint32_t> v(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y)
      std::memcpy(&v[static_cast<size_t>(y) * s->w], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                  static_cast<size_t>(s->w) * 4);
    return v;
  }
  TSDL2Frame frame;
};

inline ::testing::AssertionResult Cerca(RGBA a, RGBA b, int Tol = 3) {
  auto d = [](int x, int y) { return std::abs(x - y); };
  // Alpha is not compared, and with Tol 3 a blended 177.8, rounded either way, still matches 178.
  if (d(a.r, b.r) <= Tol && d(a.g, b.g) <= Tol && d(a.b, b.b) <= Tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(a.r) << "," << int(a.g) << "," << int(a.b)
                                       << ") expected (" << int(b.r) << "," << int(b.g) << ","
                                       << int(b.b) << ")";
}

}  // namespace gfx_test
