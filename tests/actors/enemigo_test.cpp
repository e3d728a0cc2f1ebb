// Enemies: creation from events, the hit rule and its bubble, death and fruit, the
// deadly touch, the movement gate and the kinds' movement.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>

#include "actors/aterrizaje.h"
#include "actors/burbuja.h"
#include "actors/enemigo1.h"
#include "actors/enemigo3.h"
#include "actors/enemigo5.h"
#include "tests/actors/enemigo_prueba.h"
#include "actors/fruta.h"
#include "actors/monstruo1.h"

namespace {

class EnemigoTest : public EnemigoPrueba {};

TEST_F(EnemigoTest, EventsMakeTheirKindWithSpeedFiringChanceFacingAndSlot) {
  ASSERT_TRUE(E.FaseConSuelo());
  struct Caso {
    const char* Clase;
    int Tipo;
    bool Crea;
  } Casos[] = {{"N", 1, true}, {"N", 2, true}, {"N", 3, true}, {"N", 4, true}, {"N", 5, true}, {"N", 6, true},
               {"N", 7, true}, {"N", 8, true}, {"N", 9, false}, {"M", 4, true}, {"M", 1, false}, {"B", 1, false}};
  // IDs run from 1 to 8 and wrap (8 % 8 + 1 = 1), and each creation fills TablaEnemigos at its ID.
  int ID = 1;
  for (const Caso& C : Casos) {
    // The event speed of 64 becomes 0.25 px/ms (64 / 256), and the firing chance of 90 becomes
    // ProbabiDisparo 44. Kinds N1 to N8 and M4 are made, while N9, M1 and B1 give null.
    TEvento Ev = Evento(C.Tipo, 200, 300, ID, C.Clase);
    Ev.ProbabilidadDisparo = 90;
    Ev.MirandoADerechas = false;
    Ev.ZEnemigo = 9;
    TEnemigo* En = CrearEnemigoDeEvento(E.Juego.Mundo, Ev);
    ASSERT_EQ(En != nullptr, C.Crea) << C.Clase << C.Tipo;
    if (!En) continue;
    EXPECT_EQ(En->TipoEnemigo, C.Tipo);
    EXPECT_EQ(En->ClaseEnemigo, C.Clase);
    EXPECT_DOUBLE_EQ(En->Velocidad, 0.25);
    EXPECT_EQ(En->ProbabiDisparo, 44);
    EXPECT_EQ(En->Z(), 9);
    EXPECT_EQ(En->X, 200);
    // Facing is checked only for class N; M enemies are not held to the event's facing.
    if (C.Clase[0] == 'N') {
      EXPECT_FALSE(En->MirandoADerechas);
    }
    EXPECT_EQ(E.Juego.Mundo.TablaEnemigos[static_cast<size_t>(ID)], En);
    ID = ID % 8 + 1;
  }
  // Index 4 is the fifth enemy made, kind N5. It starts coming down, with its jump height at Y
  // 245, 55 above its start at 300.
  auto* Saltarin = dynamic_cast<TEnemigo5*>(E.Juego.Mundo.ListaEnemigos[4]);
  ASSERT_NE(Saltarin, nullptr);
  EXPECT_TRUE(Saltarin->BajandoSalto);
  EXPECT_DOUBLE_EQ(Saltarin->YAlturaSalto, 245);
}

TEST_F(EnemigoTest, HitsTrapAtTheTableCountAndATrappedEnemyIsNotTrappedTwice) {
  ASSERT_TRUE(E.FaseConSuelo());
  // NHits comes from the kind 1 A table. With 3, two hits leave the enemy free and the third traps
  // it and returns 1; with 0, the first hit traps it yet returns 0.
  for (int NHits : {0, 1, 3}) {
    E.Juego.Mundo.InfoEnemigos.Get(1, 'A')->NHits = NHits;
    TEnemigo* En = Crear(1, 200, 300);
    const int Antes = static_cast<int>(E.Juego.Mundo.ListaBurbujas.size());
    for (int h = 1; h < std::max(1, NHits); ++h) {
      En->Hit(nullptr, 1);
      EXPECT_EQ(En->Emburbujado, 0) << NHits;
    }
    EXPECT_EQ(En->Hit(nullptr, 1), std::min(1, NHits));
    ASSERT_EQ(En->Emburbujado, 1) << NHits;
    ASSERT_TRUE(En->Burbuja);
    EXPECT_EQ(En->Burbuja->Enemigo.Get(), En);
    // A further hit on the trapped enemy adds no bubble: the list grows by one for the whole case.
    En->Hit(nullptr, 1);
    EXPECT_EQ(E.Juego.Mundo.ListaBurbujas.size(), static_cast<size_t>(Antes + 1)) << "a second bubble";
    En->Matar();
  }
}

TEST_F(EnemigoTest, TheBubbleHoldsTheEnemyItTrappedWhenTwoShareAnIdentifier) {
  ASSERT_TRUE(E.FaseConSuelo());
  TVLMSpriteRef<TEnemigo> Primero = Crear(1, 150, 300, 3);
  TVLMSpriteRef<TEnemigo> Segundo = Crear(1, 400, 300, 3);
  // Two enemies share ID 3. The table holds the later one, but the bubble made by hitting the
  // first keeps the first, which follows its bubble's X.
  EXPECT_EQ(E.Juego.Mundo.TablaEnemigos[3], Segundo.Get());
  Primero->Hit(nullptr, 1);
  E.Pasos(5);
  ASSERT_TRUE(Primero->Burbuja);
  EXPECT_EQ(Primero->Burbuja->Enemigo.Get(), Primero.Get());
  EXPECT_EQ(Segundo->Emburbujado, 0);
  EXPECT_NEAR(Primero->X, Primero->Burbuja->X, 1e-9);
  // Freeing the older one leaves the newer in the slot; freeing the newer empties it.
  Primero->Dead();
  E.Pasos(1);
  EXPECT_FALSE(Primero);
  EXPECT_EQ(E.Juego.Mundo.TablaEnemigos[3], Segundo.Get());
  Segundo->Dead();
  E.Pasos(1);
  EXPECT_EQ(E.Juego.Mundo.TablaEnemigos[3], nullptr);
  EXPECT_TRUE(E.Juego.Mundo.ListaEnemigos.empty());
}

TEST_F(EnemigoTest, AKilledEnemyFliesAtLeastThreeSecondsThenLandsAsItsFruit) {
  ASSERT_TRUE(E.FaseConSuelo());
  TVLMSpriteRef<TEnemigo> En = Crear(1, 300, 300);
  En->Hit(nullptr, 1);
  TVLMSpriteRef<TBurbuja> B = En->Burbuja.Get();
  En->TipoFruta = 5;
  En->Matar();
  EXPECT_TRUE(En->HeMuerto);
  EXPECT_TRUE(B->Deaded());
  // Killing bursts its bubble and throws it with VelY between 50/256 and 149/256; a second Matar
  // leaves VelX as it was.
  EXPECT_GE(En->VelY, 50 / 256.0);
  EXPECT_LE(En->VelY, 149 / 256.0);
  const double VelX = En->VelX;
  En->Matar();
  EXPECT_EQ(En->VelX, VelX) << "an enemy dies once";
  int Pasos = 0;
  // The loop runs up to 2000 ticks. Landing takes more than 3000 ms and leaves one fruit of
  // TipoFruta 5.
  while (En && Pasos < 2000) {
    E.Pasos(1);
    ++Pasos;
  }
  EXPECT_FALSE(En) << "never landed";
  EXPECT_GT(Pasos * 15, 3000);
  auto Frutas = Vivos<TFruta>();
  ASSERT_EQ(Frutas.size(), 1u);
  EXPECT_EQ(Frutas[0]->TipoFruta, 5);
}

TEST_F(EnemigoTest, AnEnemysClocksNeverWrapRoundInAStuckRun) {
  // After weeks of a stuck run the clocks sit near their top: another tick must not turn
  // them negative (an enemy that never moves or shoots again, or undefined behaviour).
  ASSERT_TRUE(E.FaseConSuelo());
  TVLMSpriteRef<TEnemigo> En = Crear(1, 300, 300);
  // Pointers to members let one loop set Lag, LagDisparos and LagMovimiento to INT32_MAX - 5.
  // Three 15 ms ticks would pass the top if they were added unchecked.
  int32_t TEnemigo::*const Relojes[] = {&TEnemigo::Lag, &TEnemigo::LagDisparos, &TEnemigo::LagMovimiento};
  for (auto R : Relojes) En.Get()->*R = INT32_MAX - 5;
  E.Pasos(3);
  ASSERT_TRUE(En);
  for (auto R : Relojes) EXPECT_GE(En.Get()->*R, 0);
}

TEST_F(EnemigoTest, WhatFallsDownAShaftOpenToTheCeilingIsSetDownAfterAFewWraps) {
  // The floor has a gap from X 288 to 352 and nothing above it: a fall there never lands
  // by itself. Each faller is set down beside the gap on the floor, within a few wraps.
  ASSERT_TRUE(E.CargarFase(Bloque(0, 451, 18, 2) + Bloque(352, 451, 18, 2) + Bloque(38, 0, 2, 30) +
                           Bloque(574, 0, 2, 30)));
  TJugador* J = E.Unir(1);
  J->X = 100;
  J->Y = 409;
  // There are three fallers: an enemy killed with fruit 3, a live kind 8 walker, and a fruit made
  // directly at X 304.
  enum class TCaida { Muerto, Andante, Fruta };
  for (TCaida Caso : {TCaida::Muerto, TCaida::Andante, TCaida::Fruta}) {
    TVLMSpriteRef<TVLMSprite> Cosa;
    if (Caso == TCaida::Fruta) {
      Cosa = E.Juego.MotorSprites->Crear<TFruta>(E.Juego.Mundo, 304.0, 200.0, int32_t{20000}, int32_t{3}, int32_t{0});
    } else {
      TEnemigo* En = Crear(Caso == TCaida::Muerto ? 1 : 8, 300, 200);
      if (Caso == TCaida::Muerto) {
        En->TipoFruta = 3;
        En->Matar();
        En->VelX = 0;  // straight up and down the shaft
      }
      Cosa = En;
    }
    // Steps until it is gone (turned into fruit) or out of the gap (set down beside it).
    auto EnElHueco = [&] { return Cosa->X + Cosa->Width() / 2.0 > 288 && Cosa->X + Cosa->Width() / 2.0 < 352; };
    int Vueltas = 0;
    // A wrap shows as Y falling by more than 200 px in one tick. The loop stops when the faller
    // leaves the gap, is freed, or passes TAterrizaje::VueltasMaximas wraps.
    for (double YAntes = Cosa->Y; Cosa && EnElHueco() && Vueltas <= TAterrizaje::VueltasMaximas;) {
      E.Pasos(1);
      if (!Cosa) break;
      Vueltas += Cosa->Y < YAntes - 200;
      YAntes = Cosa->Y;
    }
    EXPECT_LE(Vueltas, TAterrizaje::VueltasMaximas) << static_cast<int>(Caso);
    // The dead enemy must end as a fruit beside the gap, resting within 10 px of the floor at 451
    // after 20 ticks. The other two must stay alive and stand there.
    if (Caso == TCaida::Muerto) {
      EXPECT_FALSE(Cosa) << "the dead enemy never turned into fruit";
      auto Frutas = Vivos<TFruta>();
      ASSERT_EQ(Frutas.size(), 1u);
      Cosa = Frutas[0];
      EXPECT_FALSE(EnElHueco()) << Cosa->X;
      E.Pasos(20);
      EXPECT_NEAR(Cosa->Y + Cosa->Height(), 451, 10) << "the fruit rests on the floor";
      Frutas[0]->Dead();
    } else {
      ASSERT_TRUE(Cosa) << static_cast<int>(Caso);
      EXPECT_FALSE(EnElHueco()) << Cosa->X;
      EXPECT_NEAR(Cosa->Y + Cosa->Height(), 451, 10) << static_cast<int>(Caso);
      Cosa->Dead();
    }
    E.Pasos(1);
  }
}

TEST_F(EnemigoTest, AFreeEnemyKillsOnTouchEvenWhileFrozenButNotPlayersInWater) {
  ASSERT_TRUE(E.FaseConSuelo());
  // Neither a stage under 3 s old nor the freeze clock stops the touch; a player in water and a
  // trapped enemy do.
  struct Caso {
    const char* Que;
    bool Agua, Atrapado, Reloj;
    int32_t TiempoEnFase;
    bool Muere;
  } Casos[] = {
      {"free", false, false, false, 5000, true},
      {"stage younger than 3 s", false, false, false, 1000, true},
      {"freeze clock", false, false, true, 5000, true},
      {"player in water", true, false, false, 5000, false},
      {"trapped", false, true, false, 5000, false},
  };
  // Each case uses a fresh player at (300, 409) and a kind 1 enemy 10 px to its right. One
  // AlMover(1) call decides the touch, and a nonzero LagMuriendo means the player was killed.
  for (const Caso& C : Casos) {
    TJugador* J = E.Unir(1);
    J->X = 300;
    J->Y = 409;
    J->LagMuriendo = 0;
    J->SobreAgua = C.Agua;
    J->TengoLaFase = true;
    E.Juego.Mundo.Tiempos.TiempoEnFase = C.TiempoEnFase;
    E.Juego.Mundo.Tiempos.TiempoReloj = C.Reloj ? 5000 : 0;
    TEnemigo* En = Crear(1, 310, 410);
    if (C.Atrapado) En->Hit(nullptr, 1);
    En->AlMover(1);
    EXPECT_EQ(J->LagMuriendo != 0, C.Muere) << C.Que;
    En->Matar();
    J->Dead();
    E.Pasos(1);
  }
}

TEST_F(EnemigoTest, KindsWaitForTheGateThenMoveAtTheirSpeedAngryOneAndAHalfTimes) {
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  J->X = 500;
  J->Y = 409;
  // At 0.25 px/ms a 15 ms tick moves 3.75 px, and angry 1.5 times that, 5.625 px. A stage 2000 ms
  // old or a 3000 ms freeze clock gives no movement.
  struct Caso {
    int Tipo;
    bool Enfadado;
    int32_t TiempoEnFase, Reloj;
    double Paso;  // px per 15 ms tick
  } Casos[] = {
      {1, false, 5000, 0, 0.25 * 15}, {1, true, 5000, 0, 0.375 * 15}, {8, false, 5000, 0, 0.25 * 15},
      {1, false, 2000, 0, 0},         {8, false, 5000, 3000, 0},
  };
  for (const Caso& C : Casos) {
    E.Juego.Mundo.Tiempos.TiempoEnFase = C.TiempoEnFase;
    E.Juego.Mundo.Tiempos.TiempoReloj = C.Reloj;
    TEnemigo* En = Crear(C.Tipo, 200, 410);
    En->Enfadado = C.Enfadado;
    En->MirandoADerechas = true;
    E.Pasos(1);  // lands
    const double X0 = En->X;
    E.Pasos(1);
    EXPECT_NEAR(En->X - X0, C.Paso, 1e-6) << "kind " << C.Tipo << (C.Enfadado ? " angry" : "");
    En->Dead();
    E.Pasos(1);
  }
}

TEST_F(EnemigoTest, AWalkerTurnsAtAWallAndABouncerReversesOffWallAndCeiling) {
  // The block stands at X 300 from Y 200 down, 16 cells high. The walker from 240 turns before X
  // 270, and the kind 3 flier stays left of 292 and must both turn and bounce within 400 ticks.
  ASSERT_TRUE(E.FaseConSuelo(Bloque(300, 200, 2, 16)));
  TJugador* J = E.Unir(1);
  J->X = 100;
  J->Y = 409;
  TEnemigo* Andante = Crear(8, 240, 410);
  Andante->MirandoADerechas = true;
  for (int i = 0; i < 40 && Andante->MirandoADerechas; ++i) E.Pasos(1);
  EXPECT_FALSE(Andante->MirandoADerechas);
  EXPECT_LT(Andante->X, 300 - 30);

  auto* Volador = static_cast<TEnemigo3*>(Crear(3, 200, 300, 2));
  Volador->MirandoADerechas = true;
  Volador->HaciaArriba = false;
  bool Giro = false, Rebote = false;
  for (int i = 0; i < 400 && !(Giro && Rebote); ++i) {
    E.Pasos(1);
    Giro |= !Volador->MirandoADerechas;
    Rebote |= Volador->HaciaArriba;
    EXPECT_LT(Volador->X, 300 - 8);
  }
  EXPECT_TRUE(Giro);
  EXPECT_TRUE(Rebote);
}

TEST_F(EnemigoTest, AWalkerBelowItsPlayerJumpsUpToThePlatformAbove) {
  // The platform's top is at Y 380 from X 100, with the player above it at Y 339 and the enemy
  // below at 410. The loop runs until the enemy is above Y 360 and neither jumping nor falling,
  // for at most 3000 ticks.
  ASSERT_TRUE(E.FaseConSuelo(Bloque(100, 380, 30, 1)));
  TJugador* J = E.Unir(1);
  J->X = 300;
  J->Y = 339;
  auto* En = static_cast<TEnemigo1*>(Crear(1, 200, 410));
  bool Salto = false;
  for (int i = 0; i < 3000 && (En->Y > 360 || En->Saltando || En->Cayendo); ++i) {
    E.Pasos(1);
    Salto |= En->Saltando;
  }
  EXPECT_TRUE(Salto);
  EXPECT_LT(En->Y, 345) << "stands on the platform";
}

TEST_F(EnemigoTest, AWalkerBuriedInASideWallWalksBackOutInsteadOfDriftingAway) {
  // Both foot probes in the wall: turning at each side in turn left it facing the wall,
  // and it drifted off the playfield faster than the margins pushed it back.
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  J->X = 100;
  J->Y = 409;
  for (int Tipo : {1, 5, 8}) {
    // Kinds 1, 5 and 8 start at X 566 facing right. Over 400 ticks they never reach X 600, and
    // they end left of 560.
    TEnemigo* En = Crear(Tipo, 566, 410);
    En->MirandoADerechas = true;
    double XMaxima = En->X;
    for (int i = 0; i < 400; ++i) {
      E.Pasos(1);
      XMaxima = std::max(XMaxima, En->X);
    }
    EXPECT_LT(XMaxima, 600) << "kind " << Tipo;
    EXPECT_LT(En->X, 560) << "kind " << Tipo;
    En->Dead();
  }
}

}  // namespace

namespace {

// The EXTEND stage loads from a player's step, in the middle of the engine's pass: the
// last stage's enemies are marked dead but still in the engine, and their graphics are
// freed. The rest of the pass must leave them alone.
TEST_F(EnemigoTest, AnEnemyMarkedDeadDoesNothingMoreInThePass) {
  ASSERT_TRUE(E.FaseConSuelo());
  // These are all nine kinds that events create, as in the first test.
  const std::pair<const char*, int> Clases[] = {{"N", 1}, {"N", 2}, {"N", 3}, {"N", 4}, {"N", 5},
                                                {"N", 6}, {"N", 7}, {"N", 8}, {"M", 4}};
  int ID = 1;
  std::vector<std::pair<TEnemigo*, double>> Enemigos;
  for (const auto& [Clase, Tipo] : Clases) {
    TEnemigo* En = CrearEnemigoDeEvento(E.Juego.Mundo, Evento(Tipo, 200, 300, ID, Clase));
    ASSERT_NE(En, nullptr) << Clase << Tipo;
    ID = ID % 8 + 1;
  }
  E.Pasos(250);  // past the first seconds in which enemies stand still
  // Positions are recorded after the run, so the comparison sees only what the pass does after the
  // enemies are marked dead and their graphics freed.
  for (TEnemigo* En : E.Juego.Mundo.ListaEnemigos) Enemigos.push_back({En, En->Y});
  for (auto& [En, Y] : Enemigos) En->Dead();
  E.Juego.GraficosEnemigos->BorrarGraficos();
  // One engine pass of 15 ms runs, and an enemy marked dead must keep its Y.
  E.Juego.MotorSprites->Move(15);
  for (auto& [En, Y] : Enemigos) EXPECT_EQ(En->Y, Y) << En->ClaseEnemigo << En->TipoEnemigo;
}

}  // namespace
