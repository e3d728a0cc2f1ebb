// Items and elements in scripted headless games read through the play trace.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "stage/evento.h"
#include "tests/shell/partida_prueba.h"

namespace {

using json = nlohmann::json;

constexpr uint32_t Empezar = 10;   // OFFLINE chosen
constexpr uint32_t PulsarF1 = 500;  // the player joins 2600 ms later
constexpr int TickMs = 15;

// An enemy shut in a box high in the middle: the stage is not cleared and nobody is hurt.
std::string Jaula() {
  return Bloque(260, 60, 8, 1) + Bloque(260, 160, 8, 1) + Bloque(260, 76, 1, 6) + Bloque(372, 76, 1, 6);
}
std::string EnemigoEncerrado() { return Enemigo(290, 100); }

// A gift event line: kind 1 special, kind 2 time gift.
std::string Regalo(int X, int Y, int Tipo) {
  TEvento E;
  E.ClaseEnemigo = "B";
  E.TipoEnemigo = static_cast<int16_t>(Tipo);
  E.XEnemigo = X;
  E.YEnemigo = Y;
  return EscribirLineaEvento(E) + "\n";
}

bool HayObjeto(const json& t, const std::string& Que, int Tipo) {
  for (const auto& i : t["items"])
    if (i["what"] == Que && i["kind"] == Tipo) return true;
  return false;
}
int Contar(const json& t, const std::string& Que, int Tipo) {
  int n = 0;
  for (const auto& i : t["items"]) n += i["what"] == Que && i["kind"] == Tipo;
  return n;
}

class ObjetosPartidaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    P = std::make_unique<TPartidaPrueba>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (!P->Lista()) GTEST_SKIP() << "the game's content is not built";
    P->Perfil("ANA");
  }
  std::unique_ptr<TPartidaPrueba> P;
};

TEST_F(ObjetosPartidaTest, EightHundredNormalBubblesReleaseTwoEveryTick) {
  P->FaseConSuelo("UNO", EnemigoEncerrado(), "BurbujaNormal=800\nBurbujas_X1=150\nBurbujas_Y1=300\nBurbujas_X2=450\nBurbujas_Y2=300", Jaula());
  const auto R = P->Correr(720, EmpezarYUnirse(Empezar, PulsarF1));
  const int Juego = R.Buscar([](const json& t) { return !t["players"].empty(); });
  ASSERT_GT(Juego, 0);
  for (size_t i = static_cast<size_t>(Juego) + 1; i < static_cast<size_t>(Juego) + 20; ++i)
    EXPECT_EQ(R.Trazas[i]["bubbles"].size(), R.Trazas[i - 1]["bubbles"].size() + 2) << "frame " << i;
}

// Water bubbles rise beside the player's start; the player turns left and pops one, and
// the stream runs right along the floor, carries the player and drowns the only enemy
// into kind 43; the clear turns the bubbles left into the stage's end fruit,
// FrutasAlAcabar 2 + 27.
TEST_F(ObjetosPartidaTest, WaterCarriesThePlayerDrownsTheEnemyAndTheClearLeavesKind29) {
  P->FaseConSuelo("UNO", Enemigo(420, 410), "FrutasAlAcabar=2\nBurbujaAgua=800\nBurbujas_X1=100\nBurbujas_Y1=395\n"
                                           "Burbujas_X2=320\nBurbujas_Y2=300");
  const auto R = P->Correr(1400, EmpezarYUnirse(Empezar, PulsarF1) + Mantener(800, 803, "Left"));
  const int Union = R.Buscar([](const json& t) { return !t["players"].empty(); });
  ASSERT_GT(Union, 0);
  const int Agua = R.Buscar([](const json& t) { return t["elements"]["water"] > 0; }, static_cast<size_t>(Union));
  ASSERT_GT(Agua, Union) << "the player popped a water bubble";
  // Carried: with no key pressed the player moves a whole water step (18 px) in a frame.
  bool Paso18 = false;
  for (size_t i = static_cast<size_t>(Agua) + 1; i < R.Trazas.size() && !Paso18; ++i) {
    const auto& a = R.Trazas[i - 1]["players"];
    const auto& b = R.Trazas[i]["players"];
    if (a.empty() || b.empty()) continue;
    Paso18 = std::abs(double(b[0]["x"]) - double(a[0]["x"])) >= 17;
  }
  EXPECT_TRUE(Paso18) << "the stream carried the player";
  const int Ahogado = R.Buscar([](const json& t) { return HayObjeto(t, "fruit", 43); }, static_cast<size_t>(Agua));
  ASSERT_GT(Ahogado, Agua) << "the enemy drowned into kind 43";
  EXPECT_TRUE(R.Trazas[static_cast<size_t>(Ahogado)]["cleared"]);
  const int Final = R.Buscar([](const json& t) { return Contar(t, "fruit", 29) >= 2; }, static_cast<size_t>(Agua));
  ASSERT_GT(Final, 0) << "the bubbles left at the clear became end fruit";
  EXPECT_TRUE(R.Trazas[static_cast<size_t>(Final)]["cleared"]);
}

// Stage T1 is cleared at once, so T2's time gift is of kind 159 (10000 points); the
// player takes it at its start point as soon as it shows, which forces T3's special
// gift to be kind 41, shown from 10 s to 25 s.
TEST_F(ObjetosPartidaTest, ASpecialGiftShowsOnlyBetweenItsShowAndHideSeconds) {
  P->FaseConSuelo("T1");
  P->FaseConSuelo("T2", Regalo(72, 416, 2));
  P->FaseConSuelo("T3", EnemigoEncerrado() + Regalo(300, 418, 1), "", Jaula());
  const auto R = P->Correr(4300, EmpezarYUnirse(Empezar, PulsarF1));
  const int T2 = R.Buscar([](const json& t) { return t["stage"] == "T2" && t["state"] == 4; });
  ASSERT_GT(T2, 0);
  const int Antes = R.Trazas[static_cast<size_t>(T2)]["players"][0]["score"];
  const int Tiempo = R.Buscar(
      [&](const json& t) { return !t["players"].empty() && int(t["players"][0]["score"]) >= Antes + 10000; },
      static_cast<size_t>(T2));
  ASSERT_GT(Tiempo, T2) << "the time gift of T2 taken";
  EXPECT_NEAR((Tiempo - T2) * TickMs, 5000, 3 * TickMs);

  const int T3 = R.Buscar([](const json& t) { return t["stage"] == "T3" && t["state"] == 4; });
  ASSERT_GT(T3, 0);
  const int Aparece = R.Buscar([](const json& t) { return HayObjeto(t, "gift", 41); }, static_cast<size_t>(T3));
  ASSERT_GT(Aparece, T3);
  EXPECT_NEAR((Aparece - T3) * TickMs, 10000, 3 * TickMs);
  const int Desaparece =
      R.Buscar([](const json& t) { return !HayObjeto(t, "gift", 41); }, static_cast<size_t>(Aparece));
  ASSERT_GT(Desaparece, Aparece);
  EXPECT_NEAR((Desaparece - T3) * TickMs, 25000, 3 * TickMs);
}

// Fire, water and lightning bubbles pile up by the player's start; the player pops them
// and the stage is skipped (Backspace) while every element runs.
TEST_F(ObjetosPartidaTest, SkippingAStageWhileEveryElementRunsLeavesNoneBehind) {
  P->FaseConSuelo("E1", EnemigoEncerrado(), "BurbujaFuego=800\nBurbujaAgua=800\nBurbujaRayo=800\nBurbujas_X1=100\n"
                                            "Burbujas_Y1=395\nBurbujas_X2=100\nBurbujas_Y2=395", Jaula());
  P->FaseConSuelo("E2", EnemigoEncerrado(), "", Jaula());
  const auto R = P->Correr(1500, EmpezarYUnirse(Empezar, PulsarF1) + Mantener(800, 803, "Left") +
                                     Pulsar(840, "Backspace"));
  EXPECT_EQ(R.Salida, 0);
  const int Todos = R.Buscar([](const json& t) {
    const auto& e = t["elements"];
    return e["fire"] > 0 && e["water"] > 0 && e["lightning"] > 0;
  });
  ASSERT_GT(Todos, 0) << "fire, water and lightning at once";
  const int E2 = R.Buscar([](const json& t) { return t["stage"] == "E2" && t["state"] == 4; });
  ASSERT_GT(E2, Todos);
  const auto& e = R.Trazas[static_cast<size_t>(E2)]["elements"];
  EXPECT_EQ(e["fire"], 0);
  EXPECT_EQ(e["water"], 0);
  EXPECT_EQ(e["lightning"], 0);
  EXPECT_TRUE(R.Trazas[static_cast<size_t>(E2)]["items"].empty());
}

}  // namespace
