/*
 * Tests the list that loads named graphics from an ini file, one section per graphic. The fixture
 * writes three red sheets with a magenta key pixel into a Graficos folder, and a Graficos.ini
 * beside that folder, which is why the folder is passed explicitly. Reports go through the Recoger
 * callback into informes, or into the log when no callback is given. The tests check the geometry
 * and blend mode derived from the keys, which failures are reported and which change the result,
 * name order and case, and how positions are reused after deletion.
 */
#include "engine/lista_graficos.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/graficos_util.h"
#include "engine/log.h"

using namespace gfx_test;

namespace {

// Magenta marks the pixel the key colour is read from; everything else is red, so drawn output can
// be checked against kRojo.
const RGBA kRojo{255, 0, 0, 255}, kMagenta{255, 0, 255, 255};

// One report as the list hands it to the callback: an error code and its text.
struct Informe {
  int16_t Codigo;
  std::string Texto;
};

// Matches the list's report callback; Datos is the &informes pointer passed when the fixture
// builds the list.
void Recoger(void* Datos, int16_t CodError, const std::string& Texto) {
  static_cast<std::vector<Informe>*>(Datos)->push_back({CodError, Texto});
}

// Works on a copy of the log buffer and looks for any line containing Texto, to show that reports
// also reach the log.
bool EnElLog(const std::string& Texto) {
  const auto b = VLMLog().Buffer();
  return std::any_of(b.begin(), b.end(),
                     [&](const std::string& l) { return l.find(Texto) != std::string::npos; });
}

class ListaGraficosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.ruta / "Graficos");
    // Red sheets whose bottom-left pixel (the key) is magenta.
    auto rojo = [](int alto) {
      // Paints magenta only at x 0 on the last row, y equal to alto - 1, so the key comes from the
      // bottom-left pixel.
      return [alto](int x, int y) { return x == 0 && y == alto - 1 ? kMagenta : kRojo; };
    };
    // Fonts is saved without an extension, because its section gives no Fichero and the section
    // name is used as the file name.
    ASSERT_TRUE(GuardarPNG(Graf("Fonts"), 130, 4, rojo(4)));
    ASSERT_TRUE(GuardarPNG(Graf("bola.png"), 64, 16, rojo(16)));
    ASSERT_TRUE(GuardarBMP(Graf("caja.bmp"), 8, 4, rojo(4)));
  }
  std::string Graf(const std::string& n) { return (dir.ruta / "Graficos" / n).string(); }
  std::string Ini(const std::string& Texto) {
    const std::string r = dir / "Graficos.ini";
    Escribir(r, Texto);
    return r;
  }
  std::string CarpetaGraf() { return (dir.ruta / "Graficos").string(); }

  gfx_test::Carpeta dir;
  Pantalla pantalla;
  std::vector<Informe> informes;
  // Members are initialised in declaration order, so pantalla and informes exist before the list
  // that keeps their addresses, and the list is destroyed before them.
  TVLMListaGraficos lista{pantalla.P(), Recoger, &informes};
};

TEST_F(ListaGraficosTest, CargaUnaListaConSusClaves) {
  const std::string ini = Ini(
      "[Fonts]\nSeparadorSprite=1\nFramesH=4\nSkipWidth=7\n"
      "[Bola]\nFichero=bola.png\nFramesH=4\nFramesV=2\nTipoDraw=2\nAlpha=128\n"
      "[Caja]\nFichero=caja.bmp\nTransparent=0\nPatternWidth=3\nPatternHeight=2\nSkipWidth=1\n"
      "SkipHeight=2\nAlpha=300\n");
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(ini, CarpetaGraf()));
  EXPECT_TRUE(informes.empty());
  ASSERT_EQ(lista.NombresGraficos(), (std::vector<std::string>{"FONTS", "BOLA", "CAJA"}));

  TVLMGrafico* fonts = lista.Get("fonts");
  ASSERT_NE(fonts, nullptr);
  EXPECT_EQ(fonts, lista.Get(int16_t{0}));
  // With SeparadorSprite=1 the skip becomes 1, overriding SkipWidth=7, and each frame loses one
  // pixel to the separator: 130 / 4 = 32, minus 1 gives 31.
  EXPECT_EQ(fonts->SkipWidth(), 1u);
  EXPECT_EQ(fonts->SkipHeight(), 1u);
  EXPECT_EQ(fonts->PatternWidth(), 31u);  // 130 div 4 - 1
  EXPECT_EQ(fonts->PatternHeight(), 3u);  // image height - SkipHeight
  EXPECT_TRUE(fonts->Transparent());
  EXPECT_EQ(fonts->NombreFicheroGrafico(), CarpetaGraf() + "/Fonts");

  TVLMGrafico* bola = lista.Get("BOLA");
  ASSERT_NE(bola, nullptr);
  // Frames split the 64 x 16 sheet: 64 / 4 = 16 wide, 16 / 2 = 8 high, and 4 x 2 = 8 patterns.
  EXPECT_EQ(bola->PatternWidth(), 16u);
  EXPECT_EQ(bola->PatternHeight(), 8u);
  EXPECT_EQ(bola->PatternCount(), 8u);
  EXPECT_EQ(bola->BlendMode(), VLMbmAdd);  // alpha below 255 keeps a chosen mode
  EXPECT_EQ(bola->Alpha(), 128);

  TVLMGrafico* caja = lista.Get("Caja");
  ASSERT_NE(caja, nullptr);
  // Transparent=0 turns the key off. The explicit pattern and skip sizes are taken as written, and
  // Alpha=300 comes out as 255, which leaves the plain draw mode.
  EXPECT_FALSE(caja->Transparent());
  EXPECT_EQ(caja->PatternWidth(), 3u);
  EXPECT_EQ(caja->PatternHeight(), 2u);
  EXPECT_EQ(caja->SkipWidth(), 1u);
  EXPECT_EQ(caja->SkipHeight(), 2u);
  EXPECT_EQ(caja->Alpha(), 255);
  EXPECT_EQ(caja->BlendMode(), VLMbmDraw);
}

TEST_F(ListaGraficosTest, AlphaYTipoDraw) {
  const std::string ini = Ini(
      "[A]\nFichero=bola.png\nAlpha=128\n[B]\nFichero=bola.png\nAlpha=128\nTipoDraw=2\n"
      "[C]\nFichero=bola.png\nAlpha=-5\n[D]\nFichero=bola.png\nTipoDraw=3\n"
      "[E]\nFichero=bola.png\nTipoDraw=9\n[F]\nFichero=bola.png\nTipoDraw=1\n");
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(ini, CarpetaGraf()));
  // TipoDraw 1 gives Blend, 2 Add and 3 Sub, and anything else gives Draw. With no TipoDraw, an
  // alpha below 255 gives Blend. A negative alpha becomes 0.
  EXPECT_EQ(lista.Get("A")->BlendMode(), VLMbmBlend);
  EXPECT_EQ(lista.Get("A")->Alpha(), 128);
  EXPECT_EQ(lista.Get("B")->BlendMode(), VLMbmAdd);
  EXPECT_EQ(lista.Get("C")->Alpha(), 0);
  EXPECT_EQ(lista.Get("C")->BlendMode(), VLMbmBlend);
  EXPECT_EQ(lista.Get("D")->BlendMode(), VLMbmSub);
  EXPECT_EQ(lista.Get("E")->BlendMode(), VLMbmDraw);
  EXPECT_EQ(lista.Get("F")->BlendMode(), VLMbmBlend);
}

TEST_F(ListaGraficosTest, SeparadorTomaLaClaveDeLaSegundaFilaPorAbajo) {
  // The bottom row is a yellow separator line, so the magenta at (0, 3) is the one the key must
  // come from.
  ASSERT_TRUE(GuardarPNG(Graf("sep.png"), 9, 5, [](int x, int y) -> RGBA {
    if (y == 4) return {255, 255, 0, 255};
    return x == 0 && y == 3 ? kMagenta : kRojo;
  }));
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(Ini("[S]\nFichero=sep.png\nSeparadorSprite=1\n"), CarpetaGraf()));
  EXPECT_EQ(lista.Get("S")->TransparentColor(), RGB888(255, 0, 255));
}

TEST_F(ListaGraficosTest, FicheroQueNoExisteSeInformaYElRestoCarga) {
  const std::string ini = Ini("[Falta]\nFichero=falta.png\n[Bola]\nFichero=bola.png\n[Vacio]\nFichero=\n");
  // A missing file makes the whole load return false with code 3, but later sections still load.
  // An empty Fichero adds neither a graphic nor a report.
  EXPECT_FALSE(lista.CargarGraficosFicheroIni(ini, CarpetaGraf()));
  ASSERT_EQ(informes.size(), 1u);
  EXPECT_EQ(informes[0].Codigo, 3);
  EXPECT_EQ(informes[0].Texto, "File not exist: " + CarpetaGraf() + "/falta.png");
  EXPECT_TRUE(EnElLog("File not exist: " + CarpetaGraf() + "/falta.png"));
  EXPECT_NE(lista.Get("Bola"), nullptr);
  EXPECT_EQ(lista.Get("Falta"), nullptr);
  EXPECT_EQ(lista.Get("Vacio"), nullptr);  // an empty Fichero skips the section silently
}

TEST_F(ListaGraficosTest, ImagenesDanadasSeInformanYElRestoCarga) {
  const std::string png = Leer(Graf("bola.png"));
  Escribir(Graf("corta.png"), png.substr(0, 20));
  Escribir(Graf("cero.bmp"), "");
  Escribir(Graf("basura.bmp"), std::string(5000, 'B'));
  // A 1 x 100000 sheet is valid: FramesV=1000 gives 100000 / 1000 = 100-pixel frames.
  ASSERT_TRUE(GuardarPNG(Graf("alta.png"), 1, 100000, [](int, int) { return kRojo; }));
  const std::string ini = Ini(
      "[Corta]\nFichero=corta.png\n[Cero]\nFichero=cero.bmp\n[Basura]\nFichero=basura.bmp\n"
      "[Alta]\nFichero=alta.png\nFramesV=1000\n[Bola]\nFichero=bola.png\n");
  // A graphic that fails to load does not change the list's result.
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(ini, CarpetaGraf()));
  // Truncated, empty and garbage images are each reported with code 3, in section order. Unlike a
  // missing file, they leave the result true.
  ASSERT_EQ(informes.size(), 3u);
  EXPECT_EQ(informes[0].Texto, "Can not Load Graphic File: " + CarpetaGraf() + "/corta.png");
  EXPECT_EQ(informes[1].Texto, "Can not Load Graphic File: " + CarpetaGraf() + "/cero.bmp");
  EXPECT_EQ(informes[2].Texto, "Can not Load Graphic File: " + CarpetaGraf() + "/basura.bmp");
  for (const auto& i : informes) EXPECT_EQ(i.Codigo, 3);
  EXPECT_TRUE(EnElLog("Can not Load Graphic File: " + CarpetaGraf() + "/cero.bmp"));
  EXPECT_EQ(lista.Get("Corta"), nullptr);
  EXPECT_FALSE(lista.ExisteGrafico("Cero"));
  // Corta failed but still holds slot 0, with an empty name.
  EXPECT_EQ(lista.NombresGraficos()[0], "");  // blanked, position kept
  ASSERT_NE(lista.Get("Alta"), nullptr);
  EXPECT_EQ(lista.Get("Alta")->PatternHeight(), 100u);
  EXPECT_NE(lista.Get("Bola"), nullptr);
}

TEST_F(ListaGraficosTest, BasuraEnElIniNoRompeNada) {
  std::string basura = "[Bola]\nFichero=bola.png\nFramesH=abc\nPatternWidth=12x\nAlpha=\nTipoDraw=--2\n"
                       "esto no es una clave\n=sin clave\n[sin cerrar\nSkipWidth=99999999999999\n"
                       "[Caja]\nFichero=caja.bmp\nPatternWidth=-7\nFramesV=0x2\nSkipHeight=$1\n"
                       "Transparent=si\n[]\nFichero=bola.png\n";
  static const char kBinario[] = "\0\x01\xff\xfe[\x80\x81]\n=\n";
  basura += std::string(kBinario, sizeof kBinario - 1);
  for (int i = 0; i < 256; ++i) basura += static_cast<char>((i * 37) & 0xff);
  const std::string ini = Ini(basura);
  // The return value is ignored here: only that parsing survives and that readable keys still
  // apply.
  lista.CargarGraficosFicheroIni(ini, CarpetaGraf());
  TVLMGrafico* bola = lista.Get("Bola");
  ASSERT_NE(bola, nullptr);
  // FramesH=abc and PatternWidth=12x are both unreadable, so one pattern spans the full 64-pixel
  // width.
  EXPECT_EQ(bola->PatternWidth(), 64u);  // both keys unreadable: the defaults
  EXPECT_EQ(bola->Alpha(), 255);
  EXPECT_EQ(bola->BlendMode(), VLMbmDraw);
  TVLMGrafico* caja = lista.Get("Caja");
  ASSERT_NE(caja, nullptr);
  EXPECT_EQ(caja->PatternWidth(), 0u);    // negative sizes are taken as 0
  EXPECT_EQ(caja->PatternHeight(), 1u);   // 0x2 frames: 4 div 2 - 1
  EXPECT_EQ(caja->SkipHeight(), 1u);
  EXPECT_TRUE(caja->Transparent());       // "si" is no integer: the default
  caja->Draw(0, 0, 0);                    // zero-width frames draw nothing
  caja->Draw(0, 0, 5);
  // Pure binary garbage, and a file that is a folder.
  lista.CargarGraficosFicheroIni(Ini(std::string(4096, '\0')), CarpetaGraf());
  EXPECT_EQ(lista.Count(), 0);
  // A folder given as the list file is accepted and yields no graphics.
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(CarpetaGraf(), CarpetaGraf()));
}

TEST_F(ListaGraficosTest, ListaQueNoExisteQuedaVaciaYNoSeCrea) {
  // X is loaded beforehand to show that loading a missing list clears graphics already present.
  ASSERT_TRUE(lista.CargarGrafico("X", Graf("bola.png"), true));
  const std::string ini = dir / "no_existe.ini";
  // A missing list returns true, sends no report and leaves the list empty.
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(ini, ""));
  EXPECT_EQ(lista.Count(), 0);
  EXPECT_TRUE(lista.NombresGraficos().empty());
  EXPECT_TRUE(informes.empty());
  // Loading never writes the list file back.
  EXPECT_FALSE(fs::exists(ini));
}

TEST_F(ListaGraficosTest, SinRutaSeUsaLaCarpetaDelIni) {
  const std::string ini = (dir.ruta / "Graficos" / "lista.ini").string();
  Escribir(ini, "[bola.png]\n");
  // A blank folder falls back to the ini's own folder, and with no Fichero key the section name
  // bola.png is the file name. Names are stored upper-cased, so the lookup uses BOLA.PNG.
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(ini, "  "));
  EXPECT_NE(lista.Get("BOLA.PNG"), nullptr);
  // A folder given without its final separator gets one.
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(ini, CarpetaGraf()));
  EXPECT_NE(lista.Get("bola.png"), nullptr);
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(ini, CarpetaGraf() + "/"));
  EXPECT_NE(lista.Get("bola.png"), nullptr);
}

TEST_F(ListaGraficosTest, NombresDeFicheroSinDistinguirMayusculas) {
  // Data written on a case-insensitive system: the files are found all the same.
  const std::string ini = Ini("[Bola]\nFichero=BOLA.PNG\n[Caja]\nFichero=Caja.BMP\n");
  // The Fichero values differ in case from the files on disk and must still resolve.
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(ini, CarpetaGraf()));
  EXPECT_NE(lista.Get("Bola"), nullptr);
  EXPECT_NE(lista.Get("Caja"), nullptr);
}

TEST_F(ListaGraficosTest, OnlyPlainFileNamesOfTheListsFolder) {
  fs::create_directories(dir.ruta / "fuera");
  fs::copy_file(Graf("bola.png"), dir.ruta / "fuera" / "secreto.png");
  const std::string ini = Ini(
      "[Arriba]\nFichero=../fuera/secreto.png\n[Windows]\nFichero=..\\fuera\\secreto.png\n"
      "[Absoluta]\nFichero=" + (dir.ruta / "fuera" / "secreto.png").string() + "\n[Bola]\nFichero=bola.png\n");
  // Parent-relative, backslash-separated and absolute names are each refused with a report. The
  // load returns false, while the plain bola.png still loads.
  EXPECT_FALSE(lista.CargarGraficosFicheroIni(ini, CarpetaGraf()));
  EXPECT_EQ(lista.Get("Arriba"), nullptr);
  EXPECT_EQ(lista.Get("Windows"), nullptr);
  EXPECT_EQ(lista.Get("Absoluta"), nullptr);
  EXPECT_NE(lista.Get("Bola"), nullptr);
  ASSERT_EQ(informes.size(), 3u);
  EXPECT_NE(informes[0].Texto.find("Not a plain file name"), std::string::npos) << informes[0].Texto;
}

TEST_F(ListaGraficosTest, SeccionesEnOrdenDeFicheroYBom) {
  // The UTF-8 byte-order mark before the first section is skipped, so Zeta is read as a section
  // name.
  const std::string ini = Ini("\xEF\xBB\xBF[Zeta]\nFichero=bola.png\n[Alfa]\nFichero=caja.bmp\n[Ñandú]\nFichero=bola.png\n");
  EXPECT_TRUE(lista.CargarGraficosFicheroIni(ini, CarpetaGraf()));
  // Names keep file order, not alphabetical order, and upper-casing covers the UTF-8 letters Ñ and
  // Ú. The lower-case lookup then finds the entry.
  EXPECT_EQ(lista.NombresGraficos(), (std::vector<std::string>{"ZETA", "ALFA", "ÑANDÚ"}));
  EXPECT_NE(lista.Get("ñandú"), nullptr);
}

TEST_F(ListaGraficosTest, BorrarYVolverACargarReutilizaLaPosicion) {
  ASSERT_TRUE(lista.CargarGrafico("X", Graf("bola.png"), true));
  ASSERT_TRUE(lista.CargarGrafico("Y", Graf("caja.bmp"), true));
  // Deletion by name ignores case; slot 0 keeps an empty name instead of shifting Y down.
  lista.BorrarGrafico("x");
  EXPECT_EQ(lista.Get("X"), nullptr);
  EXPECT_FALSE(lista.ExisteGrafico("X"));
  EXPECT_FALSE(lista.ExisteGrafico(int16_t{0}));
  EXPECT_EQ(lista.NombresGraficos()[0], "");
  // Reloading X fills the blanked slot 0 again, so the count stays 2.
  ASSERT_TRUE(lista.CargarGrafico("X", Graf("caja.bmp"), true));
  EXPECT_EQ(lista.Get(int16_t{0}), lista.Get("X"));
  EXPECT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.NombresGraficos()[0], "X");
  // Replacing a name keeps its position too.
  ASSERT_TRUE(lista.CargarGrafico("y", Graf("bola.png"), true));
  // Lower-case y replaces Y in slot 1, now holding bola.png, 64 wide instead of caja's 8.
  EXPECT_EQ(lista.Get(int16_t{1})->Surface()->w, 64);
  lista.BorrarGrafico(int16_t{1});
  // Out-of-range indices and unknown names are ignored, and lookups for them return null.
  lista.BorrarGrafico(int16_t{7});
  lista.BorrarGrafico(int16_t{-1});
  lista.BorrarGrafico("nadie");
  EXPECT_EQ(lista.Get(int16_t{1}), nullptr);
  EXPECT_EQ(lista.Get(int16_t{-1}), nullptr);
  EXPECT_EQ(lista.Get(int16_t{99}), nullptr);
  EXPECT_EQ(lista.Get("nadie"), nullptr);
  lista.BorrarGraficos();
  EXPECT_EQ(lista.Count(), 0);
}

TEST_F(ListaGraficosTest, CargarGraficoConNombreVacioOFichero) {
  // An empty name returns true but adds nothing.
  EXPECT_TRUE(lista.CargarGrafico("", Graf("bola.png"), true));
  EXPECT_EQ(lista.Count(), 0);
  // A missing file through CargarGrafico is reported as a failed load, not as "File not exist" as
  // the ini path does.
  EXPECT_FALSE(lista.CargarGrafico("Z", Graf("nada.png"), true));
  ASSERT_EQ(informes.size(), 1u);
  EXPECT_EQ(informes[0].Texto, "Can not Load Graphic File: " + Graf("nada.png"));
  EXPECT_FALSE(lista.ExisteGrafico("Z"));
}

TEST_F(ListaGraficosTest, InsertarGraficoComparteLosPixelesYSobreviveAlOrigen) {
  ASSERT_TRUE(lista.CargarGrafico("Base", Graf("bola.png"), true));
  // A 16-pixel pattern width splits the 64 x 16 sheet into 4 x 1 = 4 patterns, which the copy
  // inherits.
  lista.Get("Base")->SetPatternWidth(16);
  ASSERT_TRUE(lista.InsertarGrafico("Copia", lista.Get("Base")));
  TVLMGrafico* copia = lista.Get("Copia");
  ASSERT_NE(copia, nullptr);
  EXPECT_EQ(copia->PatternCount(), 4u);
  // The copy points at the same pixel buffer rather than duplicating it.
  EXPECT_EQ(copia->Surface()->pixels, lista.Get("Base")->Surface()->pixels);
  EXPECT_NE(copia->Textura(0, 0), nullptr);
  lista.BorrarGrafico("Base");
  // Pixel (1, 1) of pattern 2 is still red after Base is deleted, so the shared pixels outlive
  // their origin.
  EXPECT_EQ(copia->GetPixel(1, 1, 2), RGB888(255, 0, 0));
  EXPECT_NE(copia->Textura(0, 0), nullptr);
  EXPECT_TRUE(copia->Transparent());
  copia->Draw(0, 0, 1);
  EXPECT_TRUE(Cerca(pantalla.Pixel(1, 1), kRojo));
  // A null source fails with code 3 and a "Can not make Graphic" report naming the target.
  EXPECT_FALSE(lista.InsertarGrafico("Nada", nullptr));
  ASSERT_EQ(informes.size(), 1u);
  EXPECT_EQ(informes[0].Codigo, 3);
  EXPECT_EQ(informes[0].Texto, "Can not make Graphic : Nada");
  // Under its own name: the graphic being replaced is the one copied.
  ASSERT_TRUE(lista.InsertarGrafico("copia", lista.Get("Copia")));
  ASSERT_NE(lista.Get("Copia"), nullptr);
  EXPECT_EQ(lista.Get("Copia")->PatternCount(), 4u);
  EXPECT_EQ(lista.Get("Copia")->GetPixel(1, 1, 2), RGB888(255, 0, 0));
}

TEST_F(ListaGraficosTest, SinCallbackLosInformesVanAlLog) {
  // Built without a callback, so the list's reports can only be seen in the log.
  TVLMListaGraficos sola(pantalla.P());
  EXPECT_FALSE(sola.CargarGraficosFicheroIni(Ini("[Nada]\nFichero=nada_sin_callback.png\n"), CarpetaGraf()));
  EXPECT_TRUE(EnElLog("File not exist: " + CarpetaGraf() + "/nada_sin_callback.png"));
}

}  // namespace
