// Elements: the lightning bolt, fire, the water stream and the necklace on small stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/agua.h"
#include "actors/collar.h"
#include "actors/elementos.h"
#include "actors/enemigo.h"
#include "actors/explosion.h"
#include "actors/fuego.h"
#include "actors/jugador.h"
#include "stage/mapa.h"
#include "tests/actors/objetos_prueba.h"
#include "actors/rayo.h"

namespace {

class ElementosTest : public TObjetosPrueba {
 protected:
  // A free enemy of kind 1A with its graphic, standing at (X, Y).
  TEnemigo* Enemigo(double X, double Y, int ID = 1) {
    const std::string Dir = std::string(TARVELLA_GAME_DIR) + "/Enemigos/";
    if (!E.Juego.GraficosEnemigos->ExisteGrafico("Enemy01A"))
      E.Juego.GraficosEnemigos->CargarGraficosFicheroIni(Dir + "Graficos.ini", Dir);
    auto* En = Crear<TEnemigo>(ID, std::string("N"), 1, std::string("A"));
    En->SetImage(E.Juego.GraficosEnemigos->Get("Enemy01A"));
    En->X = X;
    En->Y = Y;
    return En;
  }
  // Runs until Pred holds (at most N ticks of 15 ms); the ticks it took, or -1.
  template <class P>
  int Hasta(P Pred, int N) {
    for (int i = 1; i <= N; ++i) {
      E.Pasos(1);
      if (Pred()) return i;
    }
    return -1;
  }
};

TEST_F(ElementosTest, LightningKillsIntoKind44PausesAndThenKillsTheNext) {
  ASSERT_TRUE(E.FaseConSuelo());
  TVLMSpriteRef<TEnemigo> A(Enemigo(300, 300, 1)), B(Enemigo(360, 300, 2));
  TVLMSpriteRef<TRayo> R(Crear<TRayo>(200.0, 300.0, 1));
  ASSERT_GT(Hasta([&] { return A->HeMuerto; }, 40), 0);
  EXPECT_EQ(A->TipoFruta, 44);
  EXPECT_EQ(R->LagPausa, 500);
  EXPECT_EQ(E.Flujo.FinesComprobados, 1);
  const double XParada = R->X;
  E.Pasos(30);  // 450 ms standing still
  EXPECT_EQ(R->X, XParada);
  EXPECT_FALSE(B->HeMuerto);
  ASSERT_GT(Hasta([&] { return B->HeMuerto; }, 40), 0);
  EXPECT_EQ(B->TipoFruta, 44);
  // It leaves the screen and goes.
  EXPECT_GT(Hasta([&] { return !R.Get(); }, 200), 0);
}

TEST_F(ElementosTest, LightningStunsAPlayerOnceAndTrappedEnemiesAreSpared) {
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  J->X = 300;
  J->Y = 300;
  TEnemigo* Preso = Enemigo(260, 300);
  Preso->Emburbujado = 1;
  TVLMSpriteRef<TRayo> R(Crear<TRayo>(340.0, 300.0, -1));
  E.Pasos(4);
  EXPECT_GT(J->Atontado, 0);
  EXPECT_GT(R->LagPausa, 400) << "stands still after the stun";
  E.Pasos(80);
  EXPECT_FALSE(Preso->HeMuerto);
}

TEST_F(ElementosTest, FireLandsSpreadsAwayFromAWallBurnsAndGoesOut) {
  ASSERT_TRUE(E.FaseConSuelo());
  // The drop lands beside the left wall (it ends at X 70): flames only to the right.
  Crear<TFuego>(72.0, 200.0, 1);
  ASSERT_GT(Hasta([&] { return Vivos<TFuego>().size() > 1; }, 200), 0);
  const auto Llamas = Vivos<TFuego>();
  EXPECT_LE(Llamas.size(), 5u);
  for (const TFuego* F : Llamas) {
    EXPECT_GE(F->X, 72);
    EXPECT_EQ(F->Paso, 2);
    EXPECT_LT(F->Y + F->Height(), 452) << "standing on the floor";
  }
  TEnemigo* En = Enemigo(Llamas.back()->X + 10, Llamas.back()->Y);
  E.Pasos(2);
  EXPECT_TRUE(En->HeMuerto);
  EXPECT_EQ(En->TipoFruta, 45);
  // Five seconds burning, then the going-out row once.
  E.Pasos(320);
  EXPECT_FALSE(Vivos<TFuego>().empty());
  EXPECT_GT(Hasta([&] { return Vivos<TFuego>().empty(); }, 80), 0);
}

TEST_F(ElementosTest, FireSpreadsOverTheGapBesideAPlatform) {
  // A platform from X 200 to 263 with its top at 300, no floor beneath the flames' row.
  ASSERT_TRUE(E.CargarFase(Bloque(200, 300, 4, 1)));
  Crear<TFuego>(232.0, 200.0, 1);
  ASSERT_GT(Hasta([&] { return Vivos<TFuego>().size() > 1; }, 200), 0);
  const auto Llamas = Vivos<TFuego>();
  EXPECT_TRUE(std::any_of(Llamas.begin(), Llamas.end(), [](const TFuego* F) { return F->X >= 264; }));
  EXPECT_TRUE(std::any_of(Llamas.begin(), Llamas.end(), [](const TFuego* F) { return F->X <= 200; }));
}

TEST_F(ElementosTest, WaterFallsRunsTurnsAtAWallAndCarriesThePlayerOfItsSlot) {
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  J->X = 200;
  J->Y = 409;
  TEnemigo* En = Enemigo(120, 420);
  // Popped by a player facing right: the stream runs left.
  LanzarAgua(E.Juego.Mundo, 300, 300, J);
  LanzarAgua(E.Juego.Mundo, 300, 300, J);
  ASSERT_EQ(Vivos<TAgua>().size(), 1u) << "one stream at a time";
  TVLMSpriteRef<TAgua> A(Vivos<TAgua>()[0]);
  EXPECT_EQ(A->X, 284);
  EXPECT_EQ(A->Y, 300);
  EXPECT_FALSE(A->ADerechas);
  EXPECT_TRUE(E.Juego.Mundo.Tiempos.AguaActiva);

  ASSERT_GT(Hasta([&] { return !A->Cayendo; }, 40), 0);
  EXPECT_EQ(A->Y, 426) << "landed on the floor";
  ASSERT_GT(Hasta([&] { return J->SobreAgua; }, 60), 0);
  EXPECT_EQ(A->Largo, 10);
  const TAguaAux* S1 = A->Segmento(1);
  EXPECT_EQ(J->Y + J->Height(), S1->Y + S1->Height());
  EXPECT_FALSE(S1->Visible);
  EXPECT_TRUE(A->Segmento(2)->Visible);
  ASSERT_GT(Hasta([&] { return A->ADerechas; }, 60), 0) << "turned at the left wall";
  EXPECT_TRUE(En->HeMuerto);
  EXPECT_EQ(En->TipoFruta, 43);
  // Once the stream has gone nobody is left riding it.
  A->Dead();
  EXPECT_FALSE(J->SobreAgua);
  EXPECT_FALSE(E.Juego.Mundo.Tiempos.AguaActiva);
}

TEST_F(ElementosTest, WaterPouredAtTheEdgeOrIntoAClosedPocketEnds) {
  // No floor at all beside the screen edge: it falls away below Y 680.
  ASSERT_TRUE(E.CargarFase(Bloque(200, 300, 4, 1)));
  TJugador* J = E.Unir(1);
  J->MirandoADerechas = false;
  LanzarAgua(E.Juego.Mundo, 630, 100, J);
  TVLMSpriteRef<TAgua> A(Vivos<TAgua>()[0]);
  ASSERT_GT(Hasta([&] { return !A.Get(); }, 200), 0);
  EXPECT_FALSE(E.Juego.Mundo.Tiempos.AguaActiva);
  EXPECT_TRUE(Vivos<TAguaAux>().empty());

  // A pocket closed on both sides: the stream drains away after about twenty seconds.
  ASSERT_TRUE(E.CargarFase(Bloque(200, 300, 12, 1) + Bloque(200, 200, 1, 6) + Bloque(376, 200, 1, 6)));
  LanzarAgua(E.Juego.Mundo, 290, 240, J);
  TVLMSpriteRef<TAgua> B(Vivos<TAgua>()[0]);
  E.Pasos(1000);
  ASSERT_TRUE(B.Get());
  EXPECT_GT(B->X, 200);
  EXPECT_LT(B->X, 376);
  ASSERT_GT(Hasta([&] { return !B.Get(); }, 400), 0);
  EXPECT_FALSE(E.Juego.Mundo.Tiempos.AguaActiva);
}

TEST_F(ElementosTest, TheNecklaceBouncesWrapsAndKillsEvenTrappedEnemies) {
  ASSERT_TRUE(E.FaseConSuelo());
  TVLMSpriteRef<TCollar> C(Crear<TCollar>(120.0, 200.0, -1, -1));
  ASSERT_GT(Hasta([&] { return C->DireccionX == 1; }, 100), 0) << "bounced off the left wall";
  EXPECT_GE(C->X, 60);
  ASSERT_GT(Hasta([&] { return C->Y > 400; }, 400), 0) << "came back in from the bottom";
  Crear<TCollar>(300.0, 200.0, 1, 1);
  TEnemigo* Preso = Enemigo(310, 205);
  Preso->Emburbujado = 2;
  E.Pasos(1);
  EXPECT_TRUE(Preso->HeMuerto);
  EXPECT_EQ(Preso->TipoFruta, 6);
}

// The stage goes while every element is active: nothing is touched after it is freed.
TEST_F(ElementosTest, AStageChangeWithEveryElementActiveLeavesNothingBehind) {
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  Enemigo(400, 410);
  Crear<TFuego>(300.0, 100.0, 1);
  Crear<TRayo>(100.0, 300.0, 1);
  Crear<TCollar>(300.0, 200.0, -1, 1);
  LanzarAgua(E.Juego.Mundo, 200, 200, J);
  E.Pasos(40);
  for (const auto& S : E.Juego.MotorSprites->ListaSprites())
    if (S.get() != J) S->Dead();
  E.Pasos(1);
  EXPECT_FALSE(E.Juego.Mundo.Tiempos.AguaActiva);
  ASSERT_TRUE(E.FaseConSuelo());
  E.Pasos(10);
  EXPECT_TRUE(Vivos<TAguaAux>().empty());
  EXPECT_TRUE(Vivos<TFuego>().empty());
}

}  // namespace
