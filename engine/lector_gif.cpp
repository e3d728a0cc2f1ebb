/*
 * Decodes the first image of a GIF held in memory, using giflib's record-by-record calls. Leer
 * feeds giflib from a TFuente cursor over the bytes. The main loop reads records in order: it
 * takes the transparent index from a graphics control extension, skips other extension data, and
 * stops at the first image descriptor. That image's size is checked against the budget before an
 * 8-bit paletted surface is made and its rows are read straight into it. The unique_ptr deleters
 * close the giflib handle, and free a surface not yet handed out, on every return.
 */
#include "engine/lector_gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/imagen_segura.h"

namespace {

struct TFuente {
  std::string_view Datos;
  size_t Pos = 0;
};

// This is giflib's read callback. It copies at most what remains, so a cut-short file gives a
// short count that giflib reports as an error, and a negative request copies nothing.
int Leer(GifFileType* Gif, GifByteType* Destino, int Cuantos) {
  auto* F = static_cast<TFuente*>(Gif->UserData);
  const size_t N = std::min(F->Datos.size() - F->Pos, static_cast<size_t>(std::max(Cuantos, 0)));
  std::memcpy(Destino, F->Datos.data() + F->Pos, N);
  F->Pos += N;
  return static_cast<int>(N);
}

struct TCerrarGif {
  void operator()(GifFileType* Gif) const {
    int Error = 0;
    DGifCloseFile(Gif, &Error);
  }
};

struct TLiberarSuperficie {
  void operator()(SDL_Surface* S) const { SDL_FreeSurface(S); }
};

std::string Danado(int Error) {
  const char* Texto = GifErrorString(Error);
  return std::string("cannot be decoded (") + (Texto ? Texto : "damaged GIF") + ")";
}

// Reads the rows of the current picture into S, in the order an interlaced one stores them.
bool LeerFilas(GifFileType* Gif, SDL_Surface* S, bool Entrelazada) {
  // Rows are addressed through pitch, which may be wider than the row itself, at one byte per
  // pixel.
  auto Fila = [S](int Y) { return static_cast<GifPixelType*>(S->pixels) + static_cast<ptrdiff_t>(Y) * S->pitch; };
  if (!Entrelazada) {
    for (int Y = 0; Y < S->h; ++Y)
      if (DGifGetLine(Gif, Fila(Y), S->w) == GIF_ERROR) return false;
    return true;
  }
  // An interlaced GIF stores its rows in four passes: every 8th row from 0, every 8th from 4,
  // every 4th from 2 and every 2nd from 1. For a height of 5 the order is 0, 4, 2, 1, 3.
  static constexpr int Inicio[] = {0, 4, 2, 1}, Paso[] = {8, 8, 4, 2};
  for (int Pasada = 0; Pasada < 4; ++Pasada)
    for (int Y = Inicio[Pasada]; Y < S->h; Y += Paso[Pasada])
      if (DGifGetLine(Gif, Fila(Y), S->w) == GIF_ERROR) return false;
  return true;
}

}  // namespace

SDL_Surface* DecodificarGIF(std::string_view Datos, std::string& Motivo) {
  TFuente Fuente{Datos};
  int Error = 0;
  std::unique_ptr<GifFileType, TCerrarGif> Gif(DGifOpen(&Fuente, Leer, &Error));
  if (!Gif) {
    Motivo = Danado(Error);
    return nullptr;
  }
  int Transparente = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType Tipo = UNDEFINED_RECORD_TYPE;
    // Each giflib failure breaks out to the single report at the end, which uses Gif->Error.
    if (DGifGetRecordType(Gif.get(), &Tipo) == GIF_ERROR) break;
    if (Tipo == TERMINATE_RECORD_TYPE) {
      Motivo = "holds no picture";
      return nullptr;
    }
    if (Tipo == EXTENSION_RECORD_TYPE) {
      int Codigo = 0;
      GifByteType* Bloque = nullptr;
      if (DGifGetExtension(Gif.get(), &Codigo, &Bloque) == GIF_ERROR) break;
      GraphicsControlBlock Control;
      // Bloque[0] is the block's length, and a graphics control block needs 4 data bytes, so
      // shorter ones are ignored. When there are several such blocks, the last one read before the
      // image wins.
      if (Codigo == GRAPHICS_EXT_FUNC_CODE && Bloque && Bloque[0] >= 4 &&
          DGifExtensionToGCB(Bloque[0], Bloque + 1, &Control) == GIF_OK)
        Transparente = Control.TransparentColor;
      bool Leida = true;
      while (Bloque && Leida) Leida = DGifGetExtensionNext(Gif.get(), &Bloque) != GIF_ERROR;
      if (!Leida) break;
      continue;
    }
    if (Tipo != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(Gif.get()) == GIF_ERROR) break;

    const GifImageDesc& Imagen = Gif->Image;
    // The image's local colour table is used first and the global one second; a GIF with neither
    // is refused.
    const ColorMapObject* Colores = Imagen.ColorMap ? Imagen.ColorMap : Gif->SColorMap;
    if (!Colores) {
      Motivo = "has no colour table";
      return nullptr;
    }
    // The image's own size is checked here, since the earlier header check may have used the
    // larger screen size. A negative width or height becomes 0 and is refused as empty.
    Motivo = ComprobarCabeceraImagen({"GIF", static_cast<uint64_t>(std::max(Imagen.Width, 0)),
                                      static_cast<uint64_t>(std::max(Imagen.Height, 0))});
    if (!Motivo.empty()) return nullptr;
    std::unique_ptr<SDL_Surface, TLiberarSuperficie> S(
        SDL_CreateRGBSurfaceWithFormat(0, Imagen.Width, Imagen.Height, 8, SDL_PIXELFORMAT_INDEX8));
    if (!S) {
      Motivo = std::string("cannot be decoded (") + SDL_GetError() + ")";
      return nullptr;
    }
    // All 256 entries are set, so an index past the colour table's count still maps to a defined
    // colour: black with alpha 0.
    SDL_Color Paleta[256] = {};
    const int N = std::clamp(Colores->ColorCount, 0, 256);
    for (int i = 0; i < N; ++i)
      Paleta[i] = {Colores->Colors[i].Red, Colores->Colors[i].Green, Colores->Colors[i].Blue, 255};
    SDL_SetPaletteColors(S->format->palette, Paleta, 0, 256);
    if (!LeerFilas(Gif.get(), S.get(), Imagen.Interlace)) break;
    // Only an index from 0 to 255 becomes the colour key; with no transparency found, the surface
    // has no key.
    if (Transparente >= 0 && Transparente < 256) SDL_SetColorKey(S.get(), SDL_TRUE, static_cast<Uint32>(Transparente));
    // release hands the surface to the caller, who must free it with SDL_FreeSurface.
    return S.release();
  }
  Motivo = Danado(Gif->Error);
  return nullptr;
}
