#include "font_engine.h"

#include "lista_graficos.h"
#include "log.h"

namespace {

// Counts the TrueType fonts opened through any engine: the library may only go once
// the last of them is closed, or closing a font afterwards would touch freed memory.
int FontsAbiertos = 0;
int QuitsPendientes = 0;

void QuitarTTFSiLibre() {
  for (; FontsAbiertos == 0 && QuitsPendientes > 0; --QuitsPendientes) TTF_Quit();
}

}  // namespace

TVLMFontEngine::TVLMFontEngine(TSDLPantalla* _SDLPantalla, TOnError _OnError, void* _DatosError)
    : FSDLPantalla(_SDLPantalla), FOnError(_OnError), FDatosError(_DatosError) {
  if (TTF_Init() < 0)
    ReportarError("Can not Init SDL Font TTF");
  else
    FTTFIniciado = true;
}

TVLMFontEngine::~TVLMFontEngine() {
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
  PTTF_Font f = TTF_WasInit() ? TTF_OpenFont(FicheroFont.c_str(), _Tamanyo) : nullptr;
  if (!f) {
    ReportarError("Can not Load Font File " + FicheroFont);
    return nullptr;
  }
  ++FontsAbiertos;
  FTamanyo = _Tamanyo;
  TTF_SetFontStyle(f, (Negrita ? TTF_STYLE_BOLD : 0) | (Italica ? TTF_STYLE_ITALIC : 0) |
                          (Subrayado ? TTF_STYLE_UNDERLINE : 0));
  return f;
}

void TVLMFontEngine::EliminarFontTexto(PTTF_Font& Fuente) {
  if (!Fuente) return;
  TTF_CloseFont(Fuente);
  Fuente = nullptr;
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
  const SDL_Color c{Color.r, Color.g, Color.b, 255};
  SDL_Surface* s = (Calidad && FTamanyo > 9) ? TTF_RenderUTF8_Blended(Fuente, sTexto.c_str(), c)
                                             : TTF_RenderUTF8_Solid(Fuente, sTexto.c_str(), c);
  if (!s) return 0;
  const int w = s->w, h = s->h;
  int x = X;
  if (Justificado == VLMjCenter)
    x = X - w / 2;
  else if (Justificado == VLMjRight)
    x = X - w;
  const SDL_Rect destino{x, Y, w, h};
  SDL_Renderer* r = FSDLPantalla ? FSDLPantalla->Renderer : nullptr;
  if (r) {
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, s)) {
      SDL_RenderCopy(r, t, nullptr, &destino);
      SDL_DestroyTexture(t);
    }
  }
  SDL_FreeSurface(s);
  return static_cast<int16_t>(w);
}

int16_t TVLMFontEngine::EscribirGrafico(const TVLMFontGrafico* Fuente, int32_t X, int32_t Y,
                                        const std::string& sText, int32_t Desplazamiento,
                                        TSDL_Color Color) {
  if (!Fuente || !Fuente->Font()) return 0;
  TVLMGrafico* hoja = Fuente->Font();
  const int32_t primero = Desplazamiento * Fuente->NumLetras();
  const int32_t avance = Fuente->Offset();
  int32_t x = X + avance;
  for (char32_t ch : TVLMFontGrafico::Caracteres(sText)) {
    const int32_t k = Fuente->IndiceLetra(ch);
    if (k >= 0) {
      hoja->DrawEx(x, Y, primero + k, Fuente->Width(), Fuente->Height(), Fuente->Alpha(),
                   Fuente->BlendMode(), Color, 0);
      x -= Fuente->Estrechamiento(k);
    }
    x += avance;  // an unknown character leaves a blank of one advance
  }
  return static_cast<int16_t>(x - (avance + X));
}
