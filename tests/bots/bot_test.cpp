// The bot's picture of a stage (where it can stand and how it moves) and its choice of
// plan, on small maps drawn as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bots/bot_curso.h"
#include "bots/bot_mapa.h"
#include "bots/bot_plan.h"
#include "bots/bot_ruta.h"

namespace {

// 30 rows of 40 cells: '#' solid, anything else free. Missing rows and columns are free.
TMapaBot Dibujo(const std::vector<std::string>& Filas) {
  return TMapaBot([&](int c, int r) {
    return r < static_cast<int>(Filas.size()) && c < static_cast<int>(Filas[r].size()) && Filas[r][c] == '#';
  });
}

// A box: side walls of four columns, a floor on rows 28 and 29, plus the given rows.
std::vector<std::string> Caja() {
  std::vector<std::string> F(30, "####" + std::string(32, '.') + "####");
  F[28] = F[29] = std::string(40, '#');
  return F;
}

void Suelo(std::vector<std::string>& F, int Fila, int Desde, int Hasta, char C = '#') {
  for (int c = Desde; c <= Hasta; ++c) F[Fila][c] = C;
}

const TMapaBot::TPaso* Paso(const TMapaBot& M, int Desde, int Hacia) {
  const auto& S = M.Sitios()[static_cast<size_t>(Desde)];
  for (uint32_t k = S.PrimerPaso; k < S.PrimerPaso + S.NumPasos; ++k)
    if (M.Pasos()[k].Destino == Hacia) return &M.Pasos()[k];
  return nullptr;
}

TEST(BotMapaTest, SpotsAreFloorsWithRoomAboveWithinThePlayersReach) {
  auto F = Caja();
  Suelo(F, 20, 10, 14);
  Suelo(F, 19, 12, 12);  // a bump: the floor under it has no room
  const TMapaBot M = Dibujo(F);
  EXPECT_GE(M.Sitio(10, 20), 0);
  EXPECT_GE(M.Sitio(12, 19), 0);
  EXPECT_EQ(M.Sitio(12, 20), -1);
  EXPECT_EQ(M.Sitio(4, 28), -1) << "the player's centre never gets over column 4";
  EXPECT_GE(M.Sitio(5, 28), 0);
  EXPECT_GE(M.Sitio(34, 28), 0);
  // Standing at a spot puts the player back on it.
  const auto& S = M.Sitios()[static_cast<size_t>(M.Sitio(10, 20))];
  EXPECT_EQ(M.SitioDeJugador(TMapaBot::XDeSitio(S), TMapaBot::YDeSitio(S)), M.Sitio(10, 20));
}

TEST(BotMapaTest, JumpsClimbSixRowsAndLandOnTheFirstFloorComingDown) {
  struct TCaso {
    int Fila;  // of the platform above the floor at 28
    bool Alcanzable;
  } Casos[] = {{23, true}, {22, true}, {21, false}};
  for (const TCaso& C : Casos) {
    auto F = Caja();
    Suelo(F, C.Fila, 15, 24);
    const TMapaBot M = Dibujo(F);
    const TMapaBot::TPaso* P = Paso(M, M.Sitio(18, 28), M.Sitio(18, C.Fila));
    EXPECT_EQ(P != nullptr, C.Alcanzable) << "platform on row " << C.Fila;
    if (P) {
      EXPECT_EQ(P->Tipo, TMapaBot::TTipoPaso::Saltar);
    }
  }
  // Two floors above each other: the jump lands on the higher one.
  auto F = Caja();
  Suelo(F, 25, 15, 24);
  Suelo(F, 23, 15, 24);
  const TMapaBot M = Dibujo(F);
  EXPECT_NE(Paso(M, M.Sitio(18, 28), M.Sitio(18, 23)), nullptr);
  EXPECT_EQ(Paso(M, M.Sitio(18, 28), M.Sitio(18, 25)), nullptr);
}

TEST(BotMapaTest, FallsLandBelowOrComeBackAtTheTopThroughAHoleInTheFloor) {
  auto F = Caja();
  Suelo(F, 28, 18, 19, '.');
  Suelo(F, 29, 18, 19, '.');
  Suelo(F, 10, 12, 25);
  const TMapaBot M = Dibujo(F);
  // Walking off the edge at column 17 falls down the hole, out at the bottom and onto the
  // platform near the top.
  const TMapaBot::TPaso* P = Paso(M, M.Sitio(17, 28), M.Sitio(18, 10));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Tipo, TMapaBot::TTipoPaso::Caer);
  EXPECT_EQ(P->Direccion, 1);
  // And from the platform, off its left edge, down to the floor.
  const TMapaBot::TPaso* Q = Paso(M, M.Sitio(12, 10), M.Sitio(11, 28));
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->Direccion, -1);
}

TEST(BotMapaTest, NoFallOffALedgeTheFeetCannotLeave) {
  // A ledge against the left wall: the player stops at X 70 with a foot still on it.
  auto F = Caja();
  Suelo(F, 24, 6, 9);
  const TMapaBot M = Dibujo(F);
  ASSERT_GE(M.Sitio(6, 24), 0);
  const auto& S = M.Sitios()[static_cast<size_t>(M.Sitio(6, 24))];
  for (uint32_t k = S.PrimerPaso; k < S.PrimerPaso + S.NumPasos; ++k)
    EXPECT_FALSE(M.Pasos()[k].Tipo == TMapaBot::TTipoPaso::Caer && M.Pasos()[k].Direccion < 0);
  // Off the right end it can fall.
  EXPECT_NE(Paso(M, M.Sitio(9, 24), M.Sitio(10, 28)), nullptr);
}

TEST(BotRutaTest, TheFirstMoveLeadsUpTheStairsAndForbiddenMovesAreLeftOut) {
  auto F = Caja();
  Suelo(F, 23, 20, 30);
  Suelo(F, 18, 8, 16);
  const TMapaBot M = Dibujo(F);
  TRutaBot R;
  R.Calcular(M, M.Sitio(6, 28));
  const int Meta = M.Sitio(10, 18);
  ASSERT_NE(R.Coste(Meta), TRutaBot::Inalcanzable);
  // From the floor's left end: walk right towards the first step.
  const TMapaBot::TPaso* P = R.PrimerPaso(Meta);
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(P->Tipo, TMapaBot::TTipoPaso::Andar);
  EXPECT_EQ(P->Direccion, 1);
  EXPECT_EQ(R.PrimerPaso(M.Sitio(6, 28)), nullptr) << "already there";

  // Every jump from the floor forbidden: the platforms cannot be reached.
  std::vector<uint8_t> Prohibidos(M.Pasos().size(), 0);
  for (size_t k = 0; k < M.Pasos().size(); ++k)
    Prohibidos[k] = M.Pasos()[k].Tipo == TMapaBot::TTipoPaso::Saltar &&
                    M.Sitios()[static_cast<size_t>(M.Pasos()[k].Destino)].Fila == 23;
  R.Calcular(M, M.Sitio(6, 28), &Prohibidos);
  EXPECT_EQ(R.Coste(Meta), TRutaBot::Inalcanzable);
  EXPECT_EQ(R.PrimerPaso(Meta), nullptr);
}

TEST(BotPlanTest, PopsBubblesBeforeShootingAndPicksTheSpotForTheJob) {
  auto F = Caja();
  Suelo(F, 22, 12, 22);
  const TMapaBot M = Dibujo(F);
  TRutaBot R;
  R.Calcular(M, M.Sitio(10, 28));
  TVistaBot V;
  // An enemy on the floor at the far right and a trapped enemy's bubble above the
  // platform, a little nearer.
  V.Enemigos.push_back({520, 416, 32, 32});
  V.Burbujas.push_back({232, 280, 32, 32});
  TPlanBot P = ElegirPlan(M, R, V);
  EXPECT_EQ(P.Tipo, TPlanBot::TTipo::Burbuja);
  // The spot is under the bubble, on the platform a jump from it reaches.
  const auto& S = M.Sitios()[static_cast<size_t>(P.Meta)];
  EXPECT_EQ(S.Fila, 22);
  EXPECT_EQ(Desajuste(P.Tipo, P.Cosa, S), 0);

  // Without the bubble it shoots: level with the enemy, a shot's reach away, not under it.
  V.Burbujas.clear();
  P = ElegirPlan(M, R, V);
  ASSERT_EQ(P.Tipo, TPlanBot::TTipo::Enemigo);
  const auto& T = M.Sitios()[static_cast<size_t>(P.Meta)];
  EXPECT_EQ(T.Fila, 28);
  const double Distancia = std::abs(TMapaBot::XDeSitio(T) + 20 - P.Cosa.CX());
  EXPECT_GE(Distancia, 40);
  EXPECT_LE(Distancia, 130);
  // A second choice when stuck: the next candidate, here the only one again.
  EXPECT_EQ(ElegirPlan(M, R, V, 1).Tipo, TPlanBot::TTipo::Enemigo);
  // Nothing to do: no plan.
  EXPECT_EQ(ElegirPlan(M, R, TVistaBot{}).Tipo, TPlanBot::TTipo::Nada);
}

}  // namespace

namespace {

TEST(BotCursoTest, CoursesWalkFallJumpAndLandAsThePlayerDoes) {
  // A ledge on row 20 from column 10 to 20 over the floor of row 28.
  std::vector<std::string> F = Caja();
  Suelo(F, 20, 10, 20);
  const TMapaBot M = Dibujo(F);
  int32_t Momentos[101];  // every 30 ms for 3 s
  for (int i = 0; i <= 100; ++i) Momentos[i] = 30 * i;
  const double YLedge = 20 * 16 - 41, YFloor = 28 * 16 - 41;
  TCursoBot::TEstado Sobre;
  Sobre.X = 15 * 16 + 8 - 20;  // centred on column 15
  Sobre.Y = YLedge;
  const struct {
    const char* Caso;
    TCursoBot::TEstado Desde;
    int Dir;
    bool Salta;
    double XFinal, YFinal;  // where it is at the last moment (X < 0: not checked)
    double YMinima;         // the highest point of the course
  } Casos[] = {
      {"standing still stays put", Sobre, 0, false, Sobre.X, YLedge, YLedge},
      // 0.16 px/ms for 3 s would cross the whole ledge: it walks off and lands on the floor.
      {"walking off the ledge falls to the floor", Sobre, 1, false, -1, YFloor, YLedge},
      {"a jump rises 98 px and lands back on the ledge", Sobre, 0, true, Sobre.X, YLedge, YLedge - 98},
      {"stepping off to the left falls too", Sobre, -1, false, -1, YFloor, YLedge},
  };
  for (const auto& C : Casos) {
    const auto Curso = TCursoBot::Calcular(M, C.Desde, C.Dir, C.Salta, Momentos);
    double YMin = 1e9;
    for (const auto& [X, Y] : Curso) YMin = std::min(YMin, Y);
    EXPECT_NEAR(Curso.back().second, C.YFinal, 0.5) << C.Caso;
    if (C.XFinal >= 0) {
      EXPECT_NEAR(Curso.back().first, C.XFinal, 0.5) << C.Caso;
    }
    EXPECT_NEAR(YMin, C.YMinima, 8) << C.Caso;
  }
  // In the air past a jump's top it comes down, slowly steered, and lands on the floor.
  TCursoBot::TEstado Aire;
  Aire.X = 100;
  Aire.Y = 200;
  Aire.EnSuelo = false;
  Aire.Saltando = Aire.BajandoSalto = true;
  Aire.YAlturaSalto = 190;
  const auto Curso = TCursoBot::Calcular(M, Aire, 1, false, Momentos);
  EXPECT_NEAR(Curso.back().second, YFloor, 0.5);
  // Steering in the air moves a quarter of the walking speed.
  EXPECT_NEAR(Curso[10].first, 100 + 0.04 * 300, 1);
}

}  // namespace
