#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>

// The screen record: everything an engine object needs to draw. Owned by the
// render frame, borrowed (never freed) by every engine object.
struct TSDLPantalla {
  SDL_Window* Window = nullptr;
  SDL_Renderer* Renderer = nullptr;
  int32_t rx = 0, ry = 0, lw = 0, lh = 0;  // declared geometry, unused
  float sx = 0, sy = 0;                    // declared scale, unused
  uint32_t max_texture_width = 0;
  uint32_t max_texture_height = 0;
  bool hardware = false;
  std::string render_name;
  // False when the run's frames are not drawn (--no-draw): engine objects draw nothing
  // and render no text, so nothing piles up for a picture nobody sees.
  bool Dibujar = true;
};

// Colour of texts and colour modulation of sprites.
struct TSDL_Color {
  uint8_t r = 255, g = 255, b = 255, unused = 255;
};

// Callback through which engine objects report failures.
using TOnError = void (*)(void* Datos, int16_t CodError, const std::string& Texto);
