// Scripted headless games read through the play trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>

#include "tests/shell/partida_prueba.h"

namespace {

using json = nlohmann::json;

constexpr uint32_t Empezar = 10;   // OFFLINE chosen (the transition then runs 481 frames)
constexpr uint32_t PulsarF1 = 500;  // in play; the player joins 2600 ms later
constexpr uint32_t Vivo = 800;      // the player has waited its first second on the stage
// The first second's hover moves a joining player at random; with this seed it ends
// standing at Y 410, as the walking, jumping and shooting checks need.
constexpr uint32_t SemillaDePie = 2;
constexpr int TickMs = 15;

// An enemy shut in a box high in the middle: the stage is not cleared and nobody is hurt.
std::string EnemigoEncerrado() { return Enemigo(290, 100); }
std::string Jaula() { return Bloque(260, 60, 8, 1) + Bloque(260, 160, 8, 1) + Bloque(260, 76, 1, 6) + Bloque(372, 76, 1, 6); }

class PartidaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    P = std::make_unique<TPartidaPrueba>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (!P->Lista()) GTEST_SKIP() << "the game's content is not built";
    P->Perfil("ANA");
  }
  // Index of the first line with a player in the game.
  static int Union(const TPartidaPrueba::TResultado& R) {
    return R.Buscar([](const json& t) { return !t["players"].empty(); });
  }
  static const json& Jugador(const TPartidaPrueba::TResultado& R, int i) { return R.Trazas.at(static_cast<size_t>(i))["players"][0]; }
  std::unique_ptr<TPartidaPrueba> P;
};

TEST_F(PartidaTest, APlayerJoinsAtItsStartStandsWalksAndStopsAtAWall) {
  P->FaseConSuelo("UNO", EnemigoEncerrado(), "", Jaula() + Bloque(400, 402, 1, 3));
  const auto R = P->Correr(1000, EmpezarYUnirse(Empezar, PulsarF1) + Mantener(Vivo + 20, Vivo + 160, "Right"), SemillaDePie);
  const int u = Union(R);
  ASSERT_GT(u, 0);
  const json& t = R.Trazas[static_cast<size_t>(u)];
  EXPECT_EQ(t["state"], 4);
  EXPECT_EQ(t["stage"], "UNO");
  EXPECT_NEAR(static_cast<double>(t["tick"]) - PulsarF1, 2600.0 / TickMs, 3);
  EXPECT_EQ(Jugador(R, u)["slot"], 1);
  EXPECT_EQ(Jugador(R, u)["name"], "ANA");
  // Its first second on the stage it only hovers about its start (within a pixel per tick).
  EXPECT_NEAR(double(Jugador(R, u)["x"]), 70, 1);
  EXPECT_NEAR(double(Jugador(R, u)["y"]), 410, 1);
  EXPECT_TRUE(Jugador(R, u)["right"]);
  EXPECT_EQ(Jugador(R, u)["lives"], 2);
  // Then it stands on the floor (top at Y 450) before walking.
  const double y0 = Jugador(R, Vivo + 15)["y"];
  EXPECT_NEAR(y0, 410, 6);
  EXPECT_EQ(double(Jugador(R, Vivo)["y"]), y0);
  // 0.16 px per ms: 2.4 px per 15 ms tick.
  const double dx = double(Jugador(R, Vivo + 50)["x"]) - double(Jugador(R, Vivo + 40)["x"]);
  EXPECT_NEAR(dx, 10 * 0.16 * TickMs, 0.01);
  // The wall's left side is at X 400: the side probe (X + 39) stops the player just before it.
  const double xFinal = Jugador(R, Vivo + 158)["x"];
  EXPECT_GT(xFinal, 355);
  EXPECT_LT(xFinal, 363);
  EXPECT_EQ(double(Jugador(R, Vivo + 140)["x"]), xFinal);
  EXPECT_EQ(double(Jugador(R, Vivo + 158)["y"]), y0);
}

// Seeds whose hover once ended with the sides of the feet in the floor, so that the
// player could not walk until it jumped.
TEST_F(PartidaTest, WhateverTheHoverAPlayerCanWalkOffAtOnce) {
  P->FaseConSuelo("UNO", EnemigoEncerrado(), "", Jaula());
  for (uint32_t Semilla : {1u, 4u, 6u, 7u}) {
    SCOPED_TRACE("seed " + std::to_string(Semilla));
    const auto R = P->Correr(Vivo + 60, EmpezarYUnirse(Empezar, PulsarF1) + Mantener(Vivo + 20, Vivo + 60, "Right"), Semilla);
    ASSERT_GT(Union(R), 0);
    EXPECT_LT(double(Jugador(R, Vivo)["y"]), 412);  // the sides of the feet (Y + 38) above the floor at 450
    EXPECT_GT(double(Jugador(R, Vivo + 55)["x"]), double(Jugador(R, Vivo + 25)["x"]) + 20);
  }
}

TEST_F(PartidaTest, AJumpRises98PixelsAndComesBack) {
  P->FaseConSuelo("UNO", EnemigoEncerrado(), "", Jaula());
  const auto R = P->Correr(Vivo + 150, EmpezarYUnirse(Empezar, PulsarF1) + Pulsar(Vivo + 20, "Up"), SemillaDePie);
  ASSERT_GT(Union(R), 0);
  const double y0 = Jugador(R, Vivo + 15)["y"];
  double minimo = 1e9;
  for (size_t i = Vivo + 15; i < Vivo + 140; ++i) minimo = std::min(minimo, double(R.Trazas.at(i)["players"][0]["y"]));
  EXPECT_NEAR(y0 - minimo, 98, 2.5);
  EXPECT_NEAR(double(Jugador(R, Vivo + 140)["y"]), y0, 1.5);
}

TEST_F(PartidaTest, AShotLeftFrom300LeavesItsBubbleAt150AndHoldingShootFiresOnce) {
  P->FaseConSuelo("UNO", EnemigoEncerrado(), "", Jaula());
  // Walk right to X 300 (94 ticks of 2.4 px from X 74.8), turn left for one tick, then hold shoot.
  const auto R = P->Correr(Vivo + 220, EmpezarYUnirse(Empezar, PulsarF1) + Mantener(Vivo, Vivo + 94, "Right") +
                                            Pulsar(Vivo + 100, "Left") + Mantener(Vivo + 110, Vivo + 200, "Space"), SemillaDePie);
  ASSERT_GT(Union(R), 0);
  const int disparo = R.Buscar([](const json& t) { return t["shots"] == 1; }, Vivo);
  ASSERT_GT(disparo, 0);
  const double xJugador = Jugador(R, disparo)["x"];
  EXPECT_NEAR(xJugador, 300, 4);
  EXPECT_FALSE(Jugador(R, disparo)["right"]);
  const int burbuja = R.Buscar([](const json& t) { return !t["bubbles"].empty(); }, static_cast<size_t>(disparo));
  ASSERT_GT(burbuja, 0);
  EXPECT_NEAR(double(R.Trazas[static_cast<size_t>(burbuja)]["bubbles"][0]["x"]), xJugador - 150, 8);
  // Holding the button for 90 ticks made a single shot and a single bubble.
  for (size_t i = static_cast<size_t>(disparo); i < R.Trazas.size(); ++i) {
    EXPECT_LE(R.Trazas[i]["shots"], 1);
    EXPECT_LE(R.Trazas[i]["bubbles"].size(), 1u) << "tick " << R.Trazas[i]["tick"];
  }
}

TEST_F(PartidaTest, AFreeBubbleLivesTwentyToTwentyNineSeconds) {
  P->FaseConSuelo("UNO", EnemigoEncerrado(), "", Jaula());
  const auto R = P->Correr(Vivo + 2000, EmpezarYUnirse(Empezar, PulsarF1) + Pulsar(Vivo, "Space"), SemillaDePie);
  const int nace = R.Buscar([](const json& t) { return !t["bubbles"].empty(); });
  ASSERT_GT(nace, 0);
  const int vida = R.Trazas[static_cast<size_t>(nace)]["bubbles"][0]["life"];
  EXPECT_GE(vida, 20000 - TickMs);
  EXPECT_LE(vida, 29000);
  // Its life runs down with the play time, and it never outlives it.
  for (size_t i = static_cast<size_t>(nace) + 1; i < R.Trazas.size() && !R.Trazas[i]["bubbles"].empty(); ++i) {
    const int antes = R.Trazas[i - 1]["bubbles"][0]["life"], ahora = R.Trazas[i]["bubbles"][0]["life"];
    ASSERT_EQ(antes - ahora, TickMs) << "tick " << R.Trazas[i]["tick"];
    ASSERT_GT(ahora, -TickMs);
  }
}

TEST_F(PartidaTest, APlayerFallingThroughTheBottomComesBackAtTheTop) {
  // Walls only: nothing to stand on.
  P->Fase("UNO", Bloque(0, 0, 4, 30) + Bloque(576, 0, 4, 30) + Jaula(), EnemigoEncerrado());
  const auto R = P->Correr(800, EmpezarYUnirse(Empezar, PulsarF1));
  const int u = Union(R);
  ASSERT_GT(u, 0);
  const int vuelta = R.Buscar(
      [](const json& t) { return !t["players"].empty() && double(t["players"][0]["y"]) < 0; }, static_cast<size_t>(u));
  ASSERT_GT(vuelta, u);
  EXPECT_GT(double(Jugador(R, vuelta - 1)["y"]), 470);
  EXPECT_GE(double(Jugador(R, vuelta)["y"]), -42 - 1);
}

TEST_F(PartidaTest, NobodyJoiningReturnsToTheMenuAfterTwentySeconds) {
  P->FaseConSuelo("UNO", EnemigoEncerrado());
  const auto R = P->Correr(2000, Pulsar(Empezar, "Z"));
  const int juego = R.Buscar([](const json& t) { return t["state"] == 4; });
  ASSERT_GT(juego, 0);
  const int menu = R.Buscar([](const json& t) { return t["state"] == 2; }, static_cast<size_t>(juego));
  ASSERT_GT(menu, juego);
  EXPECT_NEAR((menu - juego) * TickMs, 20000, 3 * TickMs);
  EXPECT_GT(R.Trazas[static_cast<size_t>(menu) - 3]["continueMs"], 19900);
  EXPECT_EQ(R.Trazas[static_cast<size_t>(menu)]["stageIndex"], -1);
  EXPECT_EQ(R.Trazas[static_cast<size_t>(menu)]["stage"], "");
}

// Stages without enemies count as cleared: each ends 7 s after the player is in. After
// the last one come the ending, the high scores with the player's new entry, and the menu
// with its own music.
TEST_F(PartidaTest, ThreeStagesInARowEndWithTheEndingTheHighScoresAndTheMenu) {
  for (const char* id : {"A1", "A2", "A3"}) P->FaseConSuelo(id);
  P->SinDibujo = true;
  const auto R = P->Correr(4800, EmpezarYUnirse(Empezar, PulsarF1));
  std::vector<std::string> vistas;
  for (const auto& t : R.Trazas)
    if (t["state"] == 4 && (vistas.empty() || vistas.back() != t["stage"])) vistas.push_back(t["stage"]);
  EXPECT_EQ(vistas, (std::vector<std::string>{"A1", "A2", "A3"}));
  // Each clear waited a little over 7 s with the player in.
  const int a2 = R.Buscar([](const json& t) { return t["stage"] == "A2" && t["state"] == 4; });
  const int a3 = R.Buscar([](const json& t) { return t["stage"] == "A3" && t["state"] == 4; });
  EXPECT_NEAR(a3 - a2, 7000 / TickMs + 483, 5);
  const int ultima = R.Buscar([](const json& t) { return t["stage"] == "A3" && t["cleared"] == true; });
  const int final = R.Buscar([](const json& t) { return t["screen"] == "ending"; });
  ASSERT_GT(ultima, 0);
  ASSERT_GT(final, ultima);
  EXPECT_LT(final - ultima, 7000 / TickMs + 5) << "straight to the ending, no scroll into nothing";
  const json& f = R.Trazas[static_cast<size_t>(final)];
  EXPECT_EQ(f["state"], 5);
  EXPECT_NE(f["music"], "NORMAL");
  ASSERT_EQ(f["results"].size(), 1u);
  EXPECT_EQ(f["results"][0]["name"], "ANA");
  EXPECT_EQ(f["results"][0]["stages"], 3);
  EXPECT_EQ(f["results"][0]["stage"], "A3");
  EXPECT_GT(f["results"][0]["timeMs"], 20000);
  const int tabla = R.Buscar([](const json& t) { return t["screen"] == "highScores"; }, static_cast<size_t>(final));
  ASSERT_GT(tabla, final);
  EXPECT_NEAR(tabla - final, 12000 / TickMs, 2) << "unattended, the ending goes on by itself";
  const json& h = R.Trazas[static_cast<size_t>(tabla)]["highScores"];
  ASSERT_EQ(h.size(), 1u);
  EXPECT_EQ(h[0]["name"], "ANA");
  EXPECT_EQ(h[0]["stage"], "A3");
  EXPECT_EQ(h[0]["stageNumber"], 3);
  EXPECT_TRUE(h[0]["new"]);
  std::ifstream Fichero(P->Carpeta() / "Puntuaciones.ini");
  const std::string Texto((std::istreambuf_iterator<char>(Fichero)), std::istreambuf_iterator<char>());
  EXPECT_NE(Texto.find("Nombre = ANA"), std::string::npos) << Texto;
  const int menu = R.Buscar([](const json& t) { return t["state"] == 2; }, static_cast<size_t>(tabla));
  ASSERT_GT(menu, 0);
  EXPECT_EQ(R.Trazas[static_cast<size_t>(menu) + 5]["music"], "MENU");
  EXPECT_EQ(R.Trazas[static_cast<size_t>(menu)]["players"].size(), 0u);
  EXPECT_EQ(R.Trazas[static_cast<size_t>(menu)]["stageIndex"], -1);
}

TEST_F(PartidaTest, PauseFreezesThePlayWithItsLabelUntilPressedAgain) {
  P->FaseConSuelo("UNO", EnemigoEncerrado(), "", Jaula());
  P->SinDibujo = true;
  const auto R = P->Correr(Vivo + 80, EmpezarYUnirse(Empezar, PulsarF1) + Pulsar(Vivo, "P") + Pulsar(Vivo + 40, "P"));
  const int pausa = R.Buscar([](const json& t) { return t["paused"] == true; });
  ASSERT_GT(pausa, 0);
  const int sigue = R.Buscar([](const json& t) { return t["paused"] == false; }, static_cast<size_t>(pausa));
  ASSERT_GT(sigue, pausa + 30) << "paused until P again";
  EXPECT_EQ(R.Trazas[static_cast<size_t>(pausa) + 1]["timeInStage"], R.Trazas[static_cast<size_t>(sigue) - 1]["timeInStage"])
      << "nothing moves meanwhile";
}

// A game over shows the final score, then the table; the jingle does not follow into the menu.
TEST_F(PartidaTest, AGameOverShowsTheFinalScoreThenTheTableThenTheMenuWithItsMusic) {
  P->FaseConSuelo("UNO", Enemigo(70, 380) + Enemigo(120, 380, 2) + Enemigo(160, 380, 3));
  P->SinDibujo = true;
  const auto R = P->Correr(6000, EmpezarYUnirse(Empezar, PulsarF1));
  const int fin = R.Buscar([](const json& t) { return t["screen"] == "gameOver"; });
  ASSERT_GT(fin, 0) << "the player lost every life and the continue ran out";
  EXPECT_GT(R.Trazas[static_cast<size_t>(fin) - 1]["continueMs"], 19900);
  EXPECT_EQ(R.Trazas[static_cast<size_t>(fin)]["results"][0]["name"], "ANA");
  EXPECT_EQ(R.Trazas[static_cast<size_t>(fin)]["results"][0]["stages"], 0);
  const int tabla = R.Buscar([](const json& t) { return t["screen"] == "highScores"; }, static_cast<size_t>(fin));
  ASSERT_GT(tabla, fin);
  EXPECT_EQ(R.Trazas[static_cast<size_t>(tabla)]["highScores"][0]["stage"], "UNO");
  const int menu = R.Buscar([](const json& t) { return t["state"] == 2; }, static_cast<size_t>(tabla));
  ASSERT_GT(menu, 0);
  EXPECT_EQ(R.Trazas[static_cast<size_t>(menu) + 5]["music"], "MENU");
}

TEST_F(PartidaTest, BadCataloguesAndCrowdsGoOn) {
  struct Caso {
    const char* nombre;
    std::function<void(TPartidaPrueba&)> preparar;
    std::string guion;
    int64_t ticks;
    std::function<void(const TPartidaPrueba::TResultado&)> comprobar;
  } casos[] = {
      {"an empty catalogue goes back to the menu", [](TPartidaPrueba&) {}, Pulsar(Empezar, "Z"), 600,
       [](const auto& R) {
         EXPECT_LT(R.Buscar([](const json& t) { return t["state"] == 4; }), 0);
         EXPECT_GT(R.Buscar([](const json& t) { return t["state"] == 2; }, 100), 0);
       }},
      {"a catalogue of one ends in the menu after the ending", [](TPartidaPrueba& p) { p.FaseConSuelo("SOLA"); },
       EmpezarYUnirse(Empezar, PulsarF1), 3300,
       [](const auto& R) {
         const int sola = R.Buscar([](const json& t) { return t["stage"] == "SOLA"; });
         EXPECT_GT(sola, 0);
         EXPECT_GT(R.Buscar([](const json& t) { return t["state"] == 2; }, static_cast<size_t>(sola)), sola);
       }},
      {"a stage that fails to load is skipped",
       [](TPartidaPrueba& p) {
         for (const char* id : {"B1", "B2", "B3"}) p.FaseConSuelo(id, EnemigoEncerrado(), "", Jaula());
         std::ofstream(p.Carpeta() / "Mapas" / "B2" / "mapa.pmg", std::ios::app) << "altered after signing\n";
       },
       // The stage's own message is answered with Return; Backspace skips B1.
       Pulsar(Empezar, "Z") + Pulsar(600, "BackSpace") + Pulsar(1150, "Return") + Pulsar(1200, "Return"), 1700,
       [](const auto& R) {
         std::vector<std::string> vistas;
         for (const auto& t : R.Trazas)
           if (t["state"] == 4 && (vistas.empty() || vistas.back() != t["stage"])) vistas.push_back(t["stage"]);
         EXPECT_EQ(vistas, (std::vector<std::string>{"B1", "B3"}));
         EXPECT_EQ(R.Trazas.back()["stageIndex"], 2);
       }},
      {"eight players at once",
       [](TPartidaPrueba& p) {
         p.FaseConSuelo("UNO", EnemigoEncerrado(), "", Jaula());
         for (const char* n : {"B", "C", "D", "E", "F", "G", "H"}) p.Perfil(n);
       },
       Pulsar(Empezar, "Z") + Pulsar(500, "F1") + Pulsar(502, "F2") + Pulsar(504, "F3") + Pulsar(506, "F4") +
           Pulsar(508, "F5") + Pulsar(510, "F6") + Pulsar(512, "F7") + Pulsar(514, "F8") + Mantener(700, 800, "Space"),
       900,
       [](const auto& R) {
         const json& t = R.Trazas.back();
         ASSERT_EQ(t["players"].size(), 8u);
         std::vector<std::string> nombres;
         for (const auto& j : t["players"]) nombres.push_back(j["name"]);
         std::sort(nombres.begin(), nombres.end());
         EXPECT_EQ(std::unique(nombres.begin(), nombres.end()), nombres.end()) << "two slots got one profile";
       }},
      {"never more than 64 bubbles",
       [](TPartidaPrueba& p) { p.FaseConSuelo("UNO", EnemigoEncerrado(), "BurbujaNormal=900\n", Jaula()); },
       EmpezarYUnirse(Empezar, PulsarF1), 800,
       [](const auto& R) {
         size_t mayor = 0;
         for (const auto& t : R.Trazas) mayor = std::max(mayor, t["bubbles"].size());
         EXPECT_EQ(mayor, 64u);
       }},
  };
  for (auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    TPartidaPrueba p(std::string("malo") + std::to_string(&c - casos));
    p.Perfil("ANA");
    c.preparar(p);
    const auto R = p.Correr(c.ticks, c.guion);
    EXPECT_EQ(R.Salida, 0);
    ASSERT_FALSE(R.Trazas.empty());
    c.comprobar(R);
  }
}

}  // namespace
