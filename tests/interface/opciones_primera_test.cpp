// The options dialog inside the whole game: the first run and the menu's entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/common/carpeta_programa.h"
#include "engine/md5.h"
#include "interface/perfil.h"
#include "shell/principal.h"

namespace fs = std::filesystem;

namespace {

class PrimeraVezTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("tarvella_primera_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    if (!EnlazarDatosJuego(carpeta, {"Lenguajes"})) GTEST_SKIP() << "the game's content is not built";
    // The dialog writes its section into the language files.
    fs::copy(fs::path(TARVELLA_GAME_DIR) / "Lenguajes", carpeta / "Lenguajes");
  }
  void TearDown() override { fs::remove_all(carpeta); }

  struct Resultado {
    int Codigo = -1;
    uint32_t Presentados = 0;
    bool Menu = false;  // the menu state was reached
  };
  Resultado Correr(int64_t Ticks, const std::string& Guion) {
    TOpcionesJuego o;
    o.Plataforma.Headless = true;
    o.Plataforma.Ticks = Ticks;
    o.Semilla = 3;
    o.CarpetaPrograma = carpeta.string() + "/";
    o.Plataforma.Guion = (carpeta / "guion.txt").string();
    std::ofstream(o.Plataforma.Guion) << Guion;
    Resultado r;
    TF_Principal p(o);
    p.AlTerminarPasada = [&r](TF_Principal& f) { r.Menu = r.Menu || f.Juego().EstadoJuego == 2; };
    r.Codigo = p.Ejecutar();
    r.Presentados = p.Plataforma().TicksPresentados();
    return r;
  }
  std::string Contenido(const fs::path& f) {
    std::ifstream in(f);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  fs::path carpeta;
};

TEST_F(PrimeraVezTest, TheDialogComesFirstAndSavingCreatesTheProfile) {
  // The name field has the focus; the password field is at (140, 141), "recordar" at (136, 163),
  // the country field at (140, 293), the save button at (240, 417).
  const Resultado r = Correr(80, "5 text Ana_1\n8 click 150 149\n10 text clave\n12 click 145 171\n"
                                 "14 click 150 300\n16 text fr\n20 click 240 417\n");
  EXPECT_EQ(r.Codigo, 0);
  EXPECT_TRUE(r.Menu);
  const fs::path f = carpeta / "Jugadores" / "ANA_1.ini";
  ASSERT_TRUE(fs::is_regular_file(f));
  struct stat st {};
  ASSERT_EQ(stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string texto = Contenido(f);
  for (const char* clave : {"Nombre=Ana_1\n", "Contrasenya=\n", "Pais=fr\n", "SubirOffline=1\n", "Teclado=1\n",
                            "Joystick=1\n", "IDJoystick=0\n", "InvertirDireccion=0\n", "TeclaDerecha=39\n",
                            "TeclaIzquierda=37\n", "TeclaDisparo=32\n", "TeclaSalto=38\n"})
    EXPECT_NE(texto.find(clave), std::string::npos) << clave;
  EXPECT_EQ(texto.find("clave"), std::string::npos);
  EXPECT_NE(texto.find("ContrasenyaMD5=" + MD5Texto("clave") + "\n"), std::string::npos);
  EXPECT_NE(Contenido(carpeta / "TarvellaOnline.ini").find("[Volumen]"), std::string::npos);
}

TEST_F(PrimeraVezTest, CancellingTheFirstDialogEndsTheProgramWithoutAProfile) {
  const Resultado r = Correr(400, "5 key down Escape\n6 key up Escape\n");
  EXPECT_EQ(r.Codigo, 0);
  EXPECT_FALSE(r.Menu);
  EXPECT_LT(r.Presentados, 20u);  // no exit question waited for an answer
  EXPECT_TRUE(fs::is_empty(carpeta / "Jugadores"));
}

TEST_F(PrimeraVezTest, TheMenuEntryOpensTheDialogWhereSwitchingSavesTheProfileLeft) {
  fs::create_directories(carpeta / "Jugadores");
  std::ofstream(carpeta / "Jugadores" / "ANA.ini") << "[Perfil]\nNombre=Ana\nContrasenya=secreto\n";
  std::ofstream(carpeta / "Jugadores" / "BEA.ini") << "[Perfil]\nNombre=Bea\n";
  // OPCIONES is two entries up from the first. In the dialog: the invert box (337, 97) is
  // ticked for ANA, the list (100, 75) switches to BEA (100, 110), and the save button is pressed.
  const Resultado r = Correr(80, "5 key down Up\n6 key up Up\n8 key down Up\n9 key up Up\n11 key down Z\n"
                                 "12 key up Z\n18 click 337 97\n21 click 100 75\n24 click 100 110\n"
                                 "28 click 240 417\n");
  EXPECT_EQ(r.Codigo, 0);
  TPerfil ana;
  ASSERT_TRUE(LeerPerfil((carpeta / "Jugadores" / "ANA.ini").string(), ana));
  EXPECT_TRUE(ana.InvertirDireccion);
  EXPECT_EQ(ana.ContrasenyaMD5, MD5Texto("secreto"));
  EXPECT_EQ(Contenido(carpeta / "Jugadores" / "ANA.ini").find("secreto"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(stat((carpeta / "Jugadores" / "BEA.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // written by the save
}

}  // namespace
