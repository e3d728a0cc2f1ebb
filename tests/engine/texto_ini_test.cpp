/*
 * Checks how PrepararTextoIni, GuardarIni and CargarIni keep INI text usable by CSimpleIniA.
 * Damaged input must still yield every readable key, and broken headers are reported by their
 * line. Saved values and names must not add lines, and unusual files are refused with a result
 * code. Each case loads or saves through its own CSimpleIniA and reads keys back with Valor.
 */
#include "engine/texto_ini.h"

#include <gtest/gtest.h>

#include "tests/engine/graficos_util.h"

using gfx_test::Carpeta;
using gfx_test::Escribir;
using gfx_test::Leer;

namespace {

std::string Valor(const CSimpleIniA& Ini, const char* Seccion, const char* Clave) {
  const char* V = Ini.GetValue(Seccion, Clave, nullptr);
  return V ? V : "<none>";
}

// Damaged files: every key that can be read is read, in the section it belongs to.
TEST(TextoIniTest, DamagedFilesKeepEveryReadableKey) {
  using namespace std::string_literals;
  // Datos is a std::string built with the s suffix, so the NUL case keeps its bytes after the
  // zero; a plain literal would end there. In both header cases the broken header line is dropped,
  // so VerFrames lands in the section before it.
  const struct {
    const char* Caso;
    std::string Datos;
    std::vector<std::tuple<const char*, const char*, const char*>> Esperado;
  } Casos[] = {
      {"NUL byte", "[Volumen]\nSonido=50\nMu\0sica=70\nSonidosOn=1\n[Configuracion]\nIdioma=english\n"s,
       {{"Volumen", "Sonido", "50"}, {"Volumen", "SonidosOn", "1"}, {"Configuracion", "Idioma", "english"}}},
      {"header without ]", "[Volumen]\nSonido=50\n[Pantalla\nVerFrames=0\n[Configuracion]\nIdioma=english\n",
       {{"Volumen", "Sonido", "50"}, {"Volumen", "VerFrames", "0"}, {"Configuracion", "Idioma", "english"}}},
      {"stray carriage return", "[Volumen]\r\nSonido=50\r\n[Pant\ralla]\r\nVerFrames=0\r\n[Configuracion]\nIdioma=x\n",
       {{"Volumen", "Sonido", "50"}, {"Volumen", "VerFrames", "0"}, {"Configuracion", "Idioma", "x"}}},
      {"byte-order mark", "\xEF\xBB\xBF[Volumen]\nSonido=50\n", {{"Volumen", "Sonido", "50"}}},
      {"UTF-8 with a stray Windows byte",
       "[Configuracion]\nIdioma=ESPA\xC3\x91OL\nNota=caf\xE9\nOtra=\xE2\x82\xAC\n",
       {{"Configuracion", "Idioma", "ESPA\xC3\x91OL"}, {"Configuracion", "Nota", "caf\xC3\xA9"},
        {"Configuracion", "Otra", "\xE2\x82\xAC"}}},
      {"Windows file", "[Configuracion]\nIdioma=Espa\xF1ol\nEuro=\x80\n",
       {{"Configuracion", "Idioma", "Espa\xC3\xB1ol"}, {"Configuracion", "Euro", "\xE2\x82\xAC"}}},
      {"overlong UTF-8 is not UTF-8", "[A]\nB=\xC0\xAF\n", {{"A", "B", "\xC3\x80\xC2\xAF"}}},
  };
  for (const auto& C : Casos) {
    std::vector<std::string> Avisos;
    // The arguments are SimpleIni's UTF-8, multi-key and multi-line switches: UTF-8 on, duplicate
    // keys and multi-line values off.
    CSimpleIniA Ini(true, false, false);
    ASSERT_GE(Ini.LoadData(PrepararTextoIni(C.Datos, &Avisos)), 0) << C.Caso;
    for (const auto& [S, K, V] : C.Esperado) EXPECT_EQ(Valor(Ini, S, K), V) << C.Caso << " " << S << "/" << K;
    CSimpleIniA::TNamesDepend Secciones;
    Ini.GetAllSections(Secciones);
    // No section name may span two lines, which would happen if a broken header swallowed the line
    // after it.
    for (const auto& S : Secciones) EXPECT_TRUE(std::string(S.pItem).find('\n') == std::string::npos) << C.Caso;
  }
}

TEST(TextoIniTest, BrokenHeadersAreReportedWithTheirLine) {
  std::vector<std::string> Avisos;
  PrepararTextoIni("[A]\nx=1\n[B\ny=2\n", &Avisos);
  ASSERT_EQ(Avisos.size(), 1u);
  EXPECT_NE(Avisos[0].find("line 3"), std::string::npos) << Avisos[0];
}

TEST(TextoIniTest, SavedFilesHoldNoInjectedLines) {
  Carpeta dir;
  CSimpleIniA Ini(true, false, false);
  // Each line break in a value is saved as a space, as the Idioma read-back shows, so no Trucos
  // section can appear.
  Ini.SetValue("Configuracion", "Idioma", "english\n[Trucos]\nInvulnerable=1");
  Ini.SetValue("Con\nfig", "Clave", "1");
  Ini.SetValue("Pantalla", "Ver\rFrames", "1");
  Ini.SetValue("Pantalla", "CanalAlpha", "1");
  // Keys before the first section come first in the file, where a byte-order mark is dropped.
  Ini.SetValue("", "\xEF\xBB\xBFIdioma", "x");
  ASSERT_TRUE(GuardarIni(Ini, dir / "a.ini"));
  CSimpleIniA Leido(true, false, false);
  ASSERT_EQ(CargarIni(Leido, dir / "a.ini", LimiteIni), TResultadoFichero::Correcto);
  EXPECT_EQ(Valor(Leido, "Trucos", "Invulnerable"), "<none>");
  EXPECT_EQ(Valor(Leido, "Configuracion", "Idioma"), "english [Trucos] Invulnerable=1");
  // CanalAlpha still reads back, so a key name holding a carriage return does not spoil the rest
  // of its section.
  EXPECT_EQ(Valor(Leido, "Pantalla", "CanalAlpha"), "1");
  EXPECT_EQ(Valor(Leido, "", "Idioma"), "<none>");
  const std::string Texto = Leer(dir / "a.ini");
  // A newline in a section name never yields a header split over two lines.
  EXPECT_EQ(Texto.find("[Con\n"), std::string::npos);
  EXPECT_EQ(Texto.find("fig]"), std::string::npos);
  EXPECT_EQ(Texto.find('\r'), std::string::npos);
}

TEST(TextoIniTest, FilesThatAreNoRegularFilesReadAsEmpty) {
  Carpeta dir;
  std::filesystem::create_directory(dir / "carpeta.ini");
  CSimpleIniA Ini(true, false, false);
  Ini.SetValue("A", "B", "C");
  // A refused load still empties the object: the A/B value set beforehand is gone.
  EXPECT_EQ(CargarIni(Ini, dir / "carpeta.ini", LimiteIni), TResultadoFichero::NoRegular);
  EXPECT_EQ(Valor(Ini, "A", "B"), "<none>");
  Escribir(dir / "grande.ini", std::string(100, 'x'));
  EXPECT_EQ(CargarIni(Ini, dir / "grande.ini", 50), TResultadoFichero::Enorme);
}

}  // namespace
