/*
 * Exercises TVLMGrafico, a sprite sheet loaded from an image file, against a software renderer
 * that draws into memory. It covers colour-key and alpha rules on load, splitting large images
 * into power-of-two texture tiles, frame cells with gaps, blend modes, scaling and rotation,
 * pixel-level collision, pixel edits, copies that share pixels, memory streams, saving, and
 * damaged input. Each test gets a fresh folder holding the two-frame sheet hoja.png and a 64 x 64
 * screen cleared to grey. It then checks drawn results by reading screen pixels back within a
 * small colour tolerance. Loading with the second argument true takes the transparent key from the
 * bottom-left pixel, and most tests cut the sheet into 4-pixel-wide frames before using it.
 */
#include "engine/grafico.h"

#include <gtest/gtest.h>

#include "tests/engine/graficos_util.h"
#include "engine/log.h"

using namespace gfx_test;

namespace {

// Pure channels keep the additive, multiply and blend results easy to predict; for example, grey
// 100 plus red gives (255, 100, 100).
const RGBA kRojo{255, 0, 0, 255}, kVerde{0, 255, 0, 255}, kMagenta{255, 0, 255, 255};
// Matches the colour SetUp clears the screen to, so a pixel that reads kGris means nothing was
// drawn there.
const RGBA kGris{100, 100, 100, 255};

// Two 4 x 4 frames side by side: frame 0 red with magenta (the key, taken from the
// bottom-left pixel) at (3, 0) and (0, 3); frame 1 green.
RGBA Hoja(int x, int y) {
  // (0, 3) is the bottom-left pixel that the loader samples for the key, and (3, 0) puts a second
  // key pixel in the top-right corner of frame 0 so tests can see it vanish, including after
  // rotation.
  if ((x == 3 && y == 0) || (x == 0 && y == 3)) return kMagenta;
  return x < 4 ? kRojo : kVerde;
}

class GraficoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal ASSERT here stops gtest before the test body runs if the PNG cannot be written.
    ASSERT_TRUE(GuardarPNG(dir / "hoja.png", 8, 4, Hoja));
    pantalla.Limpiar(100, 100, 100);
  }
  // A graphic of the sheet cut into its two frames.
  std::unique_ptr<TVLMGrafico> HojaCargada() {
    // Returned as unique_ptr so a test can destroy it early, as the copy test does to show that
    // shared pixels outlive their source.
    auto g = std::make_unique<TVLMGrafico>(pantalla.P());
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(g->CargarSurface(dir / "hoja.png", true));
    // A width of 4 over the 8-pixel sheet gives PatternCount 2: frame 0 red, frame 1 green.
    g->SetPatternWidth(4);
    return g;
  }
  Carpeta dir;
  Pantalla pantalla;
};

TEST_F(GraficoTest, NuevoGraficoTieneLosValoresPorDefecto) {
  TVLMGrafico g(pantalla.P());
  EXPECT_EQ(g.Surface(), nullptr);
  EXPECT_TRUE(g.Transparent());
  EXPECT_EQ(g.Alpha(), 255);
  EXPECT_EQ(g.BlendMode(), VLMbmDraw);
  // An empty graphic still reports one pattern, but width 0.
  EXPECT_EQ(g.PatternCount(), 1u);
  EXPECT_EQ(g.Width(), 0u);
  // 0xFFFFFFFF is the value GetPixel gives when there is no pixel to read: no surface here, and
  // later coordinates outside the image or a frame beyond the sheet.
  EXPECT_EQ(g.GetPixel(0, 0, -1), 0xFFFFFFFFu);
  EXPECT_FALSE(g.Collision(0, 0, 0, 0));
  g.Draw(0, 0, 0);  // nothing to draw, nothing happens
  EXPECT_TRUE(Cerca(pantalla.Pixel(0, 0), kGris));
}

TEST_F(GraficoTest, PngOpacoTomaLaTransparenciaDelPixelInferiorIzquierdo) {
  auto g = HojaCargada();
  // Every pixel of the saved PNG has alpha 255, so no per-pixel alpha is kept and the graphic
  // works with a colour key.
  EXPECT_FALSE(g->AlphaPorPixel());
  EXPECT_TRUE(g->Transparent());
  EXPECT_EQ(g->TransparentColor(), RGB888(255, 0, 255));
  // Frame -1 addresses the whole sheet, and opaque surfaces give raw RGB888 values, here red as
  // 0xFF0000.
  EXPECT_EQ(g->GetPixel(1, 1, -1), RGB888(255, 0, 0));
  EXPECT_EQ(g->NombreFicheroGrafico(), dir / "hoja.png");
  // 8 pixels of sheet divided by a pattern width of 4.
  EXPECT_EQ(g->PatternCount(), 2u);
  EXPECT_EQ(g->Width(), 4u);
  EXPECT_EQ(g->Height(), 4u);
}

TEST_F(GraficoTest, AlphaSoloCeroO255SeCargaComoImagenOpacaConClave) {
  // Transparent pixels (alpha 0) hold blue; the bottom-left pixel is opaque yellow.
  ASSERT_TRUE(GuardarPNG(dir / "a.png", 4, 4, [](int x, int y) -> RGBA {
    if (x == 0 && y == 3) return {255, 255, 0, 255};
    return x == 3 ? RGBA{0, 0, 255, 0} : RGBA{255, 0, 0, 255};
  }));
  TVLMGrafico g(pantalla.P());
  ASSERT_TRUE(g.CargarSurface(dir / "a.png", true));
  // Alpha here is only 0 or 255, so the test expects the alpha channel to be dropped and the key
  // to fall back to the bottom-left yellow.
  EXPECT_FALSE(g.AlphaPorPixel());
  EXPECT_EQ(g.TransparentColor(), RGB888(255, 255, 0));
  // The fully clear column is not transparent: its blue shows.
  g.Draw(10, 10, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(13, 11), {0, 0, 255, 255}));
  EXPECT_TRUE(Cerca(pantalla.Pixel(10, 13), kGris));
  // Dropping the alpha makes the clear column solid for collision as well, while the keyed yellow
  // pixel at (0, 3) does not collide.
  EXPECT_TRUE(g.Collision(3, 1, 0, 0));
  EXPECT_FALSE(g.Collision(0, 3, 0, 0));
}

TEST_F(GraficoTest, AlphaParcialConservaElCanalEIgnoraTransparent) {
  ASSERT_TRUE(GuardarPNG(dir / "a.png", 4, 4, [](int x, int y) -> RGBA {
    // Column 0 is fully clear, column 1 holds the partial value 128 and the rest are opaque, and
    // that one partial value is enough for the test to expect the alpha channel kept.
    if (x == 0) return {255, 0, 0, 0};
    return {255, 0, 0, static_cast<uint8_t>(x == 1 ? 128 : 255)};
  }));
  TVLMGrafico g(pantalla.P());
  ASSERT_TRUE(g.CargarSurface(dir / "a.png", true));
  EXPECT_TRUE(g.AlphaPorPixel());
  // With per-pixel alpha the colour key is off, even though loading asked for one.
  EXPECT_FALSE(g.Transparent());
  EXPECT_EQ(SDL_ISPIXELFORMAT_ALPHA(g.Surface()->format->format), SDL_TRUE);
  // Bounding box collision: the fully clear column still collides.
  EXPECT_TRUE(g.Collision(0, 0, 0, 0));
  EXPECT_TRUE(g.Collision(3, 3, 0, 0));
  // x 4 and x -1 fall outside the 4 x 4 box.
  EXPECT_FALSE(g.Collision(4, 0, 0, 0));
  EXPECT_FALSE(g.Collision(-1, 0, 0, 0));
  g.Draw(10, 10, 0);
  // Alpha 0 leaves the grey untouched.
  EXPECT_TRUE(Cerca(pantalla.Pixel(10, 10), kGris));
  // Half-transparent red over grey: the colour is blended once, not darkened beforehand.
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 10), {178, 50, 50, 255}));
  EXPECT_TRUE(Cerca(pantalla.Pixel(12, 10), kRojo));
}

TEST_F(GraficoTest, RejillaDeTilesPotenciaDeDos) {
  // A 100 x 50 image fits one tile, whose texture is rounded up to the next powers of two, 128 x
  // 64.
  ASSERT_TRUE(GuardarPNG(dir / "a.png", 100, 50, [](int, int) { return kRojo; }));
  TVLMGrafico g(pantalla.P());
  ASSERT_TRUE(g.CargarSurface(dir / "a.png", true));
  EXPECT_EQ(g.TexturasHor(), 1);
  EXPECT_EQ(g.TexturasVer(), 1);
  int w = 0, h = 0;
  ASSERT_NE(g.Textura(0, 0), nullptr);
  SDL_QueryTexture(g.Textura(0, 0), nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 128);
  EXPECT_EQ(h, 64);
}

TEST_F(GraficoTest, ImagenMasAnchaQueElLimiteSeCortaEnDosColumnas) {
  // Setting the limits by hand makes the software renderer act like one with a 16384-texel cap,
  // which it does not report itself.
  pantalla.P()->max_texture_width = 16384;
  pantalla.P()->max_texture_height = 16384;
  // 20000 = 16384 + 3616, so the first tile takes the cap and the remainder becomes a second
  // column rounded up to 4096, while height 10 rounds up to 16.
  ASSERT_TRUE(GuardarPNG(dir / "a.png", 20000, 10, [](int x, int) {
    return x < 16384 ? kRojo : kVerde;
  }));
  TVLMGrafico g(pantalla.P());
  // Loaded without a key, so every pixel is drawn as it is.
  ASSERT_TRUE(g.CargarSurface(dir / "a.png", false));
  EXPECT_EQ(g.TexturasHor(), 2);
  EXPECT_EQ(g.TexturasVer(), 1);
  int w0 = 0, w1 = 0, h = 0;
  SDL_QueryTexture(g.Textura(0, 0), nullptr, nullptr, &w0, &h);
  SDL_QueryTexture(g.Textura(1, 0), nullptr, nullptr, &w1, &h);
  EXPECT_EQ(w0, 16384);
  EXPECT_EQ(w1, 4096);
  EXPECT_EQ(h, 16);
  // A frame straddling the two tiles draws both parts side by side.
  g.SetPatternWidth(20);
  // No gap between frames, so frame n starts at x = 20 n.
  g.SetSkipWidth(0);
  // Frame 819 starts at x 16380: 4 red pixels then 16 green.
  g.Draw(0, 0, 819);
  // Screen pixels 0 to 3 come from tile 0 and 4 to 19 from tile 1, and x 20 lies past the 20-wide
  // frame.
  EXPECT_TRUE(Cerca(pantalla.Pixel(3, 0), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(4, 0), kVerde));
  EXPECT_TRUE(Cerca(pantalla.Pixel(19, 9), kVerde));
  EXPECT_TRUE(Cerca(pantalla.Pixel(20, 0), kGris));
}

TEST_F(GraficoTest, SinLimiteDeTexturaUsaElTamanoDeTileElegido) {
  ASSERT_EQ(pantalla.P()->max_texture_width, 0u);  // the software renderer states none
  TVLMGrafico g(pantalla.P());
  // With no stated limit, the tile size falls back to VLMTamanoTileSinLimite in both directions.
  EXPECT_EQ(g.TileMaxWidth(), VLMTamanoTileSinLimite);
  EXPECT_EQ(g.TileMaxHeight(), VLMTamanoTileSinLimite);
}

TEST_F(GraficoTest, CeldasConSeparacion) {
  // 99 x 20 sheet of 32 x 9 frames with a one-pixel gap: three per row.
  ASSERT_TRUE(GuardarPNG(dir / "a.png", 99, 20, [](int x, int y) -> RGBA {
    // Frame index from the 33 x 10 cell stride; the red channel holds ten times it, so a pixel
    // read back names its frame.
    const int f = (x / 33) + 3 * (y / 10);
    return {static_cast<uint8_t>(10 * f), 0, 0, 255};
  }));
  TVLMGrafico g(pantalla.P());
  ASSERT_TRUE(g.CargarSurface(dir / "a.png", false));
  g.SetPatternWidth(32);
  g.SetSkipWidth(1);
  g.SetPatternHeight(9);
  g.SetSkipHeight(1);
  // A stride of 33 across 99 pixels gives 3 columns and a stride of 10 down 20 pixels gives 2
  // rows, so there are 6 frames, numbered along each row first.
  EXPECT_EQ(g.PatternCount(), 6u);
  int32_t x, y;
  // Frame 3 opens the second row at (0, 10); frame 2 is the third column, at 2 x 33 = 66.
  g.OrigenFrame(3, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 10);
  g.OrigenFrame(2, x, y);
  EXPECT_EQ(x, 66);
  EXPECT_EQ(y, 0);
  // Frame-relative reads add the frame origin: frame 5 sits at (66, 10), so (5, 5) is sheet (71,
  // 15), whose red value is 10 x 5 = 50.
  EXPECT_EQ(g.GetPixel(0, 0, 3), RGB888(30, 0, 0));
  EXPECT_EQ(g.GetPixel(5, 5, 5), RGB888(50, 0, 0));
  EXPECT_EQ(g.GetPixel(0, 0, 6), 0xFFFFFFFFu);  // frame beyond the sheet
}

TEST_F(GraficoTest, NormalizacionDelAngulo) {
  TVLMGrafico g(pantalla.P());
  // Angles are reduced to [0, 360): 725 gives 5 and -30 gives 330, while 2000 and -2000 are
  // expected to give 0 rather than their remainders 200 and 160.
  const std::pair<double, double> casos[] = {{725, 5},  {-30, 330}, {2000, 0}, {-2000, 0},
                                             {360, 0},  {359, 359}, {0, 0},    {-360, 0}};
  for (auto [dado, esperado] : casos) {
    g.SetAngle(dado);
    EXPECT_DOUBLE_EQ(g.Angle(), esperado) << dado;
  }
  g.SetAngle(std::nan(""));
  // NaN also ends up as 0.
  EXPECT_EQ(g.Angle(), 0);
}

TEST_F(GraficoTest, DibujaCadaModoDeMezcla) {
  auto g = HojaCargada();
  const TSDL_Color blanco{};
  // VLMbmDraw: the key is transparent, the rest is copied.
  g->DrawEx(0, 0, 0, 4, 4, 255, VLMbmDraw, blanco, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(1, 1), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(3, 0), kGris));
  EXPECT_TRUE(Cerca(pantalla.Pixel(0, 3), kGris));
  // Frame 1.
  g->DrawEx(5, 0, 1, 4, 4, 255, VLMbmDraw, blanco, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(6, 1), kVerde));
  // VLMbmBlend at alpha 128: half red, half grey.
  g->DrawEx(10, 0, 0, 4, 4, 128, VLMbmBlend, blanco, 0);
  // Worked example: red 100 + (255 - 100) x 128/255 ≈ 178, and green and blue 100 x 127/255 ≈ 50;
  // Cerca absorbs the rounding.
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 1), {178, 50, 50, 255}));
  EXPECT_TRUE(Cerca(pantalla.Pixel(13, 0), kGris));
  // VLMbmAdd: grey plus red.
  g->DrawEx(15, 0, 0, 4, 4, 255, VLMbmAdd, blanco, 0);
  // Additive saturates: 100 + 255 clamps to 255 and 100 + 0 stays 100, and the key pixel at x 18
  // stays grey in this mode too.
  EXPECT_TRUE(Cerca(pantalla.Pixel(16, 1), {255, 100, 100, 255}));
  EXPECT_TRUE(Cerca(pantalla.Pixel(18, 0), kGris));
  // VLMbmSub is a colour multiply: grey times red.
  g->DrawEx(20, 0, 0, 4, 4, 255, VLMbmSub, blanco, 0);
  // Each channel is multiplied as a fraction: 100 x 255/255 = 100 and 100 x 0 = 0.
  EXPECT_TRUE(Cerca(pantalla.Pixel(21, 1), {100, 0, 0, 255}));
  // Colour modulation.
  g->DrawEx(25, 0, 0, 4, 4, 255, VLMbmBlend, TSDL_Color{128, 255, 255, 255}, 0);
  // Red 255 scaled by 128/255 gives 128, and the green and blue factors of 255 leave the zero
  // channels at 0.
  EXPECT_TRUE(Cerca(pantalla.Pixel(26, 1), {128, 0, 0, 255}));
}

TEST_F(GraficoTest, DrawUsaLosCamposDelGraficoYEscala) {
  auto g = HojaCargada();
  // Only the width field changes; the test expects Draw to take size, alpha, mode and angle from
  // the graphic's own fields.
  g->SetWidth(8);  // twice PatternWidth: stretched to twice the width
  g->Draw(10, 10, 0);
  // Source columns 0 to 2 map to x 10 to 15, two screen pixels each.
  for (int x = 10; x < 16; ++x) EXPECT_TRUE(Cerca(pantalla.Pixel(x, 10), kRojo)) << x;
  EXPECT_TRUE(Cerca(pantalla.Pixel(16, 10), kGris));  // source (3, 0), doubled
  EXPECT_TRUE(Cerca(pantalla.Pixel(17, 10), kGris));
  EXPECT_TRUE(Cerca(pantalla.Pixel(18, 10), kGris));  // beyond the frame
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 13), kGris));  // source (0, 3)
  EXPECT_TRUE(Cerca(pantalla.Pixel(12, 13), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(15, 14), kGris));  // height unchanged
  // Scaled up in both directions.
  g->DrawEx(30, 30, 0, 8, 8, 255, VLMbmDraw, TSDL_Color{}, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(31, 31), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(36, 31), kGris));
  EXPECT_TRUE(Cerca(pantalla.Pixel(37, 37), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(30, 37), kGris));
}

TEST_F(GraficoTest, RotacionDe90GradosSobreElCentroDelFrame) {
  auto g = HojaCargada();
  g->SetAngle(90);
  g->Draw(10, 10, 0);
  // Turned clockwise about (2, 2): source (3, 0) lands on (3, 3), source (0, 3) on (0, 0),
  // source (0, 0) on (3, 0).
  EXPECT_TRUE(Cerca(pantalla.Pixel(13, 13), kGris));
  EXPECT_TRUE(Cerca(pantalla.Pixel(10, 10), kGris));
  EXPECT_TRUE(Cerca(pantalla.Pixel(13, 10), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(10, 13), kRojo));
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 11), kRojo));
}

TEST_F(GraficoTest, FrameFueraDeRangoNoDibujaNada) {
  auto g = HojaCargada();
  // Screen snapshot, compared after every call below to show that none of them drew anything.
  const auto antes = pantalla.Copia();
  // -1 and anything from 2 up lie outside the two frames, and the test expects the INT32 extremes
  // to behave the same way.
  for (int32_t f : {-1, 2, 3, 1000, INT32_MAX, INT32_MIN}) {
    g->Draw(0, 0, f);
    g->DrawEx(0, 0, f, 64, 64, 255, VLMbmAdd, TSDL_Color{}, 45);
    EXPECT_FALSE(g->Collision(1, 1, f, 0)) << f;
    // Collision with an invalid frame is false whether or not the point is rotated.
    EXPECT_FALSE(g->Collision(1, 1, f, 30)) << f;
  }
  g->PutPixel(0, 0, 2, 0, true);  // ignored
  EXPECT_EQ(pantalla.Copia(), antes);
  // Unlike Draw, GetPixel treats frame -1 as whole-sheet coordinates, so frame 2 is used here to
  // get the no-pixel value.
  EXPECT_EQ(g->GetPixel(0, 0, 2), 0xFFFFFFFFu);
}

TEST_F(GraficoTest, AddYLuegoDrawDejaLaTexturaEnModoAditivo) {
  auto g = HojaCargada();
  SDL_BlendMode m;
  g->DrawEx(0, 0, 0, 4, 4, 255, VLMbmAdd, TSDL_Color{}, 0);
  g->DrawEx(0, 0, 0, 4, 4, 255, VLMbmDraw, TSDL_Color{}, 0);
  // Pins the texture's SDL blend mode: after a VLMbmAdd draw, a following VLMbmDraw leaves it
  // additive.
  SDL_GetTextureBlendMode(g->Textura(0, 0), &m);
  EXPECT_EQ(m, SDL_BLENDMODE_ADD);
}

TEST_F(GraficoTest, ElEstadoDeCadaTileSoloSeAplicaCuandoCambia) {
  auto g = HojaCargada();
  // Tile (0, 0) holds the whole 8 x 4 sheet, so both frames draw from this texture.
  SDL_Texture* t = g->Textura(0, 0);
  g->DrawEx(0, 0, 0, 4, 4, 128, VLMbmBlend, TSDL_Color{10, 20, 30, 255}, 0);
  Uint8 a, r, gg, b;
  SDL_GetTextureAlphaMod(t, &a);
  SDL_GetTextureColorMod(t, &r, &gg, &b);
  EXPECT_EQ(a, 128);
  EXPECT_EQ(r, 10);
  // Changed behind the graphic's back: the same draw again calls SDL for nothing, so
  // the outside values stay; a different value is applied.
  SDL_SetTextureAlphaMod(t, 7);
  SDL_SetTextureColorMod(t, 1, 2, 3);
  // Same alpha and RGB as the first draw; only the colour's own alpha differs (0 against 255), and
  // the test expects that not to count as a change.
  g->DrawEx(0, 0, 0, 4, 4, 128, VLMbmBlend, TSDL_Color{10, 20, 30, 0}, 0);
  SDL_GetTextureAlphaMod(t, &a);
  SDL_GetTextureColorMod(t, &r, &gg, &b);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(r, 1);
  // A one-step change in alpha and in red is enough for both to be pushed to SDL, and green 20
  // comes from the same call.
  g->DrawEx(0, 0, 0, 4, 4, 129, VLMbmBlend, TSDL_Color{11, 20, 30, 255}, 0);
  SDL_GetTextureAlphaMod(t, &a);
  SDL_GetTextureColorMod(t, &r, &gg, &b);
  EXPECT_EQ(a, 129);
  EXPECT_EQ(r, 11);
  EXPECT_EQ(gg, 20);
}

TEST_F(GraficoTest, Colisiones) {
  auto g = HojaCargada();
  // Collision(x, y, frame, angle) tests the sheet pixel under the frame-relative point; (1, 1) of
  // frame 0 is red.
  EXPECT_TRUE(g->Collision(1, 1, 0, 0));
  EXPECT_FALSE(g->Collision(3, 0, 0, 0));  // key colour
  // Negative coordinates do not collide.
  EXPECT_FALSE(g->Collision(-1, 0, 0, 0));
  EXPECT_TRUE(g->Collision(1, 1, 1, 0));
  // Not clipped to the frame: beyond frame 0 lies frame 1's cell.
  EXPECT_TRUE(g->Collision(5, 1, 0, 0));
  EXPECT_FALSE(g->Collision(5, 1, 1, 0));  // beyond the image
  // y 4 is below the 4-row sheet.
  EXPECT_FALSE(g->Collision(0, 4, 0, 0));
}

TEST_F(GraficoTest, ColisionGiradaDevuelveElPuntoAlFrame) {
  // 32 x 16 frame: only pixel (16, 8) solid.
  ASSERT_TRUE(GuardarPNG(dir / "a.png", 32, 16, [](int x, int y) {
    return x == 16 && y == 8 ? kRojo : kMagenta;
  }));
  TVLMGrafico g(pantalla.P());
  ASSERT_TRUE(g.CargarSurface(dir / "a.png", true));
  // With no frame width set, the frame is the whole 32 x 16 image, and its centre (16, 8) stays in
  // place under the turn.
  EXPECT_TRUE(g.Collision(16, 8, 0, 90));
  EXPECT_FALSE(g.Collision(15, 8, 0, 90));
  // Turned 90 degrees about (16, 8): the solid pixel (17, 8) of the frame shows at (16, 9).
  g.PutPixel(17, 8, 0, RGB888(255, 0, 0), false);
  EXPECT_TRUE(g.Collision(16, 9, 0, 90));
  EXPECT_FALSE(g.Collision(17, 8, 0, 90));
}

TEST_F(GraficoTest, PixelesCrudos) {
  auto g = HojaCargada();
  // Sheet coordinates (frame -1) are checked against the 8 x 4 image on each side.
  EXPECT_EQ(g->GetPixel(-1, 0, -1), 0xFFFFFFFFu);
  EXPECT_EQ(g->GetPixel(8, 0, -1), 0xFFFFFFFFu);
  EXPECT_EQ(g->GetPixel(0, 4, -1), 0xFFFFFFFFu);
  // Huge coordinates with frame 1 are expected to give the no-pixel value, not to wrap onto a real
  // pixel when the frame origin is added.
  EXPECT_EQ(g->GetPixel(INT32_MAX, INT32_MAX, 1), 0xFFFFFFFFu);
  // (1, 1) of frame 1 is sheet pixel (5, 1).
  EXPECT_EQ(g->GetPixel(1, 1, 1), RGB888(0, 255, 0));
  g->PutPixel(1, 1, 1, RGB888(1, 2, 3), false);
  // The edit made through frame 1 is read back at its sheet position, x 4 + 1 = 5.
  EXPECT_EQ(g->GetPixel(5, 1, -1), RGB888(1, 2, 3));
  g->PutPixel(100, 100, -1, 0, false);  // outside: nothing
}

TEST_F(GraficoTest, PutPixelEnTexturaSeVeAlDibujar) {
  auto g = HojaCargada();
  // With true, the texture is updated at once along with the surface.
  g->PutPixel(1, 1, 0, RGB888(0, 0, 255), true);
  g->PutPixel(2, 2, 0, RGB888(255, 0, 255), true);  // the key: becomes transparent
  g->Draw(0, 0, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(1, 1), {0, 0, 255, 255}));
  EXPECT_TRUE(Cerca(pantalla.Pixel(2, 2), kGris));
  EXPECT_TRUE(Cerca(pantalla.Pixel(1, 2), kRojo));
  // Without EnTextura only the surface changes until ActualizarTextura.
  g->PutPixel(1, 2, 0, RGB888(0, 0, 255), false);
  g->Draw(10, 0, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 2), kRojo));
  // 0..7 and 0..3 span the whole 8 x 4 sheet, so the pending change at (1, 2) now reaches the
  // texture.
  g->ActualizarTextura(0, 7, 0, 3);
  g->Draw(20, 0, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(21, 2), {0, 0, 255, 255}));
  g->ActualizarTextura(-100, 100, -100, 100);  // clipped to the image
  g->ActualizarTextura(5, 1, 0, 3);            // empty: nothing
}

TEST_F(GraficoTest, ReemplazarYPasarAUnColor) {
  auto g = HojaCargada();
  // Every green pixel becomes blue, in the surface and in what is drawn.
  g->ReemplazarUnColor(RGB888(0, 255, 0), RGB888(0, 0, 255));
  EXPECT_EQ(g->GetPixel(1, 1, 1), RGB888(0, 0, 255));
  g->Draw(0, 0, 1);
  EXPECT_TRUE(Cerca(pantalla.Pixel(1, 1), {0, 0, 255, 255}));
  // Paints every non-key pixel white.
  g->PasarAUnColor(RGB888(255, 255, 255));
  EXPECT_EQ(g->GetPixel(1, 1, 0), RGB888(255, 255, 255));
  EXPECT_EQ(g->GetPixel(3, 0, 0), RGB888(255, 0, 255));  // the key stays
  g->Draw(10, 0, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(11, 1), {255, 255, 255, 255}));
  EXPECT_TRUE(Cerca(pantalla.Pixel(13, 0), kGris));
}

TEST_F(GraficoTest, SkipWidthTomaDeNuevoLaClave) {
  // Bottom row yellow, second row from the bottom starts with magenta.
  ASSERT_TRUE(GuardarPNG(dir / "a.png", 9, 5, [](int x, int y) -> RGBA {
    if (y == 4) return {255, 255, 0, 255};
    if (y == 3 && x == 0) return kMagenta;
    return kRojo;
  }));
  TVLMGrafico g(pantalla.P());
  ASSERT_TRUE(g.CargarSurface(dir / "a.png", true));
  // Loading samples the bottom-left pixel (0, 4), which is yellow.
  EXPECT_EQ(g.TransparentColor(), RGB888(255, 255, 0));
  g.SetSkipWidth(1);
  // Setting a skip width takes the key again, now from (0, 3), one row above the bottom.
  EXPECT_EQ(g.TransparentColor(), RGB888(255, 0, 255));
  EXPECT_TRUE(g.Transparent());
  g.SetSkipWidth(1);  // same value: nothing taken again
  EXPECT_EQ(g.TransparentColor(), RGB888(255, 0, 255));
  // An explicit key overrides the sampled one: red becomes see-through for collision and the
  // magenta pixel becomes solid.
  g.SetTransparentColor(RGB888(255, 0, 0));
  EXPECT_FALSE(g.Collision(1, 1, 0, 0));
  EXPECT_TRUE(g.Collision(0, 3, 0, 0));
}

TEST_F(GraficoTest, SinTransparenciaColisionaPorCaja) {
  TVLMGrafico g(pantalla.P());
  // Second argument false: no key is taken.
  ASSERT_TRUE(g.CargarSurface(dir / "hoja.png", false));
  EXPECT_FALSE(g.Transparent());
  g.SetPatternWidth(4);
  EXPECT_TRUE(g.Collision(3, 0, 0, 0));  // key colour, but no key
  // Without a key, collision is a plain box test of the 4-pixel frame, so x 4 misses, unlike the
  // keyed sheet, where (5, 1) reads frame 1's cell.
  EXPECT_FALSE(g.Collision(4, 0, 0, 0));
  g.Draw(0, 0, 0);
  // Magenta is drawn as an ordinary colour.
  EXPECT_TRUE(Cerca(pantalla.Pixel(3, 0), kMagenta));
}

TEST_F(GraficoTest, CopiaCompartePixelesYSobreviveAlOrigen) {
  auto origen = HojaCargada();
  // Non-default settings, so the test can check that the copy carries them over.
  origen->SetAlpha(100);
  origen->SetBlendMode(VLMbmAdd);
  origen->SetAngle(30);
  TVLMGrafico copia(pantalla.P());
  // Copying from a null source fails.
  EXPECT_FALSE(copia.CopiarGrafico(nullptr));
  ASSERT_TRUE(copia.CopiarGrafico(origen.get()));
  EXPECT_EQ(copia.PatternWidth(), 4u);
  EXPECT_EQ(copia.PatternCount(), 2u);
  EXPECT_EQ(copia.Alpha(), 100);
  EXPECT_EQ(copia.BlendMode(), VLMbmAdd);
  EXPECT_EQ(copia.Angle(), 30);
  EXPECT_TRUE(copia.Transparent());
  EXPECT_EQ(copia.TransparentColor(), origen->TransparentColor());
  // The copy points at the same pixel buffer, so an edit through either graphic is seen by both.
  EXPECT_EQ(copia.Surface()->pixels, origen->Surface()->pixels);
  origen->PutPixel(1, 1, 0, RGB888(9, 9, 9), false);
  EXPECT_EQ(copia.GetPixel(1, 1, 0), RGB888(9, 9, 9));
  // The source goes first: the copy still reads and draws its pixels.
  origen.reset();
  EXPECT_EQ(copia.GetPixel(1, 1, 1), RGB888(0, 255, 0));
  copia.DrawEx(0, 0, 1, 4, 4, 255, VLMbmBlend, TSDL_Color{}, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(1, 1), kVerde));
  // Reloading the copy's source pixels elsewhere does not matter either.
  TVLMGrafico vacio(pantalla.P());
  TVLMGrafico otra(pantalla.P());
  // Copying a graphic with no surface succeeds and leaves the copy empty.
  EXPECT_TRUE(otra.CopiarGrafico(&vacio));
  EXPECT_EQ(otra.Surface(), nullptr);
}

TEST_F(GraficoTest, CopiaDeUnOrigenRecargado) {
  auto origen = HojaCargada();
  TVLMGrafico copia(pantalla.P());
  ASSERT_TRUE(copia.CopiarGrafico(origen.get()));
  ASSERT_TRUE(GuardarPNG(dir / "b.png", 2, 2, [](int, int) { return kVerde; }));
  // Loading replaces the source's pixels, while the copy keeps reading the old red sheet.
  ASSERT_TRUE(origen->CargarSurface(dir / "b.png", true));
  EXPECT_EQ(copia.GetPixel(1, 1, 0), RGB888(255, 0, 0));
}

TEST_F(GraficoTest, StreamDeMemoriaIdaYVuelta) {
  auto g = HojaCargada();
  // A BMP image held in memory, starting with the 'BM' signature and longer than its 54-byte file
  // and info headers.
  const auto& s = g->AsMemoryStream();
  ASSERT_GT(s.size(), 54u);
  EXPECT_EQ(s[0], 'B');
  EXPECT_EQ(s[1], 'M');
  EXPECT_EQ(&g->AsMemoryStream(), &s);  // cached
  // A separate buffer, so otro does not depend on the stream g keeps cached.
  const TVLMGrafico::TMemoryStream copia = s;
  TVLMGrafico otro(pantalla.P());
  otro.SetAsMemoryStream(&copia);
  ASSERT_NE(otro.Surface(), nullptr);
  EXPECT_EQ(otro.Surface()->w, 8);
  EXPECT_EQ(otro.GetPixel(1, 1, -1), RGB888(255, 0, 0));
  // The key pixel keeps its raw magenta value, and the test expects the graphic to be keyed again
  // after loading from the stream.
  EXPECT_EQ(otro.GetPixel(3, 0, -1), RGB888(255, 0, 255));
  EXPECT_TRUE(otro.Transparent());
  // Nothing readable: unchanged.
  otro.SetAsMemoryStream(nullptr);
  const TVLMGrafico::TMemoryStream basura{'B', 'M', 1, 2, 3};
  // A valid signature with no image behind it: the load fails and the 8-wide sheet stays.
  otro.SetAsMemoryStream(&basura);
  EXPECT_EQ(otro.Surface()->w, 8);
  // An empty graphic gives an empty stream.
  TVLMGrafico vacio(pantalla.P());
  EXPECT_TRUE(vacio.AsMemoryStream().empty());
}

TEST_F(GraficoTest, GuardarBMPyPNG) {
  auto g = HojaCargada();
  EXPECT_TRUE(g->SaveToFileBMP(dir / "s.bmp"));
  EXPECT_TRUE(g->SaveToFilePNG(dir / "s.png"));
  TVLMGrafico h(pantalla.P());
  // Reading back what was saved: (4, 0) is the first pixel of green frame 1, in both formats.
  ASSERT_TRUE(h.CargarSurface(dir / "s.png", true));
  EXPECT_EQ(h.GetPixel(4, 0, -1), RGB888(0, 255, 0));
  ASSERT_TRUE(h.CargarSurface(dir / "s.bmp", true));
  EXPECT_EQ(h.GetPixel(4, 0, -1), RGB888(0, 255, 0));
  TVLMGrafico vacio(pantalla.P());
  // An empty graphic has nothing to save, and a folder that does not exist also makes saving fail.
  EXPECT_FALSE(vacio.SaveToFilePNG(dir / "n.png"));
  EXPECT_FALSE(g->SaveToFilePNG(dir / "no/existe/n.png"));
}

TEST_F(GraficoTest, LiberarRecursosConservaLaRejilla) {
  auto g = HojaCargada();
  // Frees only the textures: the tile grid counts stay while each tile slot becomes null.
  g->LiberarRecursos(false, true, false);
  EXPECT_EQ(g->TexturasHor(), 1);
  EXPECT_EQ(g->Textura(0, 0), nullptr);
  g->Draw(0, 0, 0);  // no texture: nothing drawn
  EXPECT_TRUE(Cerca(pantalla.Pixel(1, 1), kGris));
  EXPECT_TRUE(g->Collision(1, 1, 0, 0));  // the surface is still there
  // With the surface freed as well, collision has nothing to read.
  g->LiberarRecursos(true, true, true);
  EXPECT_EQ(g->Surface(), nullptr);
  EXPECT_FALSE(g->Collision(1, 1, 0, 0));
}

TEST_F(GraficoTest, ImagenesDanadasNoCarganYNadaFalla) {
  ASSERT_TRUE(GuardarPNG(dir / "bien.png", 16, 16, [](int, int) { return kRojo; }));
  ASSERT_TRUE(GuardarBMP(dir / "bien.bmp", 16, 16, [](int, int) { return kRojo; }));
  const std::string png = Leer(dir / "bien.png"), bmp = Leer(dir / "bien.bmp");
  // A PNG cut in half, then the PNG signature alone, a BMP cut inside its info header, an empty
  // file, and 1000 copies of one byte.
  Escribir(dir / "corto.png", png.substr(0, png.size() / 2));
  Escribir(dir / "cabecera.png", png.substr(0, 8));
  Escribir(dir / "corto.bmp", bmp.substr(0, 60));
  Escribir(dir / "vacio.png", "");
  Escribir(dir / "basura.png", std::string(1000, '\x7f'));
  // A BMP header that declares a zero-sized image.
  std::string cero = bmp.substr(0, 54);
  // Bytes 18 to 21 hold the little-endian image width in the BMP info header, which follows the
  // 14-byte file header.
  cero[18] = cero[19] = cero[20] = cero[21] = 0;
  Escribir(dir / "cero.bmp", cero);
  TVLMGrafico g(pantalla.P());
  for (const char* f : {"corto.png", "cabecera.png", "corto.bmp", "vacio.png", "basura.png",
                        "cero.bmp", "no_existe.png"}) {
    // The same graphic is reused, so a failed load is expected to leave no surface behind from an
    // earlier file.
    const bool cargado = g.CargarSurface(dir / f, true);
    if (cargado) {
      // A decoder may keep what it read of a cut file; it must still be a sound image.
      ASSERT_NE(g.Surface(), nullptr) << f;
      EXPECT_GT(g.Surface()->w, 0) << f;
    } else {
      EXPECT_EQ(g.Surface(), nullptr) << f;
    }
    // Draw and a rotated collision run on whatever state the load left.
    g.Draw(0, 0, 0);
    g.Collision(1, 1, 0, 45);
  }
  // These three are expected to fail outright, whatever a decoder keeps of partial data.
  EXPECT_FALSE(g.CargarSurface(dir / "vacio.png", true));
  EXPECT_FALSE(g.CargarSurface(dir / "cero.bmp", true));
  EXPECT_FALSE(g.CargarSurface(dir / "cabecera.png", true));
}

TEST_F(GraficoTest, ImagenDeUnoPorCienMil) {
  // Taller than a single tile; only the last 10 rows are green.
  ASSERT_TRUE(GuardarPNG(dir / "alta.png", 1, 100000, [](int, int y) {
    return y < 99990 ? kRojo : kVerde;
  }));
  TVLMGrafico g(pantalla.P());
  ASSERT_TRUE(g.CargarSurface(dir / "alta.png", false));
  EXPECT_EQ(g.TexturasHor(), 1);
  // The vertical tile count is the ceiling of 100000 divided by the tile size.
  EXPECT_EQ(g.TexturasVer(), static_cast<int>((100000 + VLMTamanoTileSinLimite - 1) /
                                              VLMTamanoTileSinLimite));
  g.SetPatternHeight(10);
  // 100000 / 10 = 10000 frames.
  EXPECT_EQ(g.PatternCount(), 10000u);
  // Frame 9999 starts at y 99990, in the green band of the last tile.
  g.Draw(5, 5, 9999);
  EXPECT_TRUE(Cerca(pantalla.Pixel(5, 5), kVerde));
  g.Draw(6, 5, 0);
  EXPECT_TRUE(Cerca(pantalla.Pixel(6, 5), kRojo));
  g.SetAngle(45);
  // Frame 5000 starts at y 50000, deep inside the tile column, and is drawn turned.
  g.Draw(7, 5, 5000);
  // (0, 9) of frame 9999 is sheet row 99999, the last one.
  EXPECT_TRUE(g.Collision(0, 9, 9999, 0));
}

TEST_F(GraficoTest, FrameRepartidoEntreTilesGiraEntero) {
  // Tiles of 4 x 4 cut a 6 x 6 frame in four; drawn turned it must match the same
  // frame held by a single tile.
  ASSERT_TRUE(GuardarPNG(dir / "a.png", 6, 6, [](int x, int y) -> RGBA {
    // A distinct colour per pixel from x and y, with magenta bottom-left as the key, so any
    // misplaced seam between tiles changes the result.
    if (x == 0 && y == 5) return kMagenta;
    return {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(40 * y), 200, 255};
  }));
  TVLMGrafico entero(pantalla.P());
  ASSERT_TRUE(entero.CargarSurface(dir / "a.png", true));
  for (double angulo : {0.0, 90.0, 180.0, 270.0}) {
    pantalla.Limpiar(100, 100, 100);
    // Scaled from 6 to 12 and turned; this single-tile render is the reference.
    entero.DrawEx(20, 20, 0, 12, 12, 255, VLMbmDraw, TSDL_Color{}, angulo);
    const auto esperado = pantalla.Copia();
    Pantalla pequena;
    pequena.Limpiar(100, 100, 100);
    // A 4-texel cap splits 6 into 4 + 2 on each axis, giving a 2 x 2 tile grid.
    pequena.P()->max_texture_width = 4;
    pequena.P()->max_texture_height = 4;
    TVLMGrafico troceado(pequena.P());
    ASSERT_TRUE(troceado.CargarSurface(dir / "a.png", true));
    EXPECT_EQ(troceado.TexturasHor(), 2);
    EXPECT_EQ(troceado.TexturasVer(), 2);
    troceado.DrawEx(20, 20, 0, 12, 12, 255, VLMbmDraw, TSDL_Color{}, angulo);
    // Pixel-for-pixel equality, with no tolerance.
    EXPECT_EQ(pequena.Copia(), esperado) << angulo;
  }
}

}  // namespace
