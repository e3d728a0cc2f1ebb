// Enemies in scripted headless games read through the play trace.
#include <gtest/gtest.h>

#include <cmath>

#include "stage/evento.h"
#include "tests/shell/partida_prueba.h"

namespace {

using json = nlohmann::json;

// Script ticks: Empezar and PulsarF1 go to EmpezarYUnirse, and Vivo is the base that every later
// key press in these tests is offset from.
constexpr uint32_t Empezar = 10;
constexpr uint32_t PulsarF1 = 500;
constexpr uint32_t Vivo = 800;

// An event line: class Clase, kind Tipo, slot Id at (X, Y) with Velocidad / 256 px per ms.
std::string Evento(int X, int Y, int Id, int Tipo = 1, int Velocidad = 0, const std::string& Clase = "N") {
  // Fills a TEvento and writes it with EscribirLineaEvento; the trailing newline lets several
  // events be concatenated into one stage text. Tipo and Velocidad are cast to int16_t, so values
  // outside its range do not survive.
  TEvento E;
  E.XEnemigo = X;
  E.YEnemigo = Y;
  E.IDEnemigo = Id;
  E.TipoEnemigo = static_cast<int16_t>(Tipo);
  E.ClaseEnemigo = Clase;
  E.VelocidadEnemigo = static_cast<int16_t>(Velocidad);
  return EscribirLineaEvento(E) + "\n";
}

// Each test gets its own TPartidaPrueba named after the test, is skipped when the content is not
// ready, and has the profile ANA set before any stage is built.
class EnemigosPartidaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    P = std::make_unique<TPartidaPrueba>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (!P->Lista()) GTEST_SKIP() << "the game's content is not built";
    P->Perfil("ANA");
  }
  // Uses at(), so an index past the trace throws instead of reading past the end; callers check
  // each Buscar result with an ASSERT before using it.
  static const json& Linea(const TPartidaPrueba::TResultado& R, size_t i) { return R.Trazas.at(i); }
  std::unique_ptr<TPartidaPrueba> P;
};

// With seed 2 the joining player stands on the floor at X 74.8 facing right. It traps
// the enemies at X 150 with one shot each, walks under their rising bubbles and jumps
// into them.
constexpr uint32_t Semilla = 2;
// With Disparos 2 the shots go at ticks 820 and 850; then Right is held from 860 to 896 and Up
// pressed at 897.
std::string AtraparYSaltar(int Disparos) {
  std::string G = EmpezarYUnirse(Empezar, PulsarF1);
  for (int i = 0; i < Disparos; ++i) G += Pulsar(Vivo + 20 + 30 * static_cast<uint32_t>(i), "Space");
  return G + Mantener(Vivo + 60, Vivo + 96, "Right") + Pulsar(Vivo + 97, "Up");
}
// An enemy shut in a box high up keeps the stage from being cleared.
std::string Encerrado() { return Evento(300, 100, 8); }
// Four blocks around (300, 100), where Encerrado puts enemy 8, so that enemy stays on the stage
// for the whole run.
std::string Jaula() {
  return Bloque(260, 60, 8, 1) + Bloque(260, 160, 8, 1) + Bloque(260, 76, 1, 6) + Bloque(372, 76, 1, 6);
}

// Gives -1 before any player has joined, so searches such as Puntos >= 1000 or > 0 cannot match
// those lines.
int Puntos(const json& t) { return t["players"].empty() ? -1 : int(t["players"][0]["score"]); }
// Null when no enemy with that id is in the line, as after the enemy has turned into fruit.
const json* EnemigoDe(const json& t, int Id) {
  for (const json& e : t["enemies"])
    if (e["id"] == Id) return &e;
  return nullptr;
}

TEST_F(EnemigosPartidaTest, AKindOneEnemyTrappedByItsHitAndPoppedGives1000PointsAndKindZeroFruit) {
  P->FaseConSuelo("UNO", Evento(150, 410, 1) + Encerrado(), "", Jaula());
  const auto R = P->Correr(Vivo + 600, AtraparYSaltar(1), Semilla);
  // First line where enemy 1 is in trapped phase 1; the hit count and the bubble's enemy are then
  // checked on that same line.
  const int Atrapado = R.Buscar([](const json& t) {
    const json* e = EnemigoDe(t, 1);
    return e && (*e)["trapped"] == 1;
  });
  ASSERT_GT(Atrapado, 0);
  EXPECT_EQ((*EnemigoDe(Linea(R, static_cast<size_t>(Atrapado)), 1))["hits"], 1);
  EXPECT_EQ(Linea(R, static_cast<size_t>(Atrapado))["bubbles"][0]["enemy"], 1);
  // Searches start from the trap line, so the pop and then the fruit must come later in the trace.
  const int Explota = R.Buscar([](const json& t) { return Puntos(t) >= 1000; }, static_cast<size_t>(Atrapado));
  ASSERT_GT(Explota, Atrapado);
  EXPECT_EQ(Puntos(Linea(R, static_cast<size_t>(Explota))), 1000);
  EXPECT_TRUE((*EnemigoDe(Linea(R, static_cast<size_t>(Explota)), 1))["dead"]);
  const int Fruta = R.Buscar([](const json& t) { return !t["items"].empty(); }, static_cast<size_t>(Explota));
  ASSERT_GT(Fruta, Explota);
  // The trace is counted at 15 ms per line: 3000 ms needs at least 200 lines between the pop and
  // the fruit.
  EXPECT_GE((Fruta - Explota) * 15, 3000) << "the death flight lasts at least 3 s";
  EXPECT_EQ(Linea(R, static_cast<size_t>(Fruta))["items"][0]["what"], "fruit");
  EXPECT_EQ(Linea(R, static_cast<size_t>(Fruta))["items"][0]["kind"], 0);
  EXPECT_EQ(EnemigoDe(Linea(R, static_cast<size_t>(Fruta)), 1), nullptr) << "the enemy became the fruit";
}

TEST_F(EnemigosPartidaTest, TwoTrappedEnemiesPoppedInOneChainGiveTheChainBonus) {
  P->FaseConSuelo("UNO", Evento(150, 410, 1) + Evento(150, 410, 2) + Encerrado(), "", Jaula());
  const auto R = P->Correr(Vivo + 200, AtraparYSaltar(2), Semilla);
  // The first line holding two bubbles; the score search starts there, so the points seen cannot
  // predate both traps.
  const int Dos = R.Buscar([](const json& t) { return t["bubbles"].size() == 2; });
  ASSERT_GT(Dos, 0);
  const int Explota = R.Buscar([](const json& t) { return Puntos(t) > 0; }, static_cast<size_t>(Dos));
  ASSERT_GT(Explota, Dos);
  // Two pops at 1000 each plus a 2000 chain bonus, all on one line: 4000.
  EXPECT_EQ(Puntos(Linea(R, static_cast<size_t>(Explota))), 1000 + 1000 + 2000);
  EXPECT_TRUE(Linea(R, static_cast<size_t>(Explota))["bubbles"].empty());
}

TEST_F(EnemigosPartidaTest, AnEnemyLeftInItsBubbleBreaksOutAngryWhenTheBubbleBursts) {
  P->FaseConSuelo("UNO", Evento(150, 410, 1) + Encerrado(), "", Jaula());
  // One shot and no jump, over Vivo + 2100 ticks, so the bubble is left to run out its life.
  const auto R = P->Correr(Vivo + 2100, EmpezarYUnirse(Empezar, PulsarF1) + Pulsar(Vivo + 20, "Space"), Semilla);
  const int Atrapado = R.Buscar([](const json& t) {
    const json* e = EnemigoDe(t, 1);
    return e && (*e)["trapped"] == 1;
  });
  ASSERT_GT(Atrapado, 0);
  // The bubble's life read on the trap line is the time expected until the enemy is free.
  const int Vida = Linea(R, static_cast<size_t>(Atrapado))["bubbles"][0]["life"];
  // Phases 2 and 3 must each appear after the trap line before the enemy is free.
  for (int Fase : {2, 3}) {
    const int i = R.Buscar([Fase](const json& t) {
      const json* e = EnemigoDe(t, 1);
      return e && (*e)["trapped"] == Fase;
    }, static_cast<size_t>(Atrapado));
    EXPECT_GT(i, Atrapado) << "phase " << Fase;
  }
  const int Libre = R.Buscar([](const json& t) {
    const json* e = EnemigoDe(t, 1);
    return e && (*e)["trapped"] == 0;
  }, static_cast<size_t>(Atrapado));
  ASSERT_GT(Libre, Atrapado);
  // Lines times 15 ms must match the life within 45 ms, that is three lines.
  EXPECT_NEAR((Libre - Atrapado) * 15, Vida, 45);
  const json& e = *EnemigoDe(Linea(R, static_cast<size_t>(Libre)), 1);
  EXPECT_TRUE(e["angry"]);
  EXPECT_FALSE(e["dead"]);
  EXPECT_TRUE(Linea(R, static_cast<size_t>(Libre))["bubbles"].empty());
}

TEST_F(EnemigosPartidaTest, TouchingAFreeEnemyStartsThePlayersDeathOnceItsProtectionIsOver) {
  P->FaseConSuelo("UNO", Evento(200, 410, 1) + Encerrado(), "", Jaula());
  const auto R = P->Correr(Vivo + 400, EmpezarYUnirse(Empezar, PulsarF1) + Mantener(Vivo + 250, Vivo + 330, "Right"),
                           Semilla);
  const int Toca = R.Buscar([](const json& t) { return !t["players"].empty() && int(t["players"][0]["dying"]) > 0; });
  // The death may not start before index Vivo + 250, where the walk to the right begins.
  ASSERT_GT(Toca, static_cast<int>(Vivo + 250));
  const json& t = Linea(R, static_cast<size_t>(Toca));
  // Centre distance under 28 (25 + 3) on the line where dying starts.
  EXPECT_LT(std::hypot(double(t["players"][0]["x"]) - double((*EnemigoDe(t, 1))["x"]),
                       double(t["players"][0]["y"]) - double((*EnemigoDe(t, 1))["y"])),
            25 + 3);
}

TEST_F(EnemigosPartidaTest, TheWhaleComesAfterTheStagesWhaleTimeAndCatchesThePlayer) {
  // Whale time 20 s (the stage counts from its load).
  P->FaseConSuelo("UNO", Encerrado(), "TiempoBallena=20\nTiempoHurryUp=200", Jaula());
  // TiempoHurryUp=200 lies far past the whale time of 20, so no hurry-up comes first.
  const auto R = P->Correr(Vivo + 2800, EmpezarYUnirse(Empezar, PulsarF1), Semilla);
  const int Llega = R.Buscar([](const json& t) { return t["whales"] == 1; });
  ASSERT_GT(Llega, 0);
  // timeInStage on the whale's first line must be within 30 of 20000.
  EXPECT_NEAR(int(Linea(R, static_cast<size_t>(Llega))["timeInStage"]), 20000, 30);
  const int Caza = R.Buscar([](const json& t) { return !t["players"].empty() && int(t["players"][0]["dying"]) > 0; },
                            static_cast<size_t>(Llega));
  ASSERT_GT(Caza, Llega);
  EXPECT_EQ(Linea(R, static_cast<size_t>(Caza))["whales"], 0) << "the whale goes with its catch";
}

TEST_F(EnemigosPartidaTest, TheBossTakesItsDataGivenHitsOnceItsCoreUnlocksAndItsDeathEndsTheStage) {
  // A boss that keeps still (speed 0) with its corner in the line of the player's shots.
  P->FaseConSuelo("UNO", Evento(150, 405, 1, 4, 0, "M"));
  std::string Guion = EmpezarYUnirse(Empezar, PulsarF1);
  // Shots every 30 ticks from 820 to 1780, 33 presses, keep the boss under fire past the unlock.
  for (uint32_t T = Vivo + 20; T < Vivo + 1000; T += 30) Guion += Pulsar(T, "Space");
  const auto R = P->Correr(Vivo + 1100, Guion, Semilla);
  const int Juega = R.Buscar([](const json& t) { return t["state"] == 4 && EnemigoDe(t, 1); });
  ASSERT_GT(Juega, 0);
  const json& Jefe = *EnemigoDe(Linea(R, static_cast<size_t>(Juega)), 1);
  EXPECT_EQ(Jefe["class"], "M");
  EXPECT_EQ(Jefe["kind"], 4);
  // The core stays locked for its first 10 s, though shots reach it.
  const int Abierto = Juega + 10000 / 15;
  EXPECT_EQ((*EnemigoDe(Linea(R, static_cast<size_t>(Abierto - 5)), 1))["hits"], 0);
  const int Muere = R.Buscar([](const json& t) {
    const json* e = EnemigoDe(t, 1);
    return e && (*e)["dead"] == true;
  });
  ASSERT_GT(Muere, Abierto);
  EXPECT_EQ((*EnemigoDe(Linea(R, static_cast<size_t>(Muere)), 1))["hits"], 12) << "Bosses.ini gives Boss_04A 12 hits";
  // The last hit lands on the same line as dead: 11 hits on the line before, 12 on the death line,
  // and cleared turns true only then.
  EXPECT_EQ((*EnemigoDe(Linea(R, static_cast<size_t>(Muere - 1)), 1))["hits"], 11);
  EXPECT_TRUE(Linea(R, static_cast<size_t>(Muere))["cleared"]) << "the boss was the last enemy";
  EXPECT_FALSE(Linea(R, static_cast<size_t>(Muere - 1))["cleared"]);
}

TEST_F(EnemigosPartidaTest, AStageChangeWithEnemiesShotsAndTheBossAliveLeavesOnlyTheNewStagesEnemies) {
  std::string Muchos;
  // Eight enemies at X 200 to 515, ids 1 to 8, kind 2 for odd i and 6 for even, speed 40; with the
  // boss added the first stage holds 9.
  for (int i = 0; i < 8; ++i) Muchos += Evento(200 + 45 * i, 410, i + 1, i % 2 ? 2 : 6, 40);
  P->FaseConSuelo("ALFA", Muchos + Evento(300, 150, 1, 4, 40, "M"), "TiempoHurryUp=5");
  P->FaseConSuelo("BETA", Evento(300, 100, 8) + Evento(400, 410, 3, 2), "", Jaula());
  std::string Guion = EmpezarYUnirse(Empezar, PulsarF1);
  // Backspace at Vivo + 290 moves the game to the next stage while the first one is still full.
  Guion += Pulsar(Vivo + 290, "Backspace");
  const auto R = P->Correr(Vivo + 900, Guion, Semilla);
  // The last line of the first stage, its shots still flying.
  const int Lleno = R.Buscar([](const json& t) { return t["stage"] == "BETA"; }) - 1;
  ASSERT_GT(Lleno, 0);
  EXPECT_EQ(Linea(R, static_cast<size_t>(Lleno))["stage"], "ALFA");
  EXPECT_GT(Linea(R, static_cast<size_t>(Lleno))["enemyShots"], 0);
  EXPECT_EQ(Linea(R, static_cast<size_t>(Lleno))["enemies"].size(), 9u);
  const int Otra = R.Buscar([](const json& t) { return t["stage"] == "BETA" && t["state"] == 4; },
                            static_cast<size_t>(Lleno));
  ASSERT_GT(Otra, Lleno);
  const json& t = Linea(R, static_cast<size_t>(Otra));
  // Only BETA's two events remain and no enemy shot carries over; Salida 0 means the run ended
  // normally.
  EXPECT_EQ(t["enemies"].size(), 2u);
  EXPECT_EQ(t["enemyShots"], 0);
  EXPECT_EQ(R.Salida, 0);
}

}  // namespace
