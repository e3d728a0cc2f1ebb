// Clearability: the game played by bots, headless, on given stages.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/stage/calificacion_fase.h"
#include "tools/stage/compilador_fase.h"
#include "tools/stage/despeje_fase.h"
#include "stage/info_boss.h"
#include "stage/lector_ini.h"
#include "tests/stage/fase_prueba.h"
#include "tools/stage/fuente_fase.h"

namespace fs = std::filesystem;

namespace {

// Every test that plays the game starts from these options. Only the game folder is set, so every
// other field keeps the default from TOpciones. A test that needs fewer seeds or a shorter time
// limit copies the result and changes just those fields.
TDespejeFase::TOpciones Opciones() {
  TDespejeFase::TOpciones O;
  O.Juego = TARVELLA_GAME_DIR;
  return O;
}

// The hits the boss "A" of a shipped stage takes: Bosses.ini, overridden by the stage's file.
int GolpesDelJefe(const std::string& Fase) {
  // Neither load result is checked, so a file that fails to load does not stop the lookup. The
  // stage's reader is the override for the general one. The warnings collected in Avisos are
  // ignored, and only NHits is returned.
  TLectorIni General, DeFase;
  (void)General.Cargar(std::string(TARVELLA_GAME_DIR) + "/Enemigos/Bosses.ini");
  (void)DeFase.Cargar(std::string(TARVELLA_GAME_DIR) + "/Mapas/" + Fase + "/Enemigos.ini");
  TInfoBoss B;
  std::vector<std::string> Avisos;
  LeerInfoBoss(General, DeFase, "Boss_04A", B, Avisos);
  return B.NHits;
}

// Each stage in the list is played through TDespejeFase, and its best attempt must clear it in
// more than 1 s and at most 300 s. TRONO is the only stage checked for a boss: the bots' hits on
// it must match its configured count. The other stages report -1 for their boss hits.
TEST(DespejeTest, BotsClearShippedStagesTheBossIncluded) {
  // Only TRONO's folder is checked. If it exists, the loop assumes PRADERA and CARAMELO were built
  // too.
  if (!fs::exists(fs::path(TARVELLA_GAME_DIR) / "Mapas" / "TRONO")) GTEST_SKIP() << "the stages are not built";
  const TDespejeFase D(Opciones());
  // The report header must contain "invulnerable". The rating test further down instead uses bots
  // that can die.
  EXPECT_NE(D.Cabecera().find("invulnerable"), std::string::npos);
  for (const char* Fase : {"PRADERA", "CARAMELO", "TRONO"}) {
    const TDespejeFase::TResultado R = D.Probar(std::string(TARVELLA_GAME_DIR) + "/Mapas/" + Fase);
    EXPECT_EQ(R.Fase, Fase);
    // This is an ASSERT, so the loop stops at the first stage that was not cleared. Mejor() is
    // used right after, and it needs a successful attempt. Linea(R) prints the one-line report as
    // the failure message.
    ASSERT_TRUE(R.Despejada()) << TDespejeFase::Linea(R);
    // The lower bound rules out a stage that ends almost at once. The upper bound, 300000 ms, is
    // five minutes.
    EXPECT_GT(R.Mejor()->TiempoMs, 1000);
    EXPECT_LE(R.Mejor()->TiempoMs, 300000);
    if (std::string(Fase) == "TRONO") {
      // The expected value is the NHits that GolpesDelJefe reads for the same stage. GolpesJefe is
      // read from the trace only up to the boss's death, as LectorTrazaTest shows below.
      EXPECT_EQ(R.Mejor()->GolpesJefe, GolpesDelJefe(Fase)) << "the boss took every hit of its own";
    } else {
      // A stage where no boss ever shows up keeps -1, not 0.
      EXPECT_EQ(R.Mejor()->GolpesJefe, -1);
    }
  }
  // The EXTEND sequence's stage is never played from the catalogue.
  EXPECT_TRUE(D.Probar(std::string(TARVELLA_GAME_DIR) + "/Mapas/EXTEND").Omitida);
}

// Builds a stage from source text, compiles it into a temporary program folder, and plays it with
// two seeds and a 2 s limit. Both attempts must fail on time, not on an error.
TEST(DespejeTest, AStageNotClearedInTimeFails) {
  if (!fs::exists(fs::path(TARVELLA_GAME_DIR) / "tarvella")) GTEST_SKIP() << "the game is not built";
  // SDL video is needed while TFasePrueba saves its BMP images and while the stage is compiled. It
  // is shut down before the game is started as its own process.
  SDL_Init(SDL_INIT_VIDEO);
  TFasePrueba P;
  // A box, two blocks thick, holds the only enemy: no bot gets there within two seconds.
  std::string Mapa;
  // Each of the 30 rows is 40 characters: 4 wall 'X' on each side and 32 cells inside. Rows 28 and
  // 29 are a floor of blocks. Rows 8 to 16 get a solid 12-wide block at columns 14 to 25. Rows 10
  // to 14 then hollow out columns 16 to 23. That leaves a shell two blocks thick around the enemy
  // at row 13, column 20.
  for (int r = 0; r < 30; ++r) {
    std::string L = "XXXX" + std::string(32, '.') + "XXXX";
    if (r >= 28) L.replace(4, 32, std::string(32, '#'));
    if (r >= 8 && r <= 16) L.replace(14, 12, std::string(12, '#'));
    if (r >= 10 && r <= 14) L.replace(16, 8, std::string(8, '.'));
    if (r == 13) L[20] = 'a';
    Mapa += L + "\n";
  }
  // Graficos makes images from plain colours, Leyenda maps the map characters to them, and Actores
  // turns 'a' into a 1A enemy with speed 30. The map rows are appended last, under [Mapa].
  const std::string Fuente = "[Fase]\nNombre = Caja\nFondo = Fondo.png\n\n[Graficos]\n"
                             "Bloque.png = bloque color=#4080c0\nPared.png = bloque color=#204060\n"
                             "Fondo.png = fondo\n\n[Leyenda]\n# = Bloque.png\nX = Pared.png\n\n"
                             "[Actores]\na = enemigo 1A velocidad=30\n\n[Mapa]\n" + Mapa;
  std::ofstream(P.Programa() + "/caja.fase") << Fuente;
  TFuenteFase F;
  std::vector<std::string> Errores;
  // The && skips compiling when reading failed. The first error, if there is one, becomes the
  // failure message.
  ASSERT_TRUE(F.Leer(P.Programa() + "/caja.fase", Errores) && TCompiladorFase().Compilar(F, P.Fase("CAJA"), Errores))
      << (Errores.empty() ? "" : Errores[0]);
  SDL_Quit();
  auto O = Opciones();
  // Two seeds and a 2000 ms limit keep the run short. The attempt count checked below must then be
  // exactly 2.
  O.Semillas = 2;
  O.LimiteMs = 2000;
  const TDespejeFase::TResultado R = TDespejeFase(O).Probar(P.Fase("CAJA"));
  EXPECT_FALSE(R.Despejada());
  ASSERT_EQ(R.Intentos.size(), 2u) << "every seed is tried before the stage fails";
  // An empty Error on the first attempt shows the game really ran the stage. So the failure comes
  // from the time limit, not from the game failing.
  EXPECT_EQ(R.Intentos[0].Error, "") << "the stage was played";
  EXPECT_NE(TDespejeFase::Linea(R).find("NOT CLEARED (not cleared in time)"), std::string::npos)
      << TDespejeFase::Linea(R);
}

// Builds hand-made results and checks only the reason text inside "NOT CLEARED (...)". No game is
// run.
TEST(DespejeTest, TheReportSaysWhyNoSeedClearedTheStage) {
  // An AtascoMs of -1 means the attempt never stalled, the same value TLectorTraza keeps for a
  // stage that kept going.
  auto Intento = [](uint32_t Semilla, int32_t AtascoMs, bool SinVidas, const char* Error) {
    TDespejeFase::TIntento I;
    I.Semilla = Semilla;
    I.AtascoMs = AtascoMs;
    I.SinVidas = SinVidas;
    I.Error = Error;
    return I;
  };
  const struct {
    std::vector<TDespejeFase::TIntento> Intentos;
    const char* Motivo;
  } Casos[] = {
      {{Intento(1, -1, false, ""), Intento(2, 75015, false, "")},
       "stalled: no enemy lost and no point scored for 60 s, at 75.0 s"},
      {{Intento(1, 61000, false, ""), Intento(2, -1, true, "")}, "stalled: no enemy lost and no point scored for 60 s, at 61.0 s"},
      {{Intento(1, -1, true, "")}, "every player lost every life"},
      {{Intento(1, 61000, false, ""), Intento(2, -1, false, "the game failed (exit status 3)")},
       "the game failed (exit status 3)"},
  };
  // From the cases, a stall on any seed is reported before a seed that lost all its lives or
  // simply ran out. A game error is reported before a stall. The stall time is shown in seconds
  // with one decimal, so 75015 ms becomes 75.0 s.
  for (const auto& C : Casos) {
    TDespejeFase::TResultado R;
    R.Fase = "PRUEBA";
    R.Intentos = C.Intentos;
    EXPECT_NE(TDespejeFase::Linea(R).find(std::string("NOT CLEARED (") + C.Motivo + ")"), std::string::npos)
        << TDespejeFase::Linea(R);
  }
}

// Lines as the trace writes them, with only the keys the reader needs.
std::string LineaTraza(const char* Fase, int Tiempo, int Puntos1, int Muriendo1, int Vivos, bool Despejada = false) {
  // Only player 1's score and dying counter vary; player 2 stays at zero. The living enemies all
  // share id 1, and one dead enemy with id 2 is always appended at the end.
  std::string L = R"({"tick":1,"state":4,"stage":")" + std::string(Fase) + R"(","stageIndex":0,"timeInStage":)" +
                  std::to_string(Tiempo) + R"(,"cleared":)" + (Despejada ? "true" : "false") +
                  R"(,"players":[{"slot":1,"score":)" + std::to_string(Puntos1) + R"(,"lives":3,"dying":)" +
                  std::to_string(Muriendo1) + R"(},{"slot":2,"score":0,"lives":3,"dying":0}],"enemies":[)";
  for (int i = 0; i < Vivos; ++i) L += std::string(i ? "," : "") + R"({"id":1,"dead":false})";
  return L + R"(,{"id":2,"dead":true}],"bubbles":[]})";
}

// Only the enemy of class "M" counts as the boss. Its hits are taken at 3, then 12 on the line
// where dead turns true. The later 13 is ignored, and the class "N" enemy's 7 never counts.
TEST(LectorTrazaTest, TheBossHitsAreReadUpToItsDeath) {
  auto Linea = [](int Tiempo, const char* Jefe) {
    return R"({"tick":1,"state":4,"stage":"JEFE","stageIndex":0,"timeInStage":)" + std::to_string(Tiempo) +
           R"(,"cleared":false,"players":[],"enemies":[{"id":1,"class":"N","dead":false,"hits":7},)" + Jefe +
           R"(],"bubbles":[]})";
  };
  TLectorTraza T;
  T.Linea(Linea(15, R"({"id":2,"class":"N","dead":false,"hits":0})"));
  EXPECT_EQ(T.Fases()[0].GolpesJefe, -1) << "no boss yet; an ordinary enemy's hits do not count";
  T.Linea(Linea(30, R"({"id":2,"class":"M","dead":false,"hits":3})"));
  T.Linea(Linea(45, R"({"id":2,"class":"M","dead":true,"hits":12})"));
  // Hits after its death (a bubble meeting the falling boss) are not its fight.
  T.Linea(Linea(60, R"({"id":2,"class":"M","dead":true,"hits":13})"));
  EXPECT_EQ(T.Fases()[0].GolpesJefe, 12);
  EXPECT_TRUE(T.Fases()[0].JefeMuerto);
}

// For stage UNO, the dying counter goes 0, 0, 30, 45, 0. It returns to 0 once, so one life is
// lost. Points are the gain from the stage's first line: 500 - 0 here, and 900 - 500 = 400 for
// DOS. The last change is the enemy lost at 2015 ms. At 62000 only 59985 ms have passed, so the
// stage is not stalled. At 63100, 61085 ms have passed, so it is stalled, and AtascoMs keeps the
// time of that line.
TEST(LectorTrazaTest, DeathsPointsAndAStallAreReadPerStage) {
  TLectorTraza T;
  // Stage UNO: a death (dying leaves 0 once), 500 points, an enemy lost, then a minute and
  // more without anything happening.
  for (const std::string& L : {LineaTraza("UNO", 15, 0, 0, 3), LineaTraza("UNO", 1000, 500, 0, 3),
                               LineaTraza("UNO", 2000, 500, 30, 3), LineaTraza("UNO", 2015, 500, 45, 2),
                               LineaTraza("UNO", 3000, 500, 0, 2), LineaTraza("UNO", 62000, 500, 0, 2)})
    T.Linea(L);
  ASSERT_EQ(T.Fases().size(), 1u);
  EXPECT_EQ(T.Fases()[0].VidasPerdidas, 1);
  EXPECT_EQ(T.Fases()[0].Puntos, 500);
  EXPECT_FALSE(T.Atascada()) << "59 s since the enemy was lost";
  T.Linea(LineaTraza("UNO", 63100, 500, 0, 2));
  EXPECT_TRUE(T.Atascada());
  EXPECT_EQ(T.Fases()[0].AtascoMs, 63100);
  // Stage DOS, fed in pieces as the file grows: points keep it going, and it is cleared.
  const std::string Trozos = LineaTraza("DOS", 15, 500, 0, 1) + "\n" + LineaTraza("DOS", 50000, 900, 0, 1) + "\n" +
                             LineaTraza("DOS", 100000, 900, 0, 0, true) + "\n";
  // Byte 100 falls inside the first line. Trozo must therefore hold the partial line until the
  // second piece completes it.
  T.Trozo(Trozos.substr(0, 100));
  T.Trozo(Trozos.substr(100));
  ASSERT_EQ(T.Fases().size(), 2u);
  EXPECT_TRUE(T.Fases()[1].Despejada);
  // TiempoMs is the time on the line where "cleared" became true. The points at 50000 ms had reset
  // the stall clock, so AtascoMs stays -1.
  EXPECT_EQ(T.Fases()[1].TiempoMs, 100000);
  EXPECT_EQ(T.Fases()[1].Puntos, 400);
  EXPECT_EQ(T.Fases()[1].AtascoMs, -1);
  EXPECT_FALSE(T.Atascada());
}

// Caidas flags two things. One is a stage that falls below the mean of the five stages before it,
// by more than the 0.25 tolerance allows. The other is a block of five stages whose average is no
// harder than the previous block. In the case 1 to 10, block 6 to 10 averages 8 against 3, so
// nothing is flagged. Three stages give no report.
TEST(CalificacionTest, TheCurveFallsBackBelowTheFiveBeforeOrInABlockNoHarder) {
  auto Notas = [](std::initializer_list<double> D) {
    std::vector<TCalificacion::TNota> N;
    for (double d : D) {
      N.emplace_back();
      N.back().Fase = "F" + std::to_string(N.size());
      N.back().Dificultad = d;
    }
    return N;
  };
  const struct {
    std::vector<TCalificacion::TNota> Notas;
    std::vector<std::string> Caidas;  // the start of each report line
  } Casos[] = {
      {Notas({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), {}},
      // Stage 7 rates 2, far below the mean 4 of stages 2 to 6.
      {Notas({1, 2, 3, 4, 5, 6, 2, 8, 9, 10}), {"F7 (stage 7) rates 2.0, below the mean 4.0"}},
      // Each stage within the tolerance, but the second block is no harder than the first.
      {Notas({5, 5, 5, 5, 5, 5, 5, 5, 5, 5}), {"stages 6 to 10 rate 5.0 on average, no harder than 5.0"}},
      {Notas({1, 2, 3}), {}},
  };
  for (const auto& C : Casos) {
    const std::vector<std::string> R = TCalificacion::Caidas(C.Notas, 0.25);
    // The sizes are asserted first so the index loop stays in range. rfind(prefix, 0) == 0 is a
    // starts-with test.
    ASSERT_EQ(R.size(), C.Caidas.size()) << (R.empty() ? "" : R[0]);
    for (size_t i = 0; i < R.size(); ++i) EXPECT_EQ(R[i].rfind(C.Caidas[i], 0), 0u) << R[i];
  }
  EXPECT_DOUBLE_EQ(TCalificacion::Dificultad(1, 0, 0, 0), 0);
  // The expected 33 is written as the sum 20 + 10 + 3 for these inputs.
  EXPECT_DOUBLE_EQ(TCalificacion::Dificultad(0.5, 1, 30000, 60000), 20 + 10 + 3);
}

// PRADERA is rated with two seeds. Both must be played and at least one must clear. The median
// must be over 1 s, and the 90th percentile must not be below the median. Points and difficulty
// must be positive. Fila must start a table row with the stage's name. Fallo explains a short
// count.
TEST(CalificacionTest, ARatedStageGetsItsFiguresFromBotsThatCanDie) {
  if (!fs::exists(fs::path(TARVELLA_GAME_DIR) / "Mapas" / "PRADERA")) GTEST_SKIP() << "the stages are not built";
  TCalificacion::TOpciones O;
  O.Juego = TARVELLA_GAME_DIR;
  O.Semillas = 2;
  const TCalificacion::TNota N = TCalificacion(O).Calificar(std::string(TARVELLA_GAME_DIR) + "/Mapas/PRADERA");
  EXPECT_EQ(N.Fase, "PRADERA");
  EXPECT_EQ(N.Jugadas, 2) << N.Fallo;
  EXPECT_GE(N.Despejadas, 1) << N.Fallo;
  EXPECT_GT(N.MedianaMs, 1000);
  EXPECT_GE(N.P90Ms, N.MedianaMs);
  EXPECT_GT(N.Puntos, 0);
  EXPECT_GT(N.Dificultad, 0);
  EXPECT_EQ(TCalificacion::Fila(N).rfind("| PRADERA | ", 0), 0u) << TCalificacion::Fila(N);
}

// The first cleared line of the named stage gives the time: 4321, not the later 4336. DOS's
// earlier cleared line is skipped because its stage differs.
TEST(DespejeTest, TheClearIsReadFromTheTraceForTheRightStage) {
  const fs::path T = fs::temp_directory_path() / ("tarvella_despeje_" + std::to_string(::getpid()) + ".jsonl");
  // Each raw literal is joined to the "\n" literal after it, so each object ends up on its own
  // line.
  std::ofstream(T) << R"({"tick":1,"state":4,"stage":"UNO","timeInStage":15,"cleared":false})" "\n"
                   << R"({"tick":2,"state":4,"stage":"DOS","timeInStage":900,"cleared":true})" "\n"
                   << R"({"tick":3,"state":4,"stage":"UNO","timeInStage":4321,"cleared":true})" "\n"
                   << R"({"tick":4,"state":4,"stage":"UNO","timeInStage":4336,"cleared":true})" "\n";
  bool Jugada = false;
  EXPECT_EQ(TiempoDespeje(T.string(), "UNO", &Jugada), 4321);
  EXPECT_TRUE(Jugada);
  // Jugada is true only when the stage appears at all. TRES never does, so the result is -1 and
  // Jugada is false.
  EXPECT_EQ(TiempoDespeje(T.string(), "TRES", &Jugada), -1);
  EXPECT_FALSE(Jugada);
  // A missing file also gives -1. The Jugada pointer can be left out.
  EXPECT_EQ(TiempoDespeje((T.string() + ".none"), "UNO"), -1);
  fs::remove(T);
}

}  // namespace
