// Games played by bots, headless, read through the play trace.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/shell/partida_prueba.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

class BotsPartidaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    P = std::make_unique<TPartidaPrueba>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (!P->Lista()) GTEST_SKIP() << "the game's content is not built";
    P->Bots = 2;
    P->SinDibujo = true;
  }
  std::unique_ptr<TPartidaPrueba> P;
};

// The trace without the music: which tune plays follows the sound card's clock, not the game's.
std::vector<json> SinMusica(std::vector<json> Trazas) {
  for (json& T : Trazas) T.erase("music");
  return Trazas;
}

TEST_F(BotsPartidaTest, TwoBotsClearTheFirstStageAndTheSameSeedPlaysTheSameGame) {
  P->UsarFasesDelJuego();
  // Nobody presses a key and no profile exists: the bots start the game themselves.
  const auto R = P->Correr(2500, "", 5);
  ASSERT_EQ(R.Salida, 0);
  const int Despejada = R.Buscar([](const json& T) { return T["state"] == 4 && T["cleared"] == true; });
  ASSERT_GE(Despejada, 0) << "the first stage was not cleared";
  const json& T = R.Trazas[static_cast<size_t>(Despejada)];
  EXPECT_EQ(T["stageIndex"], 0);
  ASSERT_EQ(T["players"].size(), 2u);
  EXPECT_EQ(T["players"][0]["name"], "BOT 1");
  EXPECT_EQ(T["players"][1]["name"], "BOT 2");
  EXPECT_EQ(T["players"][0]["slot"], 1);
  EXPECT_EQ(T["players"][1]["slot"], 2);
  // Bots have no profile: none was read, none was made.
  EXPECT_TRUE(fs::is_empty(P->Carpeta() / "Jugadores"));

  const auto Otra = P->Correr(2500, "", 5);
  EXPECT_EQ(SinMusica(Otra.Trazas), SinMusica(R.Trazas));
  const auto OtraSemilla = P->Correr(2500, "", 6);
  EXPECT_NE(SinMusica(OtraSemilla.Trazas), SinMusica(R.Trazas));
}

TEST_F(BotsPartidaTest, BotsJoinBesideAPersonAndTakeOnlyTheirSlots) {
  P->Perfil("ANA");
  P->FaseConSuelo("UNO", Enemigo(300, 300));
  P->Bots = 1;
  // The bot takes slot 1 as the stage starts; the person joins in slot 2 during play.
  const auto R = P->Correr(1000, Pulsar(550, "F2"));
  const json* T = R.UltimaEn(4);
  ASSERT_NE(T, nullptr);
  ASSERT_EQ((*T)["players"].size(), 2u);
  EXPECT_EQ((*T)["players"][0]["name"], "BOT 1");
  EXPECT_EQ((*T)["players"][1]["name"], "ANA");
}

TEST_F(BotsPartidaTest, AnUnattendedBotGameEndsTheProgramWhenItIsOver) {
  // A one-stage catalogue: after its clear the game is over and the run ends by itself.
  P->FaseConSuelo("UNO", Enemigo(300, 380));
  const auto R = P->Correr(20000, "", 3);
  ASSERT_EQ(R.Salida, 0);
  ASSERT_FALSE(R.Trazas.empty());
  EXPECT_LT(R.Trazas.size(), 20000u);
  EXPECT_GE(R.Buscar([](const json& T) { return T["cleared"] == true; }), 0);
}

// Every log line the run left in its program folder.
std::string LeerLogs(const fs::path& Carpeta) {
  std::string Todo;
  for (const auto& E : fs::directory_iterator(Carpeta))
    if (E.path().extension() == ".log") {
      std::ostringstream S;
      S << std::ifstream(E.path()).rdbuf();
      Todo += S.str();
    }
  return Todo;
}

TEST_F(BotsPartidaTest, ARefusedStageNeverHoldsAnUnattendedGame) {
  // However the only stage is refused, the run ends by itself long before its tick limit;
  // where the refusal is a message, nobody is there to answer it and it is logged.
  const struct {
    const char* Nombre;
    void (*Estropear)(const fs::path& Mapas);
    bool Mensaje;
  } Casos[] = {
      {"digest", [](const fs::path& M) { std::ofstream(M / "UNO" / "eventos.pme", std::ios::app) << "\n"; }, true},
      {"fifo",
       [](const fs::path& M) {
         fs::remove(M / "UNO" / "mapa.pmg");
         ASSERT_EQ(::mkfifo((M / "UNO" / "mapa.pmg").c_str(), 0644), 0);
       },
       false},
      {"empty", [](const fs::path& M) { fs::remove_all(M / "UNO"); }, false},
  };
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.Nombre);
    TPartidaPrueba Q(std::string("refused-") + C.Nombre);
    Q.Bots = 1;
    Q.SinDibujo = true;
    Q.FaseConSuelo("UNO", Enemigo(300, 380));
    C.Estropear(Q.Carpeta() / "Mapas");
    const auto R = Q.Correr(20000, "", 3);
    EXPECT_EQ(R.Salida, 0);
    EXPECT_LT(R.Trazas.size(), 20000u) << "the run waited for a key until its tick limit";
    if (C.Mensaje) {
      EXPECT_NE(LeerLogs(Q.Carpeta()).find("answered by itself"), std::string::npos);
    }
  }
}

TEST_F(BotsPartidaTest, ARecordedBotGameReplaysToTheSameTrace) {
  P->FaseConSuelo("UNO", Enemigo(300, 380));
  P->Grabacion = (P->Carpeta() / "bots.rep").string();
  const auto R = P->Correr(3000, "", 4);
  ASSERT_EQ(R.Salida, 0);
  ASSERT_GE(R.Buscar([](const json& T) { return T["cleared"] == true; }), 0);
  P->Grabacion.clear();
  // Replayed without --bots: the file says bots played, and their recorded moves play back.
  P->Bots = 0;
  const auto Repetida = P->Repetir((P->Carpeta() / "bots.rep").string());
  EXPECT_EQ(Repetida.Salida, 0);
  EXPECT_EQ(Repetida.Trazas, R.Trazas);
}

}  // namespace
