#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "tests/common/carpeta_programa.h"
#include "shell/principal.h"

namespace fs = std::filesystem;

namespace {

// A program folder that borrows the built game's data and keeps its own writable folders.
class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("tarvella_menu_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    if (!EnlazarDatosJuego(carpeta)) GTEST_SKIP() << "the game's content is not built";
    // A profile, so that no first-run options dialog comes before the menu.
    fs::create_directories(carpeta / "Jugadores");
    std::ofstream(carpeta / "Jugadores" / "PRUEBA.ini") << "[Perfil]\nNombre=prueba\n";
  }
  void TearDown() override { fs::remove_all(carpeta); }

  struct Resultado {
    uint32_t Presentados = 0;
    std::map<uint32_t, int> CursorY;  // by tick
    std::map<uint32_t, bool> PowerUp;
    std::map<uint32_t, int> FaseElegida;  // IndiceFase while ElegirFase is set, else -2
    bool Guardado = false;
  };
  Resultado Correr(int64_t ticks, const std::string& guion) {
    TOpcionesJuego o;
    o.Plataforma.Headless = true;
    o.Plataforma.Ticks = ticks;
    o.Semilla = 1;
    o.CarpetaPrograma = carpeta.string() + "/";
    o.Plataforma.Guion = (carpeta / "guion.txt").string();
    std::ofstream(o.Plataforma.Guion) << guion;
    fs::remove(carpeta / "TarvellaOnline.ini");
    Resultado r;
    TF_Principal p(o);
    p.AlTerminarPasada = [&r](TF_Principal& f) {
      const uint32_t t = f.Plataforma().TicksPresentados();
      if (f.Juego().EstadoJuego == 2 && f.Juego().CursorMenu) r.CursorY[t] = static_cast<int>(f.Juego().CursorMenu->Y);
      r.PowerUp[t] = f.Juego().Mundo.Ajustes.PowerUp;
      r.FaseElegida[t] = f.Juego().ElegirFase ? f.Juego().Mundo.IndiceFase : -2;
    };
    EXPECT_EQ(p.Ejecutar(), 0);
    r.Presentados = p.Plataforma().TicksPresentados();
    r.Guardado = fs::exists(carpeta / "TarvellaOnline.ini");
    return r;
  }
  // Presses and releases a key: down at tick t, up at t + 1.
  static std::string Pulsar(uint32_t t, const std::string& tecla) {
    return std::to_string(t) + " key down " + tecla + "\n" + std::to_string(t + 1) + " key up " + tecla + "\n";
  }

  fs::path carpeta;
};

TEST_F(MenuTest, CursorMovesOncePerPressAndWraps) {
  struct Caso {
    const char* nombre;
    std::string guion;
    int y;
  } casos[] = {
      {"six downs come back to the first entry",
       Pulsar(10, "Down") + Pulsar(14, "Down") + Pulsar(18, "Down") + Pulsar(22, "Down") + Pulsar(26, "Down") +
           Pulsar(30, "Down"),
       235},
      {"up from the first entry goes to the last", Pulsar(10, "Up"), 410},
      {"holding down moves once", "10 key down Down\n30 key up Down\n", 270},
      {"the keys J and K move too", Pulsar(10, "J") + Pulsar(14, "J") + Pulsar(18, "K"), 270},
  };
  for (const auto& c : casos) {
    const Resultado r = Correr(40, c.guion);
    ASSERT_FALSE(r.CursorY.empty()) << c.nombre;
    EXPECT_EQ(r.CursorY.rbegin()->second, c.y) << c.nombre;
  }
}

TEST_F(MenuTest, ExitEntryAndEscapeAskBeforeLeaving) {
  // SALIR chosen (up from OFFLINE, then Z), answered "no": the menu goes on to the end.
  Resultado r = Correr(60, Pulsar(10, "Up") + Pulsar(14, "Z") + Pulsar(20, "Escape"));
  EXPECT_GE(r.Presentados, 60u);
  EXPECT_EQ(r.CursorY.rbegin()->second, 410);
  // Escape in the menu answered "si": the game closes there and saves its configuration.
  r = Correr(400, Pulsar(10, "Escape") + "16 key down Return\n");
  EXPECT_LT(r.Presentados, 30u);
  EXPECT_TRUE(r.Guardado);
}

TEST_F(MenuTest, SnapshotsTakeTheFirstFreeNumber) {
  Correr(30, Pulsar(10, "F12") + Pulsar(16, "F12"));
  EXPECT_TRUE(fs::exists(carpeta / "SnapShots" / "Snapshot001.jpg"));
  EXPECT_TRUE(fs::exists(carpeta / "SnapShots" / "Snapshot002.jpg"));
  EXPECT_FALSE(fs::exists(carpeta / "SnapShots" / "Snapshot003.jpg"));
}

TEST_F(MenuTest, SnapshotThatCannotBeWrittenShowsAMessageAndTheGameGoesOn) {
  std::ofstream(carpeta / "SnapShots") << "not a folder";
  // F12 at tick 10 fails; the picture is written off the game thread and its failure shows
  // a message 20 ticks later: Down at 40 goes to the message, not the menu; the message is
  // answered at 45 and the menu moves on after it.
  const Resultado r = Correr(80, Pulsar(10, "F12") + Pulsar(40, "Down") + Pulsar(45, "Return") + Pulsar(55, "Down"));
  EXPECT_GE(r.Presentados, 80u);
  EXPECT_EQ(r.CursorY.rbegin()->second, 270);
  EXPECT_TRUE(fs::is_regular_file(carpeta / "SnapShots"));
}

TEST_F(MenuTest, TypedCodeGivesPowerUp) {
  const Resultado r = Correr(30, "10 text megabubbles\n12 key down Return\n13 key up Return\n");
  EXPECT_FALSE(r.PowerUp.at(9));
  EXPECT_TRUE(r.PowerUp.rbegin()->second);
  // A wrong code, or the right one in other letters, gives nothing.
  const Resultado otra = Correr(30, "10 text MEGABUBBLES\n12 key down Return\n13 key up Return\n");
  EXPECT_FALSE(otra.PowerUp.rbegin()->second);
  // Whatever was typed before it, a code at the end of the typing counts; one with more
  // after it does not.
  EXPECT_TRUE(Correr(30, "8 text qq\n10 text xmegabubbles\n12 key down Return\n13 key up Return\n").PowerUp.rbegin()->second);
  EXPECT_FALSE(Correr(30, "10 text megabubblesq\n12 key down Return\n13 key up Return\n").PowerUp.rbegin()->second);
}

}  // namespace

namespace {

TEST_F(MenuTest, HelpListsTheProfilesKeysAndTheGoalAfterTheFunctionKeys) {
  std::ofstream(carpeta / "Jugadores" / "PRUEBA.ini") << "[Perfil]\nNombre=prueba\n[Teclas]\nTeclaIzquierda=65\nTeclaSalto=87\n";
  TOpcionesJuego o;
  o.Plataforma.Headless = true;
  o.Plataforma.Ticks = 10;
  o.CarpetaPrograma = carpeta.string() + "/";
  TF_Principal p(o);
  std::string ayuda;
  p.AlTerminarPasada = [&](TF_Principal& f) { ayuda = f.TextoAyuda(); };
  ASSERT_EQ(p.Ejecutar(), 0);
  const size_t teclas = ayuda.find("FULL SCREEN"), jugador = ayuda.find("PRUEBA: mover A ");
  ASSERT_NE(teclas, std::string::npos) << ayuda;
  ASSERT_NE(jugador, std::string::npos) << ayuda;
  EXPECT_LT(teclas, jugador);
  EXPECT_NE(ayuda.find("saltar W, disparar "), std::string::npos) << ayuda;
  EXPECT_NE(ayuda.find("OBJETIVO"), std::string::npos) << ayuda;
}

TEST_F(MenuTest, TypingAStageFolderNameChoosesThatStage) {
  // VOLCAN is the second stage of the catalogue: the next game starts there.
  Resultado r = Correr(30, "10 text VOLCAN\n12 key down Return\n13 key up Return\n");
  EXPECT_EQ(r.FaseElegida.rbegin()->second, 0);
  // In lower case it selects nothing.
  r = Correr(30, "10 text volcan\n12 key down Return\n13 key up Return\n");
  EXPECT_EQ(r.FaseElegida.rbegin()->second, -2);
  // After other typing it still counts.
  r = Correr(30, "10 text abcCOLINAS\n12 key down Return\n13 key up Return\n");
  EXPECT_EQ(r.FaseElegida.rbegin()->second, 0);
}

TEST_F(MenuTest, AProfileNameWithALineBreakIsNotListed) {
  // Chosen, its name would be written into the configuration and inject keys there.
  std::ofstream(carpeta / "Jugadores" / "MALO\n[Trucos].ini") << "[Perfil]\n";
  std::vector<std::string> perfiles;
  TOpcionesJuego o;
  o.Plataforma.Headless = true;
  o.Plataforma.Ticks = 5;
  o.CarpetaPrograma = carpeta.string() + "/";
  TF_Principal p(o);
  p.AlTerminarPasada = [&perfiles](TF_Principal& f) { perfiles = f.Juego().ListaPerfiles; };
  EXPECT_EQ(p.Ejecutar(), 0);
  EXPECT_EQ(perfiles, std::vector<std::string>{"PRUEBA"});
}

}  // namespace
