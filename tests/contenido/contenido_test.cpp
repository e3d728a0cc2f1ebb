// The built program folder holds every graphic, sound and tune the game asks for.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/lista_graficos.h"
#include "engine/sdl2_frame.h"
#include "engine/sonido_engine.h"

namespace fs = std::filesystem;

namespace {

// Juego comes from TARVELLA_GAME_DIR, fixed at build time, so every test reads the built content
// in place rather than a copy of it.
const fs::path Juego = TARVELLA_GAME_DIR;

// Each test needs a frame drawing onto a 640x480 surface. SetUp skips the whole test when the
// content is not built, and it judges that by Graficos/Graficos.ini alone.
class ContenidoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(Juego / "Graficos" / "Graficos.ini")) GTEST_SKIP() << "the game's content is not built";
    // ASSERT ends SetUp here, so a test body never runs without a surface to load graphics onto.
    ASSERT_TRUE(frame.CrearEnSuperficie(640, 480));
  }
  TSDL2Frame frame;
};

// Each row is a graphic's name in Graficos.ini, the least frame count it may have, and a number
// that must divide the count. For example, Fuego {3,3} passes with 3 or 6 frames but fails with 4,
// while Burbuja {30,1} passes with any count from 30 up.
struct Esperado {
  const char* nombre;
  uint32_t frames;      // at least this many
  uint32_t multiploDe;  // the count is a multiple of this (1: any)
};

TEST_F(ContenidoTest, CommonGraphicsHaveTheFramesTheActorsUse) {
  // The list loads onto the frame's SDL screen surface. The folder passed ends in "/" so that the
  // file names read from the ini follow it directly.
  TVLMListaGraficos lista(frame.SDLPantalla());
  ASSERT_TRUE(lista.CargarGraficosFicheroIni((Juego / "Graficos" / "Graficos.ini").string(),
                                             (Juego / "Graficos").string() + "/"));
  std::vector<Esperado> esperados = {
      {"Burbuja", 30, 1},         {"BurbujaFuego", 1, 1},     {"BurbujaRayo", 1, 1},   {"BurbujaAgua", 1, 1},
      {"Extend", 6, 1},           {"DisparoBurbuja", 9, 1},   {"FrutasEnemigos", 47, 1}, {"FrutasBaston", 11, 1},
      {"Frutas", 60, 1},          {"Regalos", 50, 1},         {"ExplosionBurbuja", 2, 1}, {"ExplosionFruta", 2, 1},
      {"Rayo", 1, 1},             {"Collar", 1, 1},           {"Fuego", 3, 3},         {"Agua", 16, 1},
      {"HurryUp", 1, 1},          {"DisparoFantasma", 3, 3},  {"DisparoPelut", 6, 6},  {"Marcador", 1, 1},
      {"MiniExtend", 6, 1},       {"Continue", 2, 1},         {"MarcoChat", 1, 1},     {"CursorMenu", 2, 1},
      {"Logo", 1, 1},             {"Fonts", 1, 1},            {"NumerosPeques", 1, 1}, {"NumerosGrandes", 1, 1},
      {"ContinueNumeros", 1, 1},
  };
  for (const auto& e : esperados) {
    TVLMGrafico* g = lista.Get(e.nombre);
    // ASSERT stops at the first missing name because the next two lines dereference g.
    ASSERT_NE(g, nullptr) << e.nombre;
    EXPECT_GE(g->PatternCount(), e.frames) << e.nombre;
    EXPECT_EQ(g->PatternCount() % e.multiploDe, 0u) << e.nombre;
  }
  // Players 1 to 8 each need a sheet of at least 48 frames named JugadorN, an "fN" graphic of
  // exactly 2 frames, and a "vidaN" graphic.
  for (int i = 1; i <= 8; ++i) {
    const std::string n = std::to_string(i);
    ASSERT_NE(lista.Get("Jugador" + n), nullptr) << n;
    EXPECT_GE(lista.Get("Jugador" + n)->PatternCount(), 48u) << n;
    ASSERT_NE(lista.Get("f" + n), nullptr) << n;
    EXPECT_EQ(lista.Get("f" + n)->PatternCount(), 2u) << n;
    EXPECT_NE(lista.Get("vida" + n), nullptr) << n;
  }
  // Logo was already found non-null in the loop above. The splash is also opened directly with
  // SDL_LoadBMP, outside the list, so Logo.bmp must be a BMP that SDL reads on its own.
  TVLMGrafico* logo = lista.Get("Logo");
  EXPECT_EQ(logo->PatternWidth(), 640u);
  EXPECT_EQ(logo->PatternHeight(), 480u);
  SDL_Surface* splash = SDL_LoadBMP((Juego / "Graficos" / "Logo.bmp").c_str());
  ASSERT_NE(splash, nullptr);
  SDL_FreeSurface(splash);
}

TEST_F(ContenidoTest, EnemySheetsHoldTheirEightGroups) {
  TVLMListaGraficos lista(frame.SDLPantalla());
  ASSERT_TRUE(lista.CargarGraficosFicheroIni((Juego / "Enemigos" / "Graficos.ini").string(),
                                             (Juego / "Enemigos").string() + "/"));
  // Enemy01A to Enemy08A need at least 16 frames and a count that is a multiple of 8, so the sheet
  // splits into eight equal groups. For example, 16 frames is eight groups of 2.
  for (int k = 1; k <= 8; ++k) {
    const std::string n = "Enemy0" + std::to_string(k) + "A";
    TVLMGrafico* g = lista.Get(n);
    ASSERT_NE(g, nullptr) << n;
    EXPECT_GE(g->PatternCount(), 16u) << n;
    EXPECT_EQ(g->PatternCount() % 8, 0u) << n;
  }
  ASSERT_NE(lista.Get("Ballena"), nullptr);
  EXPECT_EQ(lista.Get("Ballena")->PatternCount() % 2, 0u);
  ASSERT_NE(lista.Get("Boss_04A"), nullptr);
  EXPECT_GE(lista.Get("Boss_04A")->PatternCount(), 10u);
  EXPECT_TRUE(fs::exists(Juego / "Enemigos" / "Enemigos.ini"));
}

TEST_F(ContenidoTest, EverySoundAndTuneLoads) {
  TVLMSonidoEngine sonido(true, true, 100, 15);
  // ASSERT stops before any list is read when the engine reports it is not initialised; the lists
  // below would then only add misleading failures.
  ASSERT_TRUE(sonido.Inicializado());
  ASSERT_TRUE(sonido.CargarSonidosFicheroIni((Juego / "Sonidos" / "Sonidos.ini").string(),
                                             (Juego / "Sonidos").string() + "/"));
  ASSERT_TRUE(sonido.CargarMusicasFicheroIni((Juego / "Musica" / "Musicas.ini").string(),
                                             (Juego / "Musica").string() + "/"));
  for (const char* s : {"Salto", "Disparo", "Muerte", "Vida", "Letra", "CogerComida", "CogerRegalo", "MatarEnemigo",
                        "Rayo", "REBOTE", "Campana", "Bomba", "FrutaBaston", "BallenaBlanca", "JugadorSale",
                        "CREDITO", "PAUSE", "Chat", "Error", "MenuCancelar"})
    EXPECT_TRUE(sonido.SonidoCargado(s)) << s;
  for (const char* m : {"INTRO", "EXTEND", "HURRYUP", "GAMEOVER", "MENU", "NORMAL", "RAPIDA", "CORAZON", "CONTINUE"})
    EXPECT_TRUE(sonido.MusicaCargada(m)) << m;
}

TEST_F(ContenidoTest, FlagsFontAndLanguagesAreThere) {
  int banderas = 0;
  // Every entry in Paises is counted and must decode with IMG_Load, so any file there that is not
  // a picture fails the test. At least 13 entries are required, and xx, es and gb must be among
  // them.
  for (const auto& e : fs::directory_iterator(Juego / "Paises")) {
    SDL_Surface* s = IMG_Load(e.path().c_str());
    EXPECT_NE(s, nullptr) << e.path().filename();
    if (s) SDL_FreeSurface(s);
    ++banderas;
  }
  EXPECT_GE(banderas, 13);
  for (const char* f : {"xx.gif", "es.gif", "gb.gif"}) EXPECT_TRUE(fs::exists(Juego / "Paises" / f)) << f;
  EXPECT_TRUE(fs::exists(Juego / "Fonts" / "verdana.ttf"));
  EXPECT_TRUE(fs::exists(Juego / "Lenguajes" / "Español.lng"));
  EXPECT_TRUE(fs::exists(Juego / "Lenguajes" / "English.lng"));
}

}  // namespace
