#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdl_pantalla.h"

// Connects the engine to a window: creates the SDL window and renderer and owns
// the screen record every engine object draws through. It can also render into
// an in-memory surface, so tests and tools need no window at all.
class TSDL2Frame {
 public:
  // Shows a creation failure; the default writes to the log and to SDL's message box.
  using AvisoError = std::function<void(const std::string&)>;

  TSDL2Frame();
  ~TSDL2Frame();
  TSDL2Frame(const TSDL2Frame&) = delete;
  TSDL2Frame& operator=(const TSDL2Frame&) = delete;

  // Creates a window of the given client size titled Titulo and its renderer.
  // Driver: SDL render driver name ("" lets SDL choose, "software" forces it).
  bool CrearVentana(const std::string& Titulo, int Ancho, int Alto, uint32_t FlagsVentana,
                    const std::string& Driver = "");
  // Creates a software renderer drawing into an RGBA surface of the given size.
  bool CrearEnSuperficie(int Ancho, int Alto);

  void Finalize();

  TSDLPantalla* SDLPantalla() const { return FSDLPantalla.get(); }
  uint32_t Flags() const { return FFlags; }
  SDL_Surface* Superficie() const { return FSuperficie; }
  void EstablecerAvisoError(AvisoError A) { FAvisoError = std::move(A); }

 private:
  bool CompletarCreacion();
  void Error(const std::string& Texto);

  std::unique_ptr<TSDLPantalla> FSDLPantalla;
  uint32_t FFlags = 0;
  SDL_RendererInfo FRenderInfo{};
  SDL_Surface* FSuperficie = nullptr;
  AvisoError FAvisoError;
};
