/*
 * Shows the start-up splash. The named picture is loaded from Graficos, converted to ARGB8888, and
 * shown in a borderless, always-on-top window of its size. That window is shaped by the top-left
 * pixel's colour where shaped windows can be made, and is a plain one otherwise. The picture is
 * drawn once and events are pumped so it appears. Liberar destroys the renderer before the window
 * and nulls both, so the destructor can call it again.
 */
#include "shell/inicio.h"

#include <SDL_image.h>
#include <SDL_shape.h>

#include "engine/fichero_seguro.h"
#include "engine/imagen_segura.h"
#include "engine/log.h"

TF_Inicio::~TF_Inicio() { Liberar(); }

bool TF_Inicio::Crear(const std::string& CarpetaPrograma, const std::string& Logo, std::string& Error) {
  SDL_Surface* imagen = nullptr;
  // The name comes from the configuration: it must stay inside Graficos.
  std::string motivo;
  // A name NombreFicheroSimple refuses leaves motivo empty: nothing is logged, but Error is still
  // set.
  if (NombreFicheroSimple(Logo)) imagen = CargarImagen(CarpetaPrograma + "Graficos/" + Logo, motivo);
  if (!imagen) {
    if (!motivo.empty()) LogLine("Image not loaded: " + motivo);
    Error = "No se encuentra el fichero ..\\Graficos\\" + Logo;
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(imagen, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(imagen);
  if (!rgba) {
    Error = "No se encuentra el fichero ..\\Graficos\\" + Logo;
    return false;
  }
  const int w = rgba->w, h = rgba->h;
  // With 32-bit ARGB8888 pixels, the first uint32 of the buffer is the top-left pixel, the
  // colour-key source.
  const uint32_t esquina = *static_cast<uint32_t*>(rgba->pixels);
  FVentana = SDL_CreateShapedWindow("Tarvella Online", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
  if (FVentana) {
    SDL_WindowShapeMode modo;
    modo.mode = ShapeModeColorKey;
    SDL_GetRGBA(esquina, rgba->format, &modo.parameters.colorKey.r, &modo.parameters.colorKey.g,
                &modo.parameters.colorKey.b, &modo.parameters.colorKey.a);
    SDL_SetWindowShape(FVentana, rgba, &modo);
  } else {
    // No shaped windows here: a plain borderless one with the whole picture.
    FVentana = SDL_CreateWindow("Tarvella Online", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
  }
  if (FVentana) {
    SDL_ShowWindow(FVentana);
    FRenderer = SDL_CreateRenderer(FVentana, -1, 0);
    if (FRenderer) {
      if (SDL_Texture* t = SDL_CreateTextureFromSurface(FRenderer, rgba)) {
        SDL_RenderClear(FRenderer);
        SDL_RenderCopy(FRenderer, t, nullptr, nullptr);
        SDL_RenderPresent(FRenderer);
        SDL_DestroyTexture(t);
      }
    }
    // Events are pumped so the window system shows the splash while loading goes on.
    SDL_PumpEvents();
  }
  // Crear returns true once the picture loaded, whether or not a window or renderer was made.
  SDL_FreeSurface(rgba);
  return true;
}

void TF_Inicio::Liberar() {
  if (FRenderer) SDL_DestroyRenderer(FRenderer);
  if (FVentana) SDL_DestroyWindow(FVentana);
  FRenderer = nullptr;
  FVentana = nullptr;
}
