/*
 * Runs the whole program headless through TF_Principal in a throwaway folder, then checks what it
 * leaves on disk and the exit code it returns. The disk results cover the folders and language
 * file of a first run, how the configuration file is read and saved, and the screenshots it takes.
 * Each test gets a folder named after itself that holds only a splash bitmap and one player
 * profile, and then calls Correr once or more. A run is steered by a tick budget, a fixed seed and
 * an optional event script written to guion.txt. Saved files are read back through SimpleIni, so
 * the checks see what the game wrote rather than what the test wrote.
 */
#include "shell/principal.h"

#include <SDL.h>
#include <SimpleIni.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;

namespace {

// A program folder holding only the splash picture, and a headless run in it.
class ArranqueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name keeps the folders of separate tests apart, and remove_all first clears
    // anything left by an earlier run that stopped before TearDown.
    carpeta = fs::temp_directory_path() /
              ("tarvella_arranque_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta / "Graficos");
    // A 64 by 32 surface saved as Graficos/Logo.bmp serves as the splash picture; without it the
    // run exits with 1, as MissingSplashEndsTheProgram shows.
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
    // Headless with a fixed tick budget and a fixed seed; CarpetaPrograma is given with its
    // trailing slash.
    TOpcionesJuego o;
    o.Plataforma.Headless = true;
    o.Plataforma.Ticks = ticks;
    o.Semilla = 7;
    o.CarpetaPrograma = carpeta.string() + "/";
    // An empty script means no script at all: Guion stays unset and no guion.txt is written.
    if (!guion.empty()) {
      o.Plataforma.Guion = (carpeta / "guion.txt").string();
      std::ofstream(o.Plataforma.Guion) << guion;
    }
    TF_Principal p(o);
    const int r = p.Ejecutar();
    // TicksPresentados is read while p still exists, so the count belongs to this run only.
    if (presentados) *presentados = p.Plataforma().TicksPresentados();
    return r;
  }
  std::unique_ptr<CSimpleIniA> Ini(const fs::path& f) {
    // The true argument puts SimpleIni in UTF-8 mode, so the byte comparisons below are on UTF-8
    // text.
    auto ini = std::make_unique<CSimpleIniA>(true);
    ini->LoadFile(f.c_str());
    return ini;
  }
  // Binary mode writes the bytes exactly as given, including the NUL and lone carriage returns the
  // damaged-configuration cases rely on.
  void EscribirIni(const std::string& texto) { std::ofstream(carpeta / "TarvellaOnline.ini", std::ios::binary) << texto; }

  fs::path carpeta;
};

TEST_F(ArranqueTest, FirstRunCreatesFoldersLanguageAndConfiguration) {
  // Sixty ticks on a folder with no configuration is a first run: it must create every program
  // folder, write Español.lng and TarvellaOnline.ini, and exit with 0.
  ASSERT_EQ(Correr(60), 0);
  for (const char* c : {"Enemigos", "Fonts", "Graficos", "Lenguajes", "Mapas", "Musica", "Paises", "SnapShots",
                        "Sonidos", "Jugadores"})
    EXPECT_TRUE(fs::is_directory(carpeta / c)) << c;
  auto lng = Ini(carpeta / "Lenguajes" / "Español.lng");
  CSimpleIniA::TNamesDepend claves;
  lng->GetAllKeys("Mensajes", claves);
  // The written Spanish language file must hold exactly 136 keys in its Mensajes section.
  EXPECT_EQ(claves.size(), 136u);
  auto ini = Ini(carpeta / "TarvellaOnline.ini");
  EXPECT_STREQ(ini->GetValue("Version", "Version", ""), "0.07");
  EXPECT_STREQ(ini->GetValue("Version", "SubVersion", ""), "A");
  EXPECT_STREQ(ini->GetValue("Teclas", "Salir", ""), "27");
  EXPECT_STREQ(ini->GetValue("Joystick", "Salir", ""), "12");
  EXPECT_STREQ(ini->GetValue("Configuracion", "Idioma", ""), "español");
  EXPECT_EQ(ini->GetValue("Conexiones", "URL", nullptr), nullptr);  // never written
  // No TarvellaOnline.ini.tmp may remain beside the configuration once the run has ended.
  EXPECT_FALSE(fs::exists(carpeta / "TarvellaOnline.ini.tmp"));
}

TEST_F(ArranqueTest, ClampsOnReadAndKeepsKeysItNeverWrites) {
  // Out-of-range values are clamped on reading and saved clamped: CanalAlpha 7 becomes 1, Sonido
  // 250 becomes 100 and Musica -3 becomes 0. Keys the game never writes, such as the Conexiones
  // values and the [Mio] section, pass through unchanged.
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
  // One mebibyte of x, with every seventh byte replaced by the low byte of i*31 (0 at i=0, so NUL
  // and control bytes appear). A duplicated [Pantalla] header and non-numeric values sit around
  // it.
  std::string basura(1 << 20, 'x');
  for (size_t i = 0; i < basura.size(); i += 7) basura[i] = static_cast<char>(i * 31);
  EscribirIni("[Pantalla]\n[Pantalla]\nVerFrames=sí\n" + basura + "\n[Volumen]\nSonido=abc\n");
  ASSERT_EQ(Correr(3), 0);
  auto ini = Ini(carpeta / "TarvellaOnline.ini");
  // Unreadable values fall back to their defaults: Sonido=abc is saved as 90 and VerFrames=sí as
  // 1.
  EXPECT_STREQ(ini->GetValue("Volumen", "Sonido", ""), "90");
  EXPECT_STREQ(ini->GetValue("Pantalla", "VerFrames", ""), "1");
}

TEST_F(ArranqueTest, ConfigurationThatCannotBeWrittenDoesNotStopTheGame) {
  // A save onto a full disk: the old file stays byte for byte.
  std::string viejo = "[Conexiones]\nURL=https://example.org/\n[Mio]\n";
  // The old file grows past 26661 bytes, more than three times the 8192-byte file-size limit set
  // below, so any full rewrite hits the limit part way through.
  for (int i = 0; viejo.size() < 26661; ++i) viejo += "Clave" + std::to_string(i) + "=valor\n";
  EscribirIni(viejo);
  rlimit antes{};
  getrlimit(RLIMIT_FSIZE, &antes);
  rlimit lleno = antes;
  lleno.rlim_cur = 8192;
  // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the test
  // process. Both the signal and the limit are restored before any assertion can return early.
  auto senal = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &lleno);
  const int r = Correr(10);
  setrlimit(RLIMIT_FSIZE, &antes);
  std::signal(SIGXFSZ, senal);
  ASSERT_EQ(r, 0);
  std::ifstream f(carpeta / "TarvellaOnline.ini", std::ios::binary);
  // The configuration must equal the old bytes exactly, and the loop below checks that no
  // TarvellaOnline.ini.* leftover remains in the folder.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), viejo);
  for (const auto& e : fs::directory_iterator(carpeta))
    EXPECT_FALSE(e.path().filename().string().rfind("TarvellaOnline.ini.", 0) == 0) << "left behind: " << e.path();
}

TEST_F(ArranqueTest, MissingSplashEndsTheProgram) {
  fs::remove(carpeta / "Graficos" / "Logo.bmp");
  // Without the splash the run returns 1 and stops before any configuration is saved.
  EXPECT_EQ(Correr(10), 1);
  EXPECT_FALSE(fs::exists(carpeta / "TarvellaOnline.ini"));
}

TEST_F(ArranqueTest, ExitQuestionAnsweredNoKeepsRunningAndSiCloses) {
  uint32_t presentados = 0;
  // Close asked at tick 5 and answered "no" with Escape: the run goes on to the end.
  ASSERT_EQ(Correr(40, "5 close\n10 key down Escape\n11 key up Escape\n", &presentados), 0);
  // At least 40 presented frames shows the run went on to its full tick budget after the "no".
  EXPECT_GE(presentados, 40u);
  // Removing the file lets the second run show that it saves when it closes.
  fs::remove(carpeta / "TarvellaOnline.ini");
  // Answered "si" with Enter: it closes there and saves.
  ASSERT_EQ(Correr(400, "5 close\n10 key down Return\n", &presentados), 0);
  // Fewer than 20 of 400 frames means the program left soon after Return at tick 10.
  EXPECT_LT(presentados, 20u);
  EXPECT_TRUE(fs::exists(carpeta / "TarvellaOnline.ini"));
}

TEST_F(ArranqueTest, ScriptScreenshotIsA640By480Png) {
  // The name ends in .png, but the checks test the bytes. SDL_LoadBMP must refuse the file, and
  // bytes 1 to 3 must spell PNG. The big-endian words at offsets 16 and 20, the width and height
  // in the PNG header chunk, must be 640 and 480.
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

// Damaged configurations: every key that can be read survives the next save.
TEST_F(ArranqueTest, DamagedConfigurationKeepsEveryReadableKey) {
  using namespace std::string_literals;
  // Each case damages the file differently but keeps Volumen/Sonido=40 and Mio/Nota=hola readable.
  const struct {
    const char* Caso;
    std::string Texto;
  } Casos[] = {
      {"NUL byte", "[Volumen]\nSonido=40\nSonidosOn=\x00\n[Configuracion]\nIdioma=english\n[Mio]\nNota=hola\n"s},
      {"header without ]", "[Volumen]\nSonido=40\n[Pantalla\nVerFrames=0\n[Configuracion]\nIdioma=english\n[Mio]\nNota=hola\n"},
      {"stray carriage return", "[Volumen]\nSonido=40\n[Pant\ralla]\n[Configuracion]\nIdioma=english\n[Mio]\nNota=hola\n"},
      {"stray Windows byte", "[Volumen]\nSonido=40\n[Configuracion]\nIdioma=english\n[Mio]\nNota=hola\nOtra=caf\xE9\n"},
  };
  // Each case runs twice, so the second run reads the first run's save. Sonido and Nota must
  // survive both runs, and the saved bytes must hold no NUL, no unclosed [Pantalla header and no
  // carriage return.
  for (const auto& C : Casos) {
    EscribirIni(C.Texto);
    ASSERT_EQ(Correr(3), 0) << C.Caso;
    ASSERT_EQ(Correr(3), 0) << C.Caso;  // saved twice: nothing piles up
    std::ifstream f(carpeta / "TarvellaOnline.ini", std::ios::binary);
    const std::string guardado(std::istreambuf_iterator<char>(f), {});
    auto ini = Ini(carpeta / "TarvellaOnline.ini");
    EXPECT_STREQ(ini->GetValue("Volumen", "Sonido", ""), "40") << C.Caso;
    EXPECT_STREQ(ini->GetValue("Mio", "Nota", ""), "hola") << C.Caso;
    EXPECT_EQ(guardado.find('\0'), std::string::npos) << C.Caso;
    EXPECT_EQ(guardado.find("[Pantalla\n"), std::string::npos) << C.Caso;
    EXPECT_EQ(guardado.find('\r'), std::string::npos) << C.Caso;
  }
  // Only the last case is on disk here; its lone byte E9 comes back as the two-byte UTF-8 sequence
  // C3 A9.
  auto ini = Ini(carpeta / "TarvellaOnline.ini");
  EXPECT_STREQ(ini->GetValue("Mio", "Otra", ""), "caf\xC3\xA9");
}

// Mostly UTF-8 with a stray Windows byte: the UTF-8 language name still matches.
TEST_F(ArranqueTest, LanguageNamedInUtf8SurvivesAStrayWindowsByte) {
  fs::create_directories(carpeta / "Lenguajes");
  // The configured name differs from the file name only in case, and the saved Idioma comes back
  // lowercased in UTF-8. The lone F1 byte in Nota is saved as UTF-8.
  std::ofstream(carpeta / "Lenguajes" / "ESPAÑOL.lng") << "[Botones]\nb1=vale@\n";
  std::ofstream(carpeta / "Lenguajes" / "english.lng") << "[Botones]\nb1=ok@\n";
  EscribirIni("[Configuracion]\nIdioma=ESPA\xC3\x91OL\n[Mio]\nNota=se\xF1or\n");
  ASSERT_EQ(Correr(3), 0);
  auto ini = Ini(carpeta / "TarvellaOnline.ini");
  EXPECT_STREQ(ini->GetValue("Configuracion", "Idioma", ""), "espa\xC3\xB1ol");
  EXPECT_STREQ(ini->GetValue("Mio", "Nota", ""), "se\xC3\xB1or");
}

// A language file whose name holds line breaks is no language, and nothing is injected.
TEST_F(ArranqueTest, LanguageFileNamesWithLineBreaksAreNotListed) {
  fs::create_directories(carpeta / "Lenguajes");
  // The file name holds newlines and an ini section. It must not be listed, so Idioma=x falls back
  // to español, and no [Trucos] section reaches the saved file.
  std::ofstream(carpeta / "Lenguajes" / "x\n[Trucos]\nInvulnerable=1\n.lng") << "[Botones]\nb1=ok@\n";
  EscribirIni("[Configuracion]\nIdioma=x\n");
  ASSERT_EQ(Correr(3), 0);
  auto ini = Ini(carpeta / "TarvellaOnline.ini");
  EXPECT_EQ(ini->GetValue("Trucos", "Invulnerable", nullptr), nullptr);
  EXPECT_STREQ(ini->GetValue("Configuracion", "Idioma", ""), "español");
}

// Leaving while the game is still loading ends the program cleanly.
TEST_F(ArranqueTest, EscapeAndReturnDuringLoadingEndTheProgram) {
  uint32_t presentados = 0;
  // Escape at tick 0 and Return at tick 1, while the game is still loading, must end the run long
  // before 400 frames, with exit code 0 and the configuration saved.
  ASSERT_EQ(Correr(400, "0 key down Escape\n1 key down Return\n", &presentados), 0);
  EXPECT_LT(presentados, 20u);
  EXPECT_TRUE(fs::exists(carpeta / "TarvellaOnline.ini"));
}

// Links planted at the old fixed temporary names are never written through.
TEST_F(ArranqueTest, PlantedLinksAreNotFollowed) {
  fs::create_directories(carpeta / "Lenguajes");
  std::ofstream(carpeta / "fuera.txt") << "intacto";
  // Symlinks sit at the .tmp names beside both files. The run must leave fuera.txt unchanged and
  // leave the configuration and language file as regular files, not links.
  fs::create_symlink(carpeta / "fuera.txt", carpeta / "TarvellaOnline.ini.tmp");
  fs::create_symlink(carpeta / "fuera.txt", carpeta / "Lenguajes" / "Español.lng.tmp");
  ASSERT_EQ(Correr(3), 0);
  std::ifstream f(carpeta / "fuera.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "intacto");
  EXPECT_EQ(fs::symlink_status(carpeta / "TarvellaOnline.ini").type(), fs::file_type::regular);
  EXPECT_EQ(fs::symlink_status(carpeta / "Lenguajes" / "Español.lng").type(), fs::file_type::regular);
}

// Files that are no regular files are refused at once, never waited for.
TEST_F(ArranqueTest, FifosAreRefusedWithoutBlocking) {
  // FIFOs stand where the configuration, Graficos.ini and gamecontrollerdb.txt would be read.
  // Opening a FIFO for reading blocks until a writer appears, so finishing the run at all shows
  // they were refused; the configuration FIFO must also stay in place.
  ASSERT_EQ(::mkfifo((carpeta / "TarvellaOnline.ini").c_str(), 0644), 0);
  fs::create_directories(carpeta / "Graficos");
  ASSERT_EQ(::mkfifo((carpeta / "Graficos" / "Graficos.ini").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((carpeta / "gamecontrollerdb.txt").c_str(), 0644), 0);
  ASSERT_EQ(Correr(5), 0);
  EXPECT_EQ(fs::status(carpeta / "TarvellaOnline.ini").type(), fs::file_type::fifo);  // never replaced
  fs::remove(carpeta / "Graficos" / "Logo.bmp");
  // A FIFO in place of the splash counts as no splash, so the run exits with 1.
  ASSERT_EQ(::mkfifo((carpeta / "Graficos" / "Logo.bmp").c_str(), 0644), 0);
  EXPECT_EQ(Correr(5), 1);
}

}  // namespace
