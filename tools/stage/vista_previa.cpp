/*
 * Renders a loaded stage into the frame's surface and saves it as a PNG. The engine first draws
 * the scenery, and the actors go on top of it, looked up in the enemy graphics catalogue. The
 * current grid goes last when asked for, so its translucent arrows cover everything else. Each
 * call clears the renderer first, so nothing from an earlier preview remains.
 */
#include "tools/stage/vista_previa.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdio>

#include "tools/stage/entorno_fase.h"
#include "engine/imagen_segura.h"

bool TVistaPrevia::Guardar(const TMapa& Mapa, bool ConCorrientes, const std::string& FicheroPNG,
                           std::string& Error) {
  SDL_Renderer* R = FEntorno.Frame().SDLPantalla()->Renderer;
  SDL_SetRenderDrawColor(R, 0, 0, 0, 255);
  SDL_RenderClear(R);
  FEntorno.Motor().Move(0);
  FEntorno.Motor().Draw();
  DibujarActores(Mapa);
  if (ConCorrientes) DibujarCorrientes(Mapa);
  // Pending draw commands are flushed before the surface is read, so the saved picture holds every
  // shape drawn above.
  SDL_RenderFlush(R);
  return GuardarImagen(FEntorno.Frame().Superficie(), FicheroPNG, Error);
}

void TVistaPrevia::DibujarActores(const TMapa& Mapa) {
  SDL_Renderer* R = FEntorno.Frame().SDLPantalla()->Renderer;
  for (const TEvento& E : Mapa.ListaEventosEnemigos) {
    const char Clase = E.ClaseEnemigo[0];
    if (Clase == 'B') {
      // Gifts show their kind only in play: a wrapped box marks the place.
      SDL_Rect Caja{E.XEnemigo + 8, E.YEnemigo + 18, 24, 24};
      SDL_SetRenderDrawColor(R, 220, 60, 90, 255);
      SDL_RenderFillRect(R, &Caja);
      SDL_SetRenderDrawColor(R, 255, 220, 80, 255);
      SDL_Rect Cinta1{E.XEnemigo + 18, E.YEnemigo + 18, 4, 24}, Cinta2{E.XEnemigo + 8, E.YEnemigo + 28, 24, 4};
      SDL_RenderFillRect(R, &Cinta1);
      SDL_RenderFillRect(R, &Cinta2);
      continue;
    }
    char Id[16];
    // The graphic's name comes from class, type and subtype: class 'M', type 3, subtype 'a' gives
    // "Boss_03a", and any other class gives "Enemy03a". Only the first character of the subtype is
    // used.
    std::snprintf(Id, sizeof Id, Clase == 'M' ? "Boss_%02d%c" : "Enemy%02d%c", E.TipoEnemigo, E.SubTipoEnemigo[0]);
    TVLMGrafico* G = FEntorno.GraficosEnemigos().Get(Id);
    // A missing graphic leaves a magenta 40x42 outline, so the gap shows in the picture instead of
    // vanishing.
    if (!G) {
      SDL_Rect Hueco{E.XEnemigo, E.YEnemigo, 40, 42};
      SDL_SetRenderDrawColor(R, 255, 0, 255, 255);
      SDL_RenderDrawRect(R, &Hueco);
      continue;
    }
    // Enemies face their way: group 0 right, group 1 left of the eight-group sheet.
    const int32_t Frame =
        Clase == 'N' && !E.MirandoADerechas ? static_cast<int32_t>(std::nearbyint(G->PatternCount() / 8.0)) : 0;
    // With a 16-pattern sheet, a class 'N' enemy not facing right draws frame round(16 / 8) = 2,
    // the first of group 1. Every other actor draws frame 0.
    G->Draw(E.XEnemigo, E.YEnemigo, Frame);
  }
}

void TVistaPrevia::DibujarCorrientes(const TMapa& Mapa) {
  SDL_Renderer* R = FEntorno.Frame().SDLPantalla()->Renderer;
  // Blending lets the arrows' alpha of 170 show the scenery underneath.
  SDL_SetRenderDrawBlendMode(R, SDL_BLENDMODE_BLEND);
  // A bubble reads the cell of column round((X - 30) / 36) and row round(Y / 36):
  // the arrow sits where such a bubble's centre is.
  for (int c = 0; c < 16; ++c)
    for (int r = 0; r < 13; ++r) {
      // The grid is 16 columns by 13 rows of 36-pixel cells, shifted 30 pixels right. Cell (0,0)
      // has its centre at (48,18) and cell (15,12) at (588,450).
      const int Cx = 30 + 36 * c + 18, Cy = 36 * r + 18;
      const char16_t K = Mapa.Corrientes[static_cast<size_t>(c)][static_cast<size_t>(r)];
      int Dx = 0, Dy = 0;
      if (K == u'^') Dy = -1;
      else if (K == u'v') Dy = 1;
      else if (K == u'<') Dx = -1;
      else if (K == u'>') Dx = 1;
      SDL_SetRenderDrawColor(R, 255, 255, 255, 170);
      // Any character other than the four arrows, including a blank cell, is drawn as a 3x3 dot.
      if (Dx == 0 && Dy == 0) {
        SDL_Rect Punto{Cx - 1, Cy - 1, 3, 3};
        SDL_RenderFillRect(R, &Punto);
        continue;
      }
      const int L = 9;
      // The shaft runs 9 pixels either side of the centre and is three lines wide, offset across
      // the direction of flow.
      for (int g = -1; g <= 1; ++g) {
        const int Ox = Dy != 0 ? g : 0, Oy = Dx != 0 ? g : 0;
        SDL_RenderDrawLine(R, Cx - Dx * L + Ox, Cy - Dy * L + Oy, Cx + Dx * L + Ox, Cy + Dy * L + Oy);
      }
      // Arrow head.
      for (int k = 0; k < 6; ++k) {
        // At k pixels back from the tip, a crossbar k pixels to each side makes the head widen
        // away from the tip. For Dx = 1 and k = 5, the bar is at Cx + 4 and runs from Cy - 5 to Cy
        // + 5.
        const int Bx = Cx + Dx * (L - k), By = Cy + Dy * (L - k);
        SDL_RenderDrawLine(R, Bx - Dy * k, By - Dx * k, Bx + Dy * k, By + Dx * k);
      }
    }
}
