#include "principal.h"

#include <SDL.h>
#include <SimpleIni.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A program folder holding only the splash picture, and a headless run in it.
class ArranqueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("tarvella_arranque_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta / "Graficos");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFF00FF);
    SDL_SaveBMP(s, (carpeta / "Graficos" / "Logo.bmp").c_str());
    SDL_FreeSurface(s);
    // A profile, so that no first-run options dialog comes before the menu.
    fs::create_directories(carpeta / "Jugadores");
    std::ofstream(carpeta / "Jugadores" / "PRUEBA.ini") << "[Perfil]\nNombre=prueba\n";
  }
  void TearDown() override { fs::remove_all(carpeta); }

  // Runs the game; returns the exit code and the frames presented.
  int Correr(int64_t ticks, const std::string& guion = "", uint32_t* presentados = nullptr) {
    TOpcionesJuego o;
    o.Plataforma.Headless = true;
    o.Plataforma.Ticks = ticks;
    o.Semilla = 7;
    o.CarpetaPrograma = carpeta.string() + "/";
    if (!guion.empty()) {
      o.Plataforma.Guion = (carpeta / "guion.txt").string();
      std::ofstream(o.Plataforma.Guion) << guion;
    }
    TF_Principal p(o);
    const int r = p.Ejecutar();
    if (presentados) *presentados = p.Plataforma().TicksPresentados();
    return r;
  }
  std::unique_ptr<CSimpleIniA> Ini(const fs::path& f) {
    auto ini = std::make_unique<CSimpleIniA>(true);
    ini->LoadFile(f.c_str());
    return ini;
  }
  void EscribirIni(const std::string& texto) { std::ofstream(carpeta / "TarvellaOnline.ini", std::ios::binary) << texto; }

  fs::path carpeta;
};

TEST_F(ArranqueTest, FirstRunCreatesFoldersLanguageAndConfiguration) {
  ASSERT_EQ(Correr(60), 0);
  for (const char* c : {"Enemigos", "Fonts", "Graficos", "Lenguajes", "Mapas", "Musica", "Paises", "SnapShots",
                        "Sonidos", "Jugadores"})
    EXPECT_TRUE(fs::is_directory(carpeta / c)) << c;
  auto lng = Ini(carpeta / "Lenguajes" / "Español.lng");
  CSimpleIniA::TNamesDepend claves;
  lng->GetAllKeys("Mensajes", claves);
  EXPECT_EQ(claves.size(), 111u);
  auto ini = Ini(carpeta / "TarvellaOnline.ini");
  EXPECT_STREQ(ini->GetValue("Version", "Version", ""), "0.07");
  EXPECT_STREQ(ini->GetValue("Version", "SubVersion", ""), "A");
  EXPECT_STREQ(ini->GetValue("Teclas", "Salir", ""), "27");
  EXPECT_STREQ(ini->GetValue("Joystick", "Salir", ""), "12");
  EXPECT_STREQ(ini->GetValue("Configuracion", "Idioma", ""), "español");
  EXPECT_EQ(ini->GetValue("Conexiones", "URL", nullptr), nullptr);  // never written
  EXPECT_FALSE(fs::exists(carpeta / "TarvellaOnline.ini.tmp"));
}

TEST_F(ArranqueTest, ClampsOnReadAndKeepsKeysItNeverWrites) {
  EscribirIni(
      "[Pantalla]\nCanalAlpha=7\n[Volumen]\nSonido=250\nMusica=-3\n"
      "[Conexiones]\nURL=https://example.org/x/\nTiempoTramas=77\n[Configuracion]\nIntervalo=80\n"
      "[Mio]\nNota=hola\n");
  ASSERT_EQ(Correr(5), 0);
  auto ini = Ini(carpeta / "TarvellaOnline.ini");
  EXPECT_STREQ(ini->GetValue("Pantalla", "CanalAlpha", ""), "1");
  EXPECT_STREQ(ini->GetValue("Volumen", "Sonido", ""), "100");
  EXPECT_STREQ(ini->GetValue("Volumen", "Musica", ""), "0");
  EXPECT_STREQ(ini->GetValue("Conexiones", "URL", ""), "https://example.org/x/");
  EXPECT_STREQ(ini->GetValue("Conexiones", "TiempoTramas", ""), "77");
  EXPECT_STREQ(ini->GetValue("Configuracion", "Intervalo", ""), "80");
  EXPECT_STREQ(ini->GetValue("Mio", "Nota", ""), "hola");
}

TEST_F(ArranqueTest, GarbageConfigurationGivesDefaults) {
  std::string basura(1 << 20, 'x');
  for (size_t i = 0; i < basura.size(); i += 7) basura[i] = static_cast<char>(i * 31);
  EscribirIni("[Pantalla]\n[Pantalla]\nVerFrames=sí\n" + basura + "\n[Volumen]\nSonido=abc\n");
  ASSERT_EQ(Correr(3), 0);
  auto ini = Ini(carpeta / "TarvellaOnline.ini");
  EXPECT_STREQ(ini->GetValue("Volumen", "Sonido", ""), "90");
  EXPECT_STREQ(ini->GetValue("Pantalla", "VerFrames", ""), "1");
}

TEST_F(ArranqueTest, ConfigurationThatCannotBeWrittenDoesNotStopTheGame) {
  EscribirIni("[Conexiones]\nURL=https://example.org/\n");
  fs::create_directory(carpeta / "TarvellaOnline.ini.tmp");  // the save cannot go through
  ASSERT_EQ(Correr(10), 0);
  auto ini = Ini(carpeta / "TarvellaOnline.ini");
  EXPECT_STREQ(ini->GetValue("Conexiones", "URL", ""), "https://example.org/");  // the old file is intact
  EXPECT_EQ(ini->GetValue("Version", "Version", nullptr), nullptr);
}

TEST_F(ArranqueTest, MissingSplashEndsTheProgram) {
  fs::remove(carpeta / "Graficos" / "Logo.bmp");
  EXPECT_EQ(Correr(10), 1);
  EXPECT_FALSE(fs::exists(carpeta / "TarvellaOnline.ini"));
}

TEST_F(ArranqueTest, ExitQuestionAnsweredNoKeepsRunningAndSiCloses) {
  uint32_t presentados = 0;
  // Close asked at tick 5 and answered "no" with Escape: the run goes on to the end.
  ASSERT_EQ(Correr(40, "5 close\n10 key down Escape\n11 key up Escape\n", &presentados), 0);
  EXPECT_GE(presentados, 40u);
  fs::remove(carpeta / "TarvellaOnline.ini");
  // Answered "si" with Enter: it closes there and saves.
  ASSERT_EQ(Correr(400, "5 close\n10 key down Return\n", &presentados), 0);
  EXPECT_LT(presentados, 20u);
  EXPECT_TRUE(fs::exists(carpeta / "TarvellaOnline.ini"));
}

TEST_F(ArranqueTest, ScriptScreenshotIsA640By480Png) {
  ASSERT_EQ(Correr(10, "4 screenshot " + (carpeta / "a.png").string() + "\n"), 0);
  SDL_Surface* s = SDL_LoadBMP((carpeta / "a.png").c_str());  // not a BMP: must fail
  EXPECT_EQ(s, nullptr);
  std::ifstream f(carpeta / "a.png", std::ios::binary);
  char cabecera[24] = {};
  f.read(cabecera, sizeof cabecera);
  EXPECT_EQ(std::string(cabecera + 1, 3), "PNG");
  auto be32 = [&](int o) {
    return (uint8_t(cabecera[o]) << 24) | (uint8_t(cabecera[o + 1]) << 16) | (uint8_t(cabecera[o + 2]) << 8) |
           uint8_t(cabecera[o + 3]);
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 480u);
}

}  // namespace
