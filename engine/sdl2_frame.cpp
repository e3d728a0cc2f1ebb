/*
 * Creates and tears down the engine's drawing target: either a centred SDL window with its
 * renderer, or an ARGB8888 surface with a software renderer. Both paths first call Finalize, then
 * build a fresh screen record, and end in CompletarCreacion. That step copies the renderer's
 * limits into the record and clears the target to opaque black. Failures go through the
 * replaceable error notice and leave what was built for Finalize, which the destructor also runs.
 */
#include "engine/sdl2_frame.h"

#include <algorithm>

#include "engine/log.h"

TSDL2Frame::TSDL2Frame() {
  FAvisoError = [](const std::string& t) {
    LogLine(t);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", t.c_str(), nullptr);
  };
}

TSDL2Frame::~TSDL2Frame() { Finalize(); }

void TSDL2Frame::Error(const std::string& Texto) {
  if (FAvisoError) FAvisoError(Texto);
}

bool TSDL2Frame::CrearVentana(const std::string& Titulo, int Ancho, int Alto,
                              uint32_t FlagsVentana, const std::string& Driver) {
  Finalize();
  // The video subsystem is initialised here only when it is not already up.
  if (SDL_WasInit(SDL_INIT_VIDEO) != SDL_INIT_VIDEO && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Error("Error creating SDL2 Window.");
    return false;
  }
  FSDLPantalla = std::make_unique<TSDLPantalla>();
  FSDLPantalla->Window = SDL_CreateWindow(Titulo.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, Ancho, Alto, FlagsVentana);
  if (!FSDLPantalla->Window) {
    Error("Error creating SDL2 Window.");
    return false;
  }
  // -1 lets SDL pick; when several drivers match the name, the last index wins.
  int indice = -1;
  for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n && !Driver.empty(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && Driver == info.name) indice = i;
  }
  // Asking for a particular driver turns batching off; we want it on whatever the driver.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  FSDLPantalla->Renderer = SDL_CreateRenderer(FSDLPantalla->Window, indice, 0);
  if (!FSDLPantalla->Renderer) {
    Error("Error crearting SDL2 Render");
    return false;
  }
  if (!CompletarCreacion()) return false;
  SDL_ShowWindow(FSDLPantalla->Window);
  FFlags = SDL_GetWindowFlags(FSDLPantalla->Window);
  return true;
}

bool TSDL2Frame::CrearEnSuperficie(int Ancho, int Alto) {
  Finalize();
  FSuperficie = SDL_CreateRGBSurfaceWithFormat(0, Ancho, Alto, 32, SDL_PIXELFORMAT_ARGB8888);
  // The record is made before the surface check, so Finalize, which returns early without a
  // record, still frees the surface if the software renderer fails.
  FSDLPantalla = std::make_unique<TSDLPantalla>();
  if (!FSuperficie) {
    Error("Error creating SDL2 Window.");
    return false;
  }
  FSDLPantalla->Renderer = SDL_CreateSoftwareRenderer(FSuperficie);
  if (!FSDLPantalla->Renderer) {
    Error("Error crearting SDL2 Render");
    return false;
  }
  return CompletarCreacion();
}

bool TSDL2Frame::CompletarCreacion() {
  auto& p = *FSDLPantalla;
  if (SDL_GetRendererInfo(p.Renderer, &FRenderInfo) != 0) {
    Error("Error getting information about rendering context");
    return false;
  }
  // Texture limits are capped at 16384 per side; a driver reporting 32768 is stored as 16384.
  p.max_texture_width = std::min<uint32_t>(FRenderInfo.max_texture_width, 16384);
  p.max_texture_height = std::min<uint32_t>(FRenderInfo.max_texture_height, 16384);
  p.hardware = (FRenderInfo.flags & SDL_RENDERER_ACCELERATED) != 0;
  p.render_name = FRenderInfo.name ? FRenderInfo.name : "";
  if (SDL_SetRenderDrawColor(p.Renderer, 0, 0, 0, 255) != 0) {
    Error("Error setting render draw color");
    return false;
  }
  if (SDL_RenderFillRect(p.Renderer, nullptr) != 0) {
    Error("Error clearing render context");
    return false;
  }
  return true;
}

void TSDL2Frame::Finalize() {
  // The renderer is destroyed before the window it was created on; the surface is freed last,
  // after the record is gone.
  if (!FSDLPantalla) return;
  if (FSDLPantalla->Renderer) {
    SDL_DestroyRenderer(FSDLPantalla->Renderer);
    FSDLPantalla->Renderer = nullptr;
  }
  if (FSDLPantalla->Window) {
    SDL_DestroyWindow(FSDLPantalla->Window);
    FSDLPantalla->Window = nullptr;
  }
  FSDLPantalla.reset();
  if (FSuperficie) {
    SDL_FreeSurface(FSuperficie);
    FSuperficie = nullptr;
  }
}
