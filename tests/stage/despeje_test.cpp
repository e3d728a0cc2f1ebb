// Clearability: the game played by bots, headless, on given stages.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/stage/compilador_fase.h"
#include "tools/stage/despeje_fase.h"
#include "tests/stage/fase_prueba.h"
#include "tools/stage/fuente_fase.h"

namespace fs = std::filesystem;

namespace {

TDespejeFase::TOpciones Opciones() {
  TDespejeFase::TOpciones O;
  O.Juego = TARVELLA_GAME_DIR;
  return O;
}

TEST(DespejeTest, BotsClearShippedStagesTheBossIncluded) {
  if (!fs::exists(fs::path(TARVELLA_GAME_DIR) / "Mapas" / "TRONO")) GTEST_SKIP() << "the stages are not built";
  const TDespejeFase D(Opciones());
  EXPECT_NE(D.Cabecera().find("invulnerable"), std::string::npos);
  for (const char* Fase : {"PRADERA", "CARAMELO", "TRONO"}) {
    const TDespejeFase::TResultado R = D.Probar(std::string(TARVELLA_GAME_DIR) + "/Mapas/" + Fase);
    EXPECT_EQ(R.Fase, Fase);
    ASSERT_TRUE(R.Despejada()) << TDespejeFase::Linea(R);
    EXPECT_GT(R.Mejor()->TiempoMs, 1000);
    EXPECT_LE(R.Mejor()->TiempoMs, 300000);
  }
  // The EXTEND sequence's stage is never played from the catalogue.
  EXPECT_TRUE(D.Probar(std::string(TARVELLA_GAME_DIR) + "/Mapas/EXTEND").Omitida);
}

TEST(DespejeTest, AStageNotClearedInTimeFails) {
  if (!fs::exists(fs::path(TARVELLA_GAME_DIR) / "tarvella")) GTEST_SKIP() << "the game is not built";
  SDL_Init(SDL_INIT_VIDEO);
  TFasePrueba P;
  // A box, two blocks thick, holds the only enemy: no bot gets there within two seconds.
  std::string Mapa;
  for (int r = 0; r < 30; ++r) {
    std::string L = "XXXX" + std::string(32, '.') + "XXXX";
    if (r >= 28) L.replace(4, 32, std::string(32, '#'));
    if (r >= 8 && r <= 16) L.replace(14, 12, std::string(12, '#'));
    if (r >= 10 && r <= 14) L.replace(16, 8, std::string(8, '.'));
    if (r == 13) L[20] = 'a';
    Mapa += L + "\n";
  }
  const std::string Fuente = "[Fase]\nNombre = Caja\nFondo = Fondo.png\n\n[Graficos]\n"
                             "Bloque.png = bloque color=#4080c0\nPared.png = bloque color=#204060\n"
                             "Fondo.png = fondo\n\n[Leyenda]\n# = Bloque.png\nX = Pared.png\n\n"
                             "[Actores]\na = enemigo 1A velocidad=30\n\n[Mapa]\n" + Mapa;
  std::ofstream(P.Programa() + "/caja.fase") << Fuente;
  TFuenteFase F;
  std::vector<std::string> Errores;
  ASSERT_TRUE(F.Leer(P.Programa() + "/caja.fase", Errores) && TCompiladorFase().Compilar(F, P.Fase("CAJA"), Errores))
      << (Errores.empty() ? "" : Errores[0]);
  SDL_Quit();
  auto O = Opciones();
  O.Semillas = 2;
  O.LimiteMs = 2000;
  const TDespejeFase::TResultado R = TDespejeFase(O).Probar(P.Fase("CAJA"));
  EXPECT_FALSE(R.Despejada());
  ASSERT_EQ(R.Intentos.size(), 2u) << "every seed is tried before the stage fails";
  EXPECT_EQ(R.Intentos[0].Error, "") << "the stage was played";
  EXPECT_NE(TDespejeFase::Linea(R).find("NOT CLEARED"), std::string::npos);
}

TEST(DespejeTest, TheClearIsReadFromTheTraceForTheRightStage) {
  const fs::path T = fs::temp_directory_path() / ("tarvella_despeje_" + std::to_string(::getpid()) + ".jsonl");
  std::ofstream(T) << R"({"tick":1,"state":4,"stage":"UNO","timeInStage":15,"cleared":false})" "\n"
                   << R"({"tick":2,"state":4,"stage":"DOS","timeInStage":900,"cleared":true})" "\n"
                   << R"({"tick":3,"state":4,"stage":"UNO","timeInStage":4321,"cleared":true})" "\n"
                   << R"({"tick":4,"state":4,"stage":"UNO","timeInStage":4336,"cleared":true})" "\n";
  bool Jugada = false;
  EXPECT_EQ(TiempoDespeje(T.string(), "UNO", &Jugada), 4321);
  EXPECT_TRUE(Jugada);
  EXPECT_EQ(TiempoDespeje(T.string(), "TRES", &Jugada), -1);
  EXPECT_FALSE(Jugada);
  EXPECT_EQ(TiempoDespeje((T.string() + ".none"), "UNO"), -1);
  fs::remove(T);
}

}  // namespace
