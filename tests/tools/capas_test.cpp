/*
 * Checks ComprobarCapas, which walks a source tree and reports each include that breaks the folder
 * layering rules as a "file:line: message" string. The fixture writes a small tree under a
 * temporary folder for each test. Its rules are TCapa entries: each names a folder, the folders it
 * may include from, and files it may not include even there. Each test adds one fault and compares
 * the exact list. The last test runs the game's own rules over the real source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tools/capas/capas.h"

namespace fs = std::filesystem;

namespace {

// A small tree of three layers: engine at the bottom, stage above it, shell/partida
// inside the shell, which may not reach the main window.
class CapasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep this folder apart from other runs and other tests, and
    // remove_all clears anything a crashed run left behind.
    Raiz = fs::temp_directory_path() / ("capas_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Raiz);
    Escribir("engine/base.h", "#pragma once\n");
    Escribir("stage/mapa.h", "#pragma once\n#include \"engine/base.h\"\n");
    Escribir("shell/principal.h", "#pragma once\n#include \"stage/mapa.h\"\n#include \"shell/partida/flujo.h\"\n");
    Escribir("shell/juego.h", "#pragma once\n");
    // flujo.h in shell/partida may include shell/juego.h because shell is visible to that layer
    // and only shell/principal.h is barred.
    Escribir("shell/partida/flujo.h", "#pragma once\n#include \"shell/juego.h\"\n");
    // Files under tests/ are passed as a free folder, so this stage test's include of the shell
    // breaks no rule.
    Escribir("tests/stage/mapa_test.cpp", "#include \"shell/principal.h\"\n");
  }
  void TearDown() override { fs::remove_all(Raiz); }

  void Escribir(const std::string& Ruta, const std::string& Texto) {
    fs::create_directories((Raiz / Ruta).parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before any check reads it.
    std::ofstream(Raiz / Ruta) << Texto;
  }
  std::vector<std::string> Comprobar() const { return ComprobarCapas(Raiz, Capas, {"tests"}); }

  fs::path Raiz;
  // The third member lists files barred to a layer although their folder is visible: shell/partida
  // sees shell/ but not shell/principal.h, which keeps the main window out of its reach.
  std::vector<TCapa> Capas = {{"engine", {}, {}},
                              {"stage", {"engine"}, {}},
                              {"shell/partida", {"engine", "stage", "shell"}, {"shell/principal.h"}},
                              {"shell", {"engine", "stage", "shell/partida"}, {}}};
};

TEST_F(CapasTest, ATreeThatKeepsItsLayersPasses) { EXPECT_TRUE(Comprobar().empty()); }

TEST_F(CapasTest, EachFaultIsNamedWithItsFileAndLine) {
  struct TCaso {
    const char* Nombre;
    const char* Ruta;
    const char* Texto;
    const char* Fallo;
  };
  const TCaso Casos[] = {
      {"an include planted up the layers", "engine/planta.cpp", "// x\n#include \"stage/mapa.h\"\n",
       "engine/planta.cpp:2: \"stage/mapa.h\": engine/ may not see stage/"},
      {"the stage flow reaching the main window", "shell/partida/demo.cpp", "#include \"shell/principal.h\"\n",
       "shell/partida/demo.cpp:1: \"shell/principal.h\": shell/partida/ may not see shell/"},
      {"an include without its folder", "stage/lista.cpp", "#include \"mapa.h\"\n",
       "stage/lista.cpp:1: \"mapa.h\" does not name its folder"},
      {"an include of a file that is not there", "stage/otra.cpp", "#include \"stage/falta.h\"\n",
       "stage/otra.cpp:1: \"stage/falta.h\" is not a file under the include root"},
  };
  for (const TCaso& C : Casos) {
    Escribir(C.Ruta, C.Texto);
    EXPECT_EQ(Comprobar(), std::vector<std::string>{C.Fallo}) << C.Nombre;
    fs::remove(Raiz / C.Ruta);
  }
}

TEST_F(CapasTest, RulesThatLetTwoFoldersSeeEachOtherAreACircle) {
  // Letting engine see stage while stage already sees engine makes the rules circular, and the
  // circle is the first fault reported.
  Capas[0].Ve.push_back("stage");
  const auto Fallos = Comprobar();
  ASSERT_FALSE(Fallos.empty());
  EXPECT_EQ(Fallos[0], "layers: a circle between folders: engine -> stage -> engine");
}

TEST(CapasDelJuegoTest, TheGameRulesHaveNoCircleAndTheSourceTreeKeepsThem) {
  const auto Fallos = ComprobarCapas(TARVELLA_SOURCE_DIR, CapasDelJuego(), CarpetasLibres());
  std::string Texto;
  // The faults are joined one per line so that a failure message shows all of them.
  for (const auto& F : Fallos) Texto += F + "\n";
  EXPECT_TRUE(Fallos.empty()) << Texto;
}

}  // namespace
