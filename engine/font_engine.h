#pragma once
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/font_grafico.h"
#include "engine/sdl_pantalla.h"

class TVLMListaGraficos;

// Handle of an open TrueType font; whoever asked for it owns it until EliminarFontTexto.
using PTTF_Font = TTF_Font*;

enum class TVLMFontJustif : uint8_t { VLMjLeft = 0, VLMjCenter = 1, VLMjRight = 2 };
constexpr TVLMFontJustif VLMjLeft = TVLMFontJustif::VLMjLeft;
constexpr TVLMFontJustif VLMjCenter = TVLMFontJustif::VLMjCenter;
constexpr TVLMFontJustif VLMjRight = TVLMFontJustif::VLMjRight;

// A bitmap font cut from a sheet of a graphics list: sheet name, alphabet, width string.
struct TVLMDefFontGrafico {
  const char* Hoja;
  const char* Alphabets;
  const char* AlphabetsWidth;
};

// The bitmap fonts cut from the common graphics list.
inline constexpr std::array<TVLMDefFontGrafico, 4> VLMFontsGraficosComunes{{
    {"Fonts", "0123456789 ?!/+_-=.,:;()<>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", ""},
    {"NumerosPeques", "0123456789.", "04000001005"},
    {"NumerosGrandes", "0123456789.", "09020003009"},
    {"ContinueNumeros", "0123456789", ""},
}};

// Writes text on the renderer: TrueType text rendered once into a texture that is reused
// while the same text is drawn again, and bitmap text drawn glyph by glyph from a sheet. Failures are answered with null or 0 and
// reported through OnError with code 4; nothing raises.
class TVLMFontEngine {
 public:
  TVLMFontEngine(TSDLPantalla* _SDLPantalla, TOnError _OnError = nullptr,
                 void* _DatosError = nullptr);
  // Fonts still open are not closed here: their owners close them.
  ~TVLMFontEngine();
  TVLMFontEngine(const TVLMFontEngine&) = delete;
  TVLMFontEngine& operator=(const TVLMFontEngine&) = delete;

  // Opens a font file (UTF-8 name) at _Tamanyo points with the given style.
  PTTF_Font CrearFontTexto(const std::string& FicheroFont, int32_t _Tamanyo, bool Negrita = false,
                           bool Italica = false, bool Subrayado = false);
  void EliminarFontTexto(PTTF_Font& Fuente);

  std::unique_ptr<TVLMFontGrafico> CrearFontGrafico(TVLMGrafico* _Font,
                                                    const std::string& _Alphabets,
                                                    const std::string& _AlphabetsWidth);
  // The bitmap font of Def cut from its sheet in Lista, or null when the sheet is missing.
  std::unique_ptr<TVLMFontGrafico> CrearFontGrafico(const TVLMListaGraficos& Lista,
                                                    const TVLMDefFontGrafico& Def);
  void EliminarFontGrafico(std::unique_ptr<TVLMFontGrafico>& Fuente);

  // Size in pixels of the text (UTF-8) written with Fuente; 0 without a font.
  int32_t AnchoTexto(const std::string& sTexto, PTTF_Font Fuente);
  int32_t AltoTexto(const std::string& sTexto, PTTF_Font Fuente);

  // Draws TrueType text with its top at Y, placed on X as Justificado says; the width
  // drawn, 0 when nothing was drawn. Calidad asks for anti-aliased text, which is used
  // only when the font size last opened is above 9 points.
  int16_t EscribirTexto(PTTF_Font Fuente, int32_t X, int32_t Y, const std::string& sTexto,
                        bool Calidad, TSDL_Color Color, TVLMFontJustif Justificado = VLMjLeft);
  // Draws bitmap text in alphabet number Desplazamiento of the sheet; the first glyph
  // goes one advance right of X. Answers the width written.
  int16_t EscribirGrafico(const TVLMFontGrafico* Fuente, int32_t X, int32_t Y,
                          const std::string& sText, int32_t Desplazamiento, TSDL_Color Color);

  void ReportarError(const std::string& Texto);

  TSDLPantalla* SDLPantalla() const { return FSDLPantalla; }
  // Point size of the TrueType font opened last (engine-wide, not per font).
  int32_t Tamanyo() const { return FTamanyo; }
  // TrueType texts rendered so far (a text drawn again from its texture does not count).
  uint64_t TextosRenderizados() const { return FRenderizados; }
  // Rendered texts kept for reuse, and their pixels' bytes. The least recently drawn go
  // first once either cap is passed, so texts that change all the time (counters, the
  // chat) cost a bounded amount however long the run.
  size_t TextosGuardados() const { return FTextos.size(); }
  size_t BytesTextos() const { return FBytesTextos; }
  static constexpr size_t MaxTextosGuardados = 512;
  static constexpr size_t MaxBytesTextos = size_t{8} << 20;

 private:
  TSDLPantalla* FSDLPantalla = nullptr;  // not owned
  TOnError FOnError = nullptr;
  void* FDatosError = nullptr;
  int32_t FTamanyo = 0;
  bool FTTFIniciado = false;

  struct TTextoHecho {
    PTTF_Font Fuente;
    SDL_Renderer* Renderer;  // the texture belongs to it
    SDL_Texture* Textura;
    int Ancho, Alto;
    std::list<std::string>::iterator Uso;  // its place in FUsos
  };
  using TTextos = std::unordered_map<std::string, TTextoHecho>;
  void VaciarTextos(PTTF_Font Fuente = nullptr);
  TTextos::iterator Olvidar(TTextos::iterator It);
  TTextos FTextos;  // by font, colour, quality and text
  std::list<std::string> FUsos;  // keys of FTextos, the most recently drawn first
  size_t FBytesTextos = 0;
  uint64_t FRenderizados = 0;
};
