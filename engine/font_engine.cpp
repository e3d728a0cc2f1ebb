/*
 * Draws TrueType and bitmap text on an SDL renderer. Each engine calls TTF_Init; its TTF_Quit is
 * held back while any font opened through any engine is still open, tracked by two file-wide
 * counters. TrueType text goes through a cache keyed by font pointer, colour, quality and text.
 * Each cache entry holds a texture and its place in FUsos, a recency list whose back is evicted
 * once either cap is passed. Bitmap text draws glyph indices from a sheet through TVLMFontGrafico.
 */
#include "engine/font_engine.h"

#include <sys/stat.h>

#include <algorithm>

#include "engine/lista_graficos.h"
#include "engine/log.h"

namespace {

// Counts the TrueType fonts opened through any engine: the library may only go once
// the last of them is closed, or closing a font afterwards would touch freed memory.
int FontsAbiertos = 0;
// TTF_Quit calls owed by engines that ended while fonts were still open; they are paid once the
// last font closes.
int QuitsPendientes = 0;

void QuitarTTFSiLibre() {
  // Pays every owed quit in one go, but only when no font is open.
  for (; FontsAbiertos == 0 && QuitsPendientes > 0; --QuitsPendientes) TTF_Quit();
}

}  // namespace

TVLMFontEngine::TVLMFontEngine(TSDLPantalla* _SDLPantalla, TOnError _OnError, void* _DatosError)
    : FSDLPantalla(_SDLPantalla), FOnError(_OnError), FDatosError(_DatosError) {
  // On failure FTTFIniciado stays false, so this engine never calls TTF_Quit.
  if (TTF_Init() < 0)
    ReportarError("Can not Init SDL Font TTF");
  else
    FTTFIniciado = true;
}

TVLMFontEngine::~TVLMFontEngine() {
  // The cache is emptied whether or not the library started, destroying every texture it holds.
  VaciarTextos();
  if (!FTTFIniciado) return;
  if (FontsAbiertos > 0) {
    LogLine(
        "Fonts still open when the font engine ends: the TrueType library stays until they close");
    ++QuitsPendientes;
    return;
  }
  TTF_Quit();
}

void TVLMFontEngine::ReportarError(const std::string& Texto) {
  // Nobody may be listening: keep every report in the log as well.
  LogLine(Texto);
  if (FOnError) FOnError(FDatosError, 4, Texto);
}

PTTF_Font TVLMFontEngine::CrearFontTexto(const std::string& FicheroFont, int32_t _Tamanyo,
                                         bool Negrita, bool Italica, bool Subrayado) {
  // The library opens the file itself: only a regular file of a sane size gets that far.
  struct stat st{};
  // 64 << 20 caps a font file at 64 MiB.
  const bool regular = ::stat(FicheroFont.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= (64 << 20);
  PTTF_Font f = regular && TTF_WasInit() ? TTF_OpenFont(FicheroFont.c_str(), _Tamanyo) : nullptr;
  if (!f) {
    ReportarError("Can not Load Font File " + FicheroFont);
    return nullptr;
  }
  // Counted only on success, matching the decrement in EliminarFontTexto.
  ++FontsAbiertos;
  FTamanyo = _Tamanyo;
  TTF_SetFontStyle(f, (Negrita ? TTF_STYLE_BOLD : 0) | (Italica ? TTF_STYLE_ITALIC : 0) |
                          (Subrayado ? TTF_STYLE_UNDERLINE : 0));
  return f;
}

void TVLMFontEngine::EliminarFontTexto(PTTF_Font& Fuente) {
  if (!Fuente) return;
  // Cached texts of this font go first: their key holds the font's address, which a font opened
  // later could reuse.
  VaciarTextos(Fuente);
  TTF_CloseFont(Fuente);
  Fuente = nullptr;
  // The guard keeps the count from going below zero.
  if (FontsAbiertos > 0) --FontsAbiertos;
  QuitarTTFSiLibre();
}

std::unique_ptr<TVLMFontGrafico> TVLMFontEngine::CrearFontGrafico(
    TVLMGrafico* _Font, const std::string& _Alphabets, const std::string& _AlphabetsWidth) {
  if (!_Font) {
    ReportarError("Can not create Graphic Font");
    return nullptr;
  }
  return std::make_unique<TVLMFontGrafico>(_Font, _Alphabets, _AlphabetsWidth);
}

std::unique_ptr<TVLMFontGrafico> TVLMFontEngine::CrearFontGrafico(const TVLMListaGraficos& Lista,
                                                                  const TVLMDefFontGrafico& Def) {
  return CrearFontGrafico(Lista.Get(Def.Hoja), Def.Alphabets, Def.AlphabetsWidth);
}

void TVLMFontEngine::EliminarFontGrafico(std::unique_ptr<TVLMFontGrafico>& Fuente) {
  Fuente.reset();
}

int32_t TVLMFontEngine::AnchoTexto(const std::string& sTexto, PTTF_Font Fuente) {
  int w = 0, h = 0;
  if (!Fuente || TTF_SizeUTF8(Fuente, sTexto.c_str(), &w, &h) < 0) return 0;
  return w;
}

int32_t TVLMFontEngine::AltoTexto(const std::string& sTexto, PTTF_Font Fuente) {
  int w = 0, h = 0;
  if (!Fuente || TTF_SizeUTF8(Fuente, sTexto.c_str(), &w, &h) < 0) return 0;
  return h;
}

int16_t TVLMFontEngine::EscribirTexto(PTTF_Font Fuente, int32_t X, int32_t Y,
                                      const std::string& sTexto, bool Calidad, TSDL_Color Color,
                                      TVLMFontJustif Justificado) {
  if (!Fuente) return 0;
  // An undrawn run renders nothing: the width is measured instead.
  if (FSDLPantalla && !FSDLPantalla->Dibujar) return static_cast<int16_t>(std::min(AnchoTexto(sTexto, Fuente), 32767));
  SDL_Renderer* r = FSDLPantalla ? FSDLPantalla->Renderer : nullptr;
  // With Calidad and a last-opened size of 9, text is still rendered solid.
  const bool suave = Calidad && FTamanyo > 9;
  // The key is the font pointer's raw bytes, then red, green and blue, the quality flag, and the
  // text, so the same text in another colour is a separate entry.
  std::string clave(reinterpret_cast<const char*>(&Fuente), sizeof Fuente);
  clave += static_cast<char>(Color.r);
  clave += static_cast<char>(Color.g);
  clave += static_cast<char>(Color.b);
  clave += suave ? '1' : '0';
  clave += sTexto;
  auto it = FTextos.find(clave);
  // The texture belongs to the renderer that made it, so an entry from another renderer is dropped
  // and rebuilt.
  if (it != FTextos.end() && it->second.Renderer != r) {
    Olvidar(it);
    it = FTextos.end();
  }
  if (it == FTextos.end()) {
    const SDL_Color c{Color.r, Color.g, Color.b, 255};
    SDL_Surface* s = suave ? TTF_RenderUTF8_Blended(Fuente, sTexto.c_str(), c)
                           : TTF_RenderUTF8_Solid(Fuente, sTexto.c_str(), c);
    ++FRenderizados;
    // A failed render is counted but not cached, so the next call tries again.
    if (!s) return 0;
    // With no renderer the entry is still cached with a null texture, so its size is known.
    SDL_Texture* t = r ? SDL_CreateTextureFromSurface(r, s) : nullptr;
    // Bytes are reckoned at 4 per pixel: a 100×20 text costs 8000.
    const size_t bytes = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
    FUsos.push_front(clave);
    const TTextoHecho hecho{Fuente, r, t, s->w, s->h, FUsos.begin()};
    SDL_FreeSurface(s);
    it = FTextos.emplace(std::move(clave), hecho).first;
    FBytesTextos += bytes;
    // The least recently drawn texts go while the cache is over either cap (the newest stays).
    while (FTextos.size() > 1 && (FTextos.size() > MaxTextosGuardados || FBytesTextos > MaxBytesTextos))
      Olvidar(FTextos.find(FUsos.back()));
  } else if (it->second.Uso != FUsos.begin()) {
    // splice moves the node to the front without invalidating the iterator stored in the entry.
    FUsos.splice(FUsos.begin(), FUsos, it->second.Uso);
  }
  const TTextoHecho& h = it->second;
  int x = X;
  if (Justificado == VLMjCenter)
    x = X - h.Ancho / 2;
  else if (Justificado == VLMjRight)
    x = X - h.Ancho;
  const SDL_Rect destino{x, Y, h.Ancho, h.Alto};
  if (r && h.Textura) SDL_RenderCopy(r, h.Textura, nullptr, &destino);
  return static_cast<int16_t>(std::min(h.Ancho, 32767));
}

TVLMFontEngine::TTextos::iterator TVLMFontEngine::Olvidar(TTextos::iterator It) {
  const TTextoHecho& h = It->second;
  if (h.Textura) SDL_DestroyTexture(h.Textura);
  // min keeps the byte count from wrapping below zero.
  FBytesTextos -= std::min(FBytesTextos, static_cast<size_t>(h.Ancho) * static_cast<size_t>(h.Alto) * 4);
  FUsos.erase(h.Uso);
  return FTextos.erase(It);
}

void TVLMFontEngine::VaciarTextos(PTTF_Font Fuente) {
  // A null Fuente empties the whole cache.
  for (auto it = FTextos.begin(); it != FTextos.end();) {
    if (Fuente && it->second.Fuente != Fuente)
      ++it;
    else
      it = Olvidar(it);
  }
}

int16_t TVLMFontEngine::EscribirGrafico(const TVLMFontGrafico* Fuente, int32_t X, int32_t Y,
                                        const std::string& sText, int32_t Desplazamiento,
                                        TSDL_Color Color) {
  if (!Fuente || !Fuente->Font()) return 0;
  TVLMGrafico* hoja = Fuente->Font();
  // Glyphs of alphabet Desplazamiento start at that number times the letter count: alphabet 2 of
  // 11 letters starts at glyph 22.
  const int32_t primero = Desplazamiento * Fuente->NumLetras();
  const int32_t avance = Fuente->Offset();
  int32_t x = X + avance;
  for (char32_t ch : TVLMFontGrafico::Caracteres(sText)) {
    const int32_t k = Fuente->IndiceLetra(ch);
    if (k >= 0) {
      hoja->DrawEx(x, Y, primero + k, Fuente->Width(), Fuente->Height(), Fuente->Alpha(),
                   Fuente->BlendMode(), Color, 0);
      // Estrechamiento pulls the next glyph closer, narrowing the known letter's step.
      x -= Fuente->Estrechamiento(k);
    }
    x += avance;  // an unknown character leaves a blank of one advance
  }
  // Three known glyphs with advance 8 and no narrowing leave x at X+32, which gives a width of 24.
  return static_cast<int16_t>(x - (avance + X));
}
