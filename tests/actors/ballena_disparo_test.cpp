// The whale and the enemy shots.
#include <gtest/gtest.h>

#include "actors/ballena.h"
#include "actors/disparo_fantasma.h"
#include "actors/disparo_pelut.h"
#include "tests/actors/enemigo_prueba.h"

namespace {

class BallenaTest : public EnemigoPrueba {
 protected:
  // Joins slot 1 at (X, Y) with TengoLaFase set; each case calls it again once the last case's
  // player has been freed.
  TJugador* Jugador(double X, double Y) {
    TJugador* J = E.Unir(1);
    J->X = X;
    J->Y = Y;
    J->TengoLaFase = true;
    J->LagMuriendo = 0;  // no protection after joining
    return J;
  }
};

TEST_F(BallenaTest, AWhaleStartsOnTheFarSideWaitsAndThenHuntsItsPlayerThroughWalls) {
  ASSERT_TRUE(E.FaseConSuelo(Bloque(200, 100, 2, 20)));
  struct Caso {
    double JX, JY, X, Y;
  } Casos[] = {{400, 300, 20, 40}, {100, 100, 580, 400}};
  for (const Caso& C : Casos) {
    TJugador* J = Jugador(C.JX, C.JY);
    TVLMSpriteRef<TBallena> B = E.Juego.MotorSprites->Crear<TBallena>(E.Juego.Mundo, J);
    EXPECT_EQ(B->X, C.X);
    EXPECT_EQ(B->Y, C.Y);
    // LagMuriendo is cleared every tick so the waiting whale faces a player that stays vulnerable;
    // after 60 ticks it must not have moved.
    for (int i = 0; i < 60; ++i) {  // 900 ms of waiting
      J->LagMuriendo = 0;
      E.Pasos(1);
    }
    ASSERT_TRUE(B);
    EXPECT_EQ(B->X, C.X);
    EXPECT_EQ(B->Y, C.Y);
    // Hold the player out of the stage's reach meanwhile: only the whale moves it.
    int Pasos = 0;
    // The 4000-tick cap ends the loop if the whale never arrives; a negative LagMuriendo is reset
    // to zero each tick.
    while (B && Pasos < 4000) {
      J->X = C.JX;
      J->Y = C.JY;
      if (J->LagMuriendo < 0) J->LagMuriendo = 0;
      E.Pasos(1);
      ++Pasos;
    }
    // A catch removes the whale and starts the player's LagMuriendo; the player is then freed so
    // the next case can join slot 1 again.
    EXPECT_FALSE(B) << "the whale caught its player";
    EXPECT_GT(J->LagMuriendo, 0);
    J->Dead();
    E.Pasos(1);
  }
}

TEST_F(BallenaTest, AWhaleLeavesWhenItsPlayerDiesOrTheStageIsCleared) {
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = Jugador(300, 300);
  TVLMSpriteRef<TBallena> B = E.Juego.MotorSprites->Crear<TBallena>(E.Juego.Mundo, J);
  // With FaseAcabada set, a single tick is enough for the whale to go; the flag is cleared again
  // before the second whale is made.
  E.Juego.Mundo.Tiempos.FaseAcabada = true;
  E.Pasos(1);
  EXPECT_FALSE(B);
  E.Juego.Mundo.Tiempos.FaseAcabada = false;
  B = E.Juego.MotorSprites->Crear<TBallena>(E.Juego.Mundo, J);
  J->Dead();
  E.Pasos(2);
  EXPECT_FALSE(B) << "its player left the game";
}

TEST_F(BallenaTest, AGhostAppearsThenFliesUntilAWallWhereItVanishes) {
  ASSERT_TRUE(E.FaseConSuelo());
  TEnemigo* En = Crear(2, 300, 410);
  En->MirandoADerechas = true;
  TVLMSpriteRef<TDisparoEnemigo> D = E.Juego.MotorSprites->Crear<TDisparoFantasma>(E.Juego.Mundo, En);
  E.Pasos(20);
  EXPECT_EQ(D->Paso, TDisparoEnemigo::Apareciendo);
  EXPECT_EQ(D->X, 300);
  // Counting starts at 20 because twenty ticks already ran. Each tick is 15 ms, and the total is
  // compared with AnimCount / 0.005 within 100.
  int Pasos = 20;
  while (D && D->Paso == TDisparoEnemigo::Apareciendo && Pasos < 200) {
    E.Pasos(1);
    ++Pasos;
  }
  EXPECT_NEAR(Pasos * 15, D->AnimCount / 0.005, 100) << "one pass of the appearing frames";
  while (D && D->Paso == TDisparoEnemigo::Volando && Pasos < 1000) {
    E.Pasos(1);
    ++Pasos;
  }
  ASSERT_TRUE(D);
  EXPECT_EQ(D->Paso, TDisparoEnemigo::Desapareciendo);
  // It reaches Desapareciendo with its right edge beyond X 560, and is freed within 200 more
  // ticks.
  EXPECT_GT(D->X + D->Width(), 560);
  E.Pasos(200);
  EXPECT_FALSE(D);
}

TEST_F(BallenaTest, AShotOfATrappedEnemyNeverFliesAndOneOfAVanishedEnemyGoesOn) {
  ASSERT_TRUE(E.FaseConSuelo());
  // Kind 6 with ID 1, facing left. After the two hits its shot is gone within two ticks, before
  // ever flying.
  TEnemigo* Atrapado = Crear(6, 300, 410, 1);
  Atrapado->MirandoADerechas = false;
  TVLMSpriteRef<TDisparoEnemigo> D1 = E.Juego.MotorSprites->Crear<TDisparoPelut>(E.Juego.Mundo, Atrapado);
  Atrapado->Hit(nullptr, 1);
  Atrapado->Hit(nullptr, 1);
  E.Pasos(2);
  EXPECT_FALSE(D1);

  TEnemigo* Ido = Crear(6, 300, 410, 2);
  Ido->MirandoADerechas = false;
  TVLMSpriteRef<TDisparoEnemigo> D2 = E.Juego.MotorSprites->Crear<TDisparoPelut>(E.Juego.Mundo, Ido);
  // With its enemy freed mid-appearance, the shot loses Padre yet finishes appearing and flies
  // left, the facing it last read.
  Ido->Dead();
  for (int i = 0; i < 200 && D2 && D2->Paso == TDisparoEnemigo::Apareciendo; ++i) E.Pasos(1);
  E.Pasos(10);
  ASSERT_TRUE(D2);
  EXPECT_FALSE(D2->Padre);
  EXPECT_NE(D2->Paso, TDisparoEnemigo::Apareciendo);
  EXPECT_LT(D2->X, 300) << "flies on to the left, the last facing it saw";
}

TEST_F(BallenaTest, AFlyingShotKillsTheFirstLivingPlayerItTouchesButNotADyingOne) {
  ASSERT_TRUE(E.FaseConSuelo());
  // The dying player at X 400 stands between the shot's start at 300 and the living one at 480.
  // The shot passes it and is gone after killing the second.
  TJugador* Muriendo = Jugador(400, 410);
  Muriendo->LagMuriendo = 5;
  TJugador* Vivo = E.Unir(2);
  TEnemigo* En = Crear(2, 300, 410, 3);
  En->MirandoADerechas = true;
  TVLMSpriteRef<TDisparoEnemigo> D = E.Juego.MotorSprites->Crear<TDisparoFantasma>(E.Juego.Mundo, En);
  for (int i = 0; i < 400 && D; ++i) {
    Vivo->X = 480;
    Vivo->Y = 410;
    if (Vivo->LagMuriendo < 0) Vivo->LagMuriendo = 0;
    E.Pasos(1);
  }
  EXPECT_FALSE(D) << "gone after the kill";
  EXPECT_GT(Vivo->LagMuriendo, 0);
}

}  // namespace
