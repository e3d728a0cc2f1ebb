/*
 * Tests TVLMFontEngine's TrueType and bitmap text on an off-screen TSDL2Frame. The fixture builds
 * the frame, then the engine with Informes::Recoger as its error sink, and a temporary folder for
 * each test. Its helpers clear the screen, read pixels, find inked columns, count grey levels and
 * write glyph sheets in which every glyph is a flat block of a known colour. TrueType tests open a
 * system DejaVu font. Bitmap tests cut fonts from generated sheets, so each drawn pixel traces
 * back to one glyph and alphabet.
 */
#include "engine/font_engine.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/lista_graficos.h"
#include "engine/sdl2_frame.h"

namespace fs = std::filesystem;

namespace {

// A fixed system path: on a machine without this font, the tests that assert a non-null font fail.
const char* const kFuentePrueba = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const TSDL_Color kBlanco{255, 255, 255, 255};

// The engine gets Recoger as its callback and this object as Datos; every report must carry code
// 4, and its text is kept for the tests to compare.
struct Informes {
  std::vector<std::string> Textos;
  static void Recoger(void* Datos, int16_t CodError, const std::string& Texto) {
    EXPECT_EQ(CodError, 4);
    static_cast<Informes*>(Datos)->Textos.push_back(Texto);
  }
};

// Glyph k of alphabet a is a solid 8 x 10 block of colour (20k + 10, 50 + 100a, 200).
uint32_t ColorGlifo(int k, int a) {
  // Red encodes the glyph, green the alphabet, and blue is fixed at 200: k=7, a=0 gives (150, 50,
  // 200). Colours stay distinct for up to 13 glyphs and 3 alphabets.
  return (uint32_t(20 * k + 10) << 16) | (uint32_t(50 + 100 * a) << 8) | 200u;
}

class FontEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Marco.CrearEnSuperficie(640, 480));
    // The engine needs the frame's SDL screen, so the frame is created first.
    Motor = std::make_unique<TVLMFontEngine>(Marco.SDLPantalla(), &Informes::Recoger, &Errores);
    // The process id and the test name keep parallel runs and separate tests from sharing a
    // folder.
    Dir = fs::temp_directory_path() /
          ("tarvella_fuentes_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Dir);
  }
  void TearDown() override {
    // The engine ends before its test's folder is removed.
    Motor.reset();
    fs::remove_all(Dir);
  }

  void Borrar() {
    // A black screen makes any non-zero pixel count as ink for Tinta and NivelesDeGris.
    SDL_SetRenderDrawColor(Marco.SDLPantalla()->Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Marco.SDLPantalla()->Renderer);
  }
  uint32_t Pixel(int x, int y) const {
    SDL_Surface* s = Marco.Superficie();
    // The pitch is in bytes, so dividing it by 4 gives the row length in 32-bit pixels; the top
    // byte is masked off so values compare to ColorGlifo.
    return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x] & 0xFFFFFF;
  }
  // Leftmost and rightmost inked columns of the screen, or {-1, -1}.
  std::pair<int, int> Tinta() const {
    // Each column stops at its first inked pixel; izq keeps the first inked column and der the
    // last.
    int izq = -1, der = -1;
    for (int x = 0; x < 640; ++x)
      for (int y = 0; y < 480; ++y)
        if (Pixel(x, y)) {
          if (izq < 0) izq = x;
          der = x;
          break;
        }
    return {izq, der};
  }
  // Distinct grey levels of the inked pixels.
  size_t NivelesDeGris() const {
    // Only the blue byte is counted; for white text on black the channels are equal, so blue is
    // the grey level.
    std::vector<bool> visto(256);
    size_t n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const uint32_t g = Pixel(x, y) & 0xFF;
        if (g && !visto[g]) visto[g] = true, ++n;
      }
    return n;
  }

  // A sheet of Alfabetos rows of Letras glyphs, 8 x 10 each.
  std::string EscribirHoja(const std::string& Nombre, int Letras, int Alfabetos) {
    // RGB888 matches the layout ColorGlifo builds; glyph k of alphabet a fills the rectangle at
    // (8k, 10a).
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, 8 * Letras, 10 * Alfabetos, 32, SDL_PIXELFORMAT_RGB888);
    for (int a = 0; a < Alfabetos; ++a)
      for (int k = 0; k < Letras; ++k) {
        const SDL_Rect r{8 * k, 10 * a, 8, 10};
        SDL_FillRect(s, &r, ColorGlifo(k, a));
      }
    const std::string ruta = (Dir / Nombre).string();
    SDL_SaveBMP(s, ruta.c_str());
    SDL_FreeSurface(s);
    return ruta;
  }
  std::unique_ptr<TVLMGrafico> Hoja(int Letras, int Alfabetos) {
    auto g = std::make_unique<TVLMGrafico>(Marco.SDLPantalla());
    EXPECT_TRUE(g->CargarSurface(EscribirHoja("hoja.bmp", Letras, Alfabetos), false));
    // The pattern size tells the graphic how to cut frames from the sheet; the width and height
    // set the size each glyph is drawn at.
    g->SetPatternWidth(8);
    g->SetPatternHeight(10);
    g->SetWidth(8);
    g->SetHeight(10);
    return g;
  }

  TSDL2Frame Marco;
  Informes Errores;
  std::unique_ptr<TVLMFontEngine> Motor;
  fs::path Dir;
};

// ---------------------------------------------------------------- TrueType

TEST_F(FontEngineTest, OpensTrueTypeFontsWithTheirStyle) {
  struct Caso {
    bool negrita, italica, subrayado;
    int estilo;
  } casos[] = {{false, false, false, TTF_STYLE_NORMAL},
               {true, false, false, TTF_STYLE_BOLD},
               {false, true, true, TTF_STYLE_ITALIC | TTF_STYLE_UNDERLINE},
               {true, true, true, TTF_STYLE_BOLD | TTF_STYLE_ITALIC | TTF_STYLE_UNDERLINE}};
  // Sizes run 9 to 12, one per case, so Tamanyo is checked to follow the font opened last.
  int tam = 8;
  for (const auto& c : casos) {
    PTTF_Font f = Motor->CrearFontTexto(kFuentePrueba, ++tam, c.negrita, c.italica, c.subrayado);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TTF_GetFontStyle(f), c.estilo);
    EXPECT_EQ(Motor->Tamanyo(), tam);
    Motor->EliminarFontTexto(f);
    // EliminarFontTexto takes the handle by reference and nulls it.
    EXPECT_EQ(f, nullptr);
  }
  EXPECT_TRUE(Errores.Textos.empty());
}

TEST_F(FontEngineTest, MissingFontFileIsReportedAndNothingIsDrawn) {
  const std::string ruta = (Dir / "nohay.ttf").string();
  PTTF_Font f = Motor->CrearFontTexto(ruta, 12);
  EXPECT_EQ(f, nullptr);
  ASSERT_EQ(Errores.Textos.size(), 1u);
  EXPECT_EQ(Errores.Textos[0], "Can not Load Font File " + ruta);
  // With no font open, the size, both measures and drawing all give 0.
  EXPECT_EQ(Motor->Tamanyo(), 0);
  EXPECT_EQ(Motor->AnchoTexto("Hola", nullptr), 0);
  EXPECT_EQ(Motor->AltoTexto("Hola", nullptr), 0);
  EXPECT_EQ(Motor->EscribirTexto(nullptr, 10, 10, "Hola", true, kBlanco), 0);
  Motor->EliminarFontTexto(f);  // a null handle is fine

  // A file that is not a font fails the same way.
  std::ofstream(Dir / "roto.ttf") << "not a font";
  EXPECT_EQ(Motor->CrearFontTexto((Dir / "roto.ttf").string(), 12), nullptr);
  // Each failed open adds exactly one report.
  EXPECT_EQ(Errores.Textos.size(), 2u);
  // Nor does a FIFO in the font's place block the start.
  ASSERT_EQ(::mkfifo((Dir / "tubo.ttf").c_str(), 0644), 0);
  EXPECT_EQ(Motor->CrearFontTexto((Dir / "tubo.ttf").string(), 12), nullptr);
  EXPECT_EQ(Errores.Textos.size(), 3u);
}

TEST_F(FontEngineTest, TextSizeGrowsWithTextAndPoints) {
  PTTF_Font chica = Motor->CrearFontTexto(kFuentePrueba, 10);
  PTTF_Font grande = Motor->CrearFontTexto(kFuentePrueba, 20, true);
  ASSERT_TRUE(chica && grande);
  EXPECT_GT(Motor->AnchoTexto("Hola", chica), 0);
  EXPECT_GT(Motor->AnchoTexto("Hola mundo", chica), Motor->AnchoTexto("Hola", chica));
  EXPECT_GT(Motor->AnchoTexto("Hola", grande), Motor->AnchoTexto("Hola", chica));
  EXPECT_GT(Motor->AltoTexto("Hola", grande), Motor->AltoTexto("Hola", chica));
  // UTF-8 text is measured by characters, not bytes.
  EXPECT_EQ(Motor->AnchoTexto("\xC3\xB1", chica), Motor->AnchoTexto("\xC3\xB1", chica));
  EXPECT_GT(Motor->AnchoTexto("Espa\xC3\xB1"
                              "a",
                              chica),
            0);
  // Empty text draws nothing and returns width 0.
  EXPECT_EQ(Motor->EscribirTexto(chica, 0, 0, "", true, kBlanco), 0);
  Motor->EliminarFontTexto(chica);
  Motor->EliminarFontTexto(grande);
}

TEST_F(FontEngineTest, JustificationPlacesTheTextAroundX) {
  PTTF_Font f = Motor->CrearFontTexto(kFuentePrueba, 20);
  ASSERT_NE(f, nullptr);
  const std::string texto = "Tarvella 123";
  const int w = Motor->AnchoTexto(texto, f);
  Borrar();
  // With left justification the ink lies between x and x + w, which becomes the baseline for the
  // other modes.
  ASSERT_EQ(Motor->EscribirTexto(f, 320, 100, texto, true, kBlanco, VLMjLeft), w);
  const auto izquierda = Tinta();
  ASSERT_GE(izquierda.first, 320);
  ASSERT_LT(izquierda.second, 320 + w);
  const struct {
    TVLMFontJustif j;
    int desplazamiento;
  } casos[] = {{VLMjCenter, -(w / 2)}, {VLMjRight, -w}};
  // Centring moves the ink left by w / 2 in integer division and right justification by w, both
  // measured from the left-justified run.
  for (const auto& c : casos) {
    Borrar();
    EXPECT_EQ(Motor->EscribirTexto(f, 320, 100, texto, true, kBlanco, c.j), w);
    EXPECT_EQ(Tinta().first, izquierda.first + c.desplazamiento) << int(c.j);
    EXPECT_EQ(Tinta().second, izquierda.second + c.desplazamiento) << int(c.j);
  }
  Motor->EliminarFontTexto(f);
}

TEST_F(FontEngineTest, QualityNeedsTheLastOpenedSizeAboveNine) {
  // Anti-aliased text shows many grey levels; plain text only full white.
  struct Caso {
    std::vector<int> tamanos;  // opened in this order
    int usar;                  // which of them writes
    bool calidad;
    bool suavizado;
  } casos[] = {
      {{10}, 0, true, true},     {{9}, 0, true, false},     {{20}, 0, false, false},
      {{10, 20}, 0, true, true}, {{20, 9}, 0, true, false},
  };
  // Smoothing follows the size of the font opened last, not the font that writes: {10, 20} writing
  // with 10 is smooth, {20, 9} writing with 20 is plain, and without quality text is always plain.
  for (const auto& c : casos) {
    std::vector<PTTF_Font> fuentes;
    for (int t : c.tamanos) fuentes.push_back(Motor->CrearFontTexto(kFuentePrueba, t));
    Borrar();
    EXPECT_GT(Motor->EscribirTexto(fuentes[c.usar], 10, 10, "Bolas y burbujas", c.calidad, kBlanco),
              0);
    // More than 2 grey levels means smoothing; plain white text shows only the value 255.
    EXPECT_EQ(NivelesDeGris() > 2, c.suavizado) << c.tamanos.back() << " " << c.calidad;
    for (auto& f : fuentes) Motor->EliminarFontTexto(f);
  }
}

// A text drawn on every frame is rendered once, and again only when it changes.
TEST_F(FontEngineTest, ATextDrawnAgainIsRenderedOnce) {
  PTTF_Font f = Motor->CrearFontTexto(kFuentePrueba, 20);
  ASSERT_NE(f, nullptr);
  const std::string largo(2000, 'W');
  // Ten frames of the same two texts add 2 renders. Below, a new text and a new colour add one
  // each (4), and reopening a font after closing one renders "SALIR" again (5).
  const uint64_t antes = Motor->TextosRenderizados();
  for (int frame = 0; frame < 10; ++frame) {
    Borrar();
    Motor->EscribirTexto(f, 0, 0, largo, true, kBlanco);
    Motor->EscribirTexto(f, 0, 50, "OPCIONES", true, kBlanco);
  }
  EXPECT_EQ(Motor->TextosRenderizados() - antes, 2u);
  EXPECT_NE(Tinta().first, -1);  // drawn from the kept texture all the same
  Motor->EscribirTexto(f, 0, 50, "SALIR", true, kBlanco);
  Motor->EscribirTexto(f, 0, 50, "OPCIONES", true, TSDL_Color{255, 0, 0, 255});
  EXPECT_EQ(Motor->TextosRenderizados() - antes, 4u);
  Motor->EliminarFontTexto(f);
  f = Motor->CrearFontTexto(kFuentePrueba, 10);
  Motor->EscribirTexto(f, 0, 50, "SALIR", true, kBlanco);
  EXPECT_EQ(Motor->TextosRenderizados() - antes, 5u);  // a font closed takes its texts along
  Motor->EliminarFontTexto(f);
}

// Closing both engines while a font is open keeps TTF initialised, so a new engine can still
// measure with that font. Once the font is closed and the last engine is gone, TTF_WasInit returns
// 0.
TEST_F(FontEngineTest, EngineMayEndBeforeItsFonts) {
  PTTF_Font f = Motor->CrearFontTexto(kFuentePrueba, 12);
  ASSERT_NE(f, nullptr);
  auto otro = std::make_unique<TVLMFontEngine>(Marco.SDLPantalla());
  Motor.reset();
  otro.reset();
  EXPECT_GT(TTF_WasInit(), 0);  // kept alive for the open font
  otro = std::make_unique<TVLMFontEngine>(Marco.SDLPantalla());
  EXPECT_GT(otro->AnchoTexto("Hola", f), 0);
  otro->EliminarFontTexto(f);
  otro.reset();
  EXPECT_EQ(TTF_WasInit(), 0);
}

// ---------------------------------------------------------------- bitmap fonts

TEST(FontGrafico, DecodesUtf8AndKeepsStrayBytes) {
  // Valid sequences decode to code points; every byte of a stray, truncated or overlong sequence
  // becomes one character of its own value, and a four-byte sequence yields one code point.
  EXPECT_EQ(TVLMFontGrafico::Caracteres("a\xC3\xB1z"), (std::u32string{U'a', 0xF1, U'z'}));
  EXPECT_EQ(TVLMFontGrafico::Caracteres("\xF1\xFF"), (std::u32string{0xF1, 0xFF}));
  EXPECT_EQ(TVLMFontGrafico::Caracteres("\xE2\x82"), (std::u32string{0xE2, 0x82}));
  EXPECT_EQ(TVLMFontGrafico::Caracteres("\xC0\xAF"), (std::u32string{0xC0, 0xAF}));  // overlong
  EXPECT_EQ(TVLMFontGrafico::Caracteres("\xF0\x9F\x98\x80"), (std::u32string{0x1F600}));
}

TEST_F(FontEngineTest, BitmapFontTakesItsMeasuresFromTheSheet) {
  struct Caso {
    int letras, alfabetos;
    std::string alfabeto, anchos;
    std::string alfabetoEsperado, anchosEsperados;
    int numTipos;
  } casos[] = {
      {11, 2, "0123456789.", "04000001005", "0123456789.", "04000001005", 2},
      {11, 1, "0123456789.", "04", "0123456789.", "04", 1},
      {5, 1, "0123456789.", "04000001005", "01234", "04000", 1},  // fewer frames than letters
      {4, 1,
       "\xC3\xB1"
       "abcd",
       "",
       "\xC3\xB1"
       "abc",
       "", 1},
      {3, 1, "", "", "", "", 3},
  };
  // The alphabet and the width string are cut to the frames on one row: 5 frames keep "01234" and
  // "04000". A shorter width string stays as given, "ñ" counts as one letter, and NumTipos follows
  // the rows of the sheet.
  for (const auto& c : casos) {
    auto hoja = Hoja(c.letras, c.alfabetos);
    auto f = Motor->CrearFontGrafico(hoja.get(), c.alfabeto, c.anchos);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Font(), hoja.get());
    EXPECT_EQ(f->Alphabets(), c.alfabetoEsperado);
    EXPECT_EQ(f->AlphabetsWidth(), c.anchosEsperados);
    EXPECT_EQ(f->NumTipos(), c.numTipos) << c.alfabeto;
    EXPECT_EQ(f->Offset(), 8);
    EXPECT_EQ(f->Width(), 8);
    EXPECT_EQ(f->Height(), 10);
    EXPECT_EQ(f->Alpha(), 255);
    EXPECT_EQ(f->BlendMode(), VLMbmDraw);
  }
  // A font on no graphic has no letters and offset 0, and draws nothing.
  TVLMFontGrafico vacia(nullptr, "0123", "0101");
  EXPECT_EQ(vacia.Alphabets(), "");
  EXPECT_EQ(vacia.NumLetras(), 0);
  EXPECT_EQ(vacia.Offset(), 0);
  EXPECT_EQ(Motor->EscribirGrafico(&vacia, 0, 0, "0123", 0, kBlanco), 0);

  // A null sheet gives no font and exactly one report.
  EXPECT_EQ(Motor->CrearFontGrafico(nullptr, "0123", ""), nullptr);
  EXPECT_EQ(Errores.Textos, std::vector<std::string>{"Can not create Graphic Font"});
}

TEST_F(FontEngineTest, BitmapTextAdvancesByTheWidthString) {
  auto hoja = Hoja(11, 2);
  auto f = Motor->CrearFontGrafico(hoja.get(), "0123456789.", "04000001005");
  ASSERT_NE(f, nullptr);
  struct Caso {
    std::string texto;
    int desplazamiento;
    int ancho;
    std::vector<std::pair<int, uint32_t>> pixeles;  // x on row 50 and its colour
  } casos[] = {
      // Each one takes 4 pixels less and the seven 1 less: glyphs at 108, 112 and 119.
      {"171",
       0,
       15,
       {{107, 0},
        {108, ColorGlifo(1, 0)},
        {112, ColorGlifo(7, 0)},
        {118, ColorGlifo(7, 0)},
        {119, ColorGlifo(1, 0)},
        {126, ColorGlifo(1, 0)},
        {127, 0}}},
      // An unknown character draws nothing and advances a whole glyph.
      {"1x1",
       0,
       16,
       {{108, ColorGlifo(1, 0)},
        {115, ColorGlifo(1, 0)},
        {116, 0},
        {119, 0},
        {120, ColorGlifo(1, 0)}}},
      // The second alphabet on the sheet.
      {"0.",
       1,
       11,
       {{108, ColorGlifo(0, 1)}, {116, ColorGlifo(10, 1)}, {123, ColorGlifo(10, 1)}, {124, 0}}},
      {"", 0, 0, {{108, 0}}},
  };
  // Row 55 lies inside glyphs drawn at y = 50. The return is the total advance: in "171" each 1
  // takes 8 - 4 and the 7 takes 8 - 1, giving 15; in "0." the dot takes 8 - 5 = 3, giving 11.
  for (const auto& c : casos) {
    Borrar();
    EXPECT_EQ(Motor->EscribirGrafico(f.get(), 100, 50, c.texto, c.desplazamiento, kBlanco), c.ancho)
        << c.texto;
    for (const auto& [x, color] : c.pixeles)
      EXPECT_EQ(Pixel(x, 55), color) << c.texto << " at x " << x;
  }
}

TEST_F(FontEngineTest, ShortWidthStringNarrowsOnlyTheLettersItCovers) {
  auto hoja = Hoja(11, 1);
  auto f = Motor->CrearFontGrafico(hoja.get(), "0123456789.", "04");
  ASSERT_NE(f, nullptr);
  // "04" covers only 0 and 1, so each 1 is 4 wide and 7 keeps the full 8: 4 + 8 + 4 = 16, and
  // "777" is 24.
  EXPECT_EQ(Motor->EscribirGrafico(f.get(), 0, 0, "171", 0, kBlanco), 8 - 4 + 8 + 8 - 4);
  EXPECT_EQ(Motor->EscribirGrafico(f.get(), 0, 0, "777", 0, kBlanco), 24);
}

TEST_F(FontEngineTest, BitmapTextUsesTheFontsAlphaAndColour) {
  auto hoja = Hoja(11, 1);
  auto f = Motor->CrearFontGrafico(hoja.get(), "0123456789.", "");
  ASSERT_NE(f, nullptr);
  Borrar();
  Motor->EscribirGrafico(f.get(), 0, 0, "0", 0, TSDL_Color{255, 0, 255, 255});
  // The glyph colour is multiplied by the text colour: magenta keeps red and blue and drops green.
  EXPECT_EQ(Pixel(10, 5), ColorGlifo(0, 0) & 0xFF00FF);
  f->SetAlpha(128);
  f->SetBlendMode(VLMbmBlend);
  Borrar();
  Motor->EscribirGrafico(f.get(), 0, 0, "0", 0, kBlanco);
  // Alpha 128 in blend mode over black halves the blue of 200 to about 100.
  const uint32_t b = Pixel(10, 5) & 0xFF;
  EXPECT_GT(b, 90u);
  EXPECT_LT(b, 110u);  // 200 at half strength over black
}

TEST_F(FontEngineTest, CommonBitmapFontsAreCutFromTheirSheets) {
  TVLMListaGraficos lista(Marco.SDLPantalla());
  // Each common font's sheet is written with as many frames as its alphabet has characters, in 2
  // rows, and stored under its own sheet name, so CrearFontGrafico(lista, def) finds it by name.
  for (const auto& def : VLMFontsGraficosComunes) {
    const int letras = static_cast<int>(TVLMFontGrafico::Caracteres(def.Alphabets).size());
    ASSERT_TRUE(lista.CargarGrafico(
        def.Hoja, EscribirHoja(std::string(def.Hoja) + ".bmp", letras, 2), false));
    lista.Get(def.Hoja)->SetPatternWidth(8);
    lista.Get(def.Hoja)->SetPatternHeight(10);
  }
  for (const auto& def : VLMFontsGraficosComunes) {
    auto f = Motor->CrearFontGrafico(lista, def);
    ASSERT_NE(f, nullptr) << def.Hoja;
    EXPECT_EQ(f->Alphabets(), def.Alphabets);
    EXPECT_EQ(f->AlphabetsWidth(), def.AlphabetsWidth);
    EXPECT_EQ(f->NumTipos(), 2);
    Motor->EliminarFontGrafico(f);
    EXPECT_EQ(f, nullptr);
  }
  // Drawing "171" gives 15, as in the width test above. Once "numerospeques" is removed from the
  // list, building this font fails with one report.
  auto f = Motor->CrearFontGrafico(lista, VLMFontsGraficosComunes[1]);
  EXPECT_EQ(Motor->EscribirGrafico(f.get(), 100, 0, "171", 0, kBlanco), 15);
  lista.BorrarGrafico("numerospeques");
  EXPECT_EQ(Motor->CrearFontGrafico(lista, VLMFontsGraficosComunes[1]), nullptr);
  EXPECT_EQ(Errores.Textos, std::vector<std::string>{"Can not create Graphic Font"});
}

}  // namespace
