// Bubbles: life and phases, currents, walls, pushing, edges, the 64-bubble limit,
// popping chains with their points, and the bubble shot meeting an enemy.
#include "actors/burbuja.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/agua.h"
#include "actors/disparo_burbuja.h"
#include "actors/enemigo.h"
#include "tests/actors/escena_prueba.h"
#include "stage/evento.h"
#include "actors/explosion.h"
#include "actors/fabrica_enemigos.h"
#include "actors/fruta.h"
#include "actors/jugador.h"
#include "actors/puntuacion.h"

namespace {

// Rows 0..Filas-1 of the current grid with one cell character, the rest with another.
std::string Corrientes(char Arriba, int Filas, char Abajo) {
  std::string T;
  // Fourteen rows of sixteen cells. For example, ('v', 6, '^') gives six rows of 'v' over eight of
  // '^', currents that meet at row 6.
  for (int f = 0; f < 14; ++f) T += std::string(16, f < Filas ? Arriba : Abajo) + "\n";
  return T;
}

class BurbujaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test is skipped rather than failed when the game's graphics are missing.
    if (!E.Lista()) GTEST_SKIP() << "the game's graphics are not built";
  }

  TBurbuja* Burbuja(double X, double Y, int16_t Tipo = 0, TEnemigo* Enemigo = nullptr) {
    // Bubbles are made with slot 1's colour; a non-null Enemigo ties the bubble to the enemy it
    // holds.
    return E.Juego.MotorSprites->Crear<TBurbuja>(E.Juego.Mundo, X, Y, TJugador::ColorDeIndice(1), Enemigo, Tipo);
  }
  // An enemy trapped in a bubble of its own at (X, Y).
  TEnemigo* Atrapado(double X, double Y, int ID = 1) {
    auto* En = E.Juego.MotorSprites->Crear<TEnemigo>(E.Juego.Mundo, ID, std::string("N"), 1, std::string("A"));
    En->X = X;
    En->Y = Y;
    // Emburbujado 1 and the bubble's own enemy pointer link the two both ways, as a hit does.
    En->Emburbujado = 1;
    En->Burbuja = Burbuja(X, Y, 0, En);
    return En;
  }
  template <class T>
  std::vector<T*> Vivos() {
    return SpritesVivos<T>(E.Juego);
  }

  TEscenaPrueba E;
};

TEST_F(BurbujaTest, AFreeBubbleLivesTwentyToTwentyNineSecondsThroughItsPhases) {
  // Currents that hold bubbles in the middle of the screen.
  ASSERT_TRUE(E.CargarFase("", Corrientes('v', 6, '^')));
  TVLMSpriteRef<TBurbuja> B = Burbuja(300, 250);
  // Lifetime lies between 20000 and 29000 ms in whole seconds. The loop adds 15 ms per tick up to
  // 40000, and at the end the time lived must match the lifetime within one tick.
  const int32_t Vida = B->Vida;
  EXPECT_GE(Vida, 20000);
  EXPECT_LE(Vida, 29000);
  EXPECT_EQ(Vida % 1000, 0);
  EXPECT_EQ(B->ColorMod().g, 247) << "tinted with its maker's colour";
  EXPECT_EQ(B->ColorMod().r, 0);
  bool Fase2 = false, Fase3 = false, Parpadeo2 = false, Parpadeo3 = false;
  int32_t Vivida = 0;
  while (B.Vivo() && Vivida < 40000) {
    E.Pasos(1);
    Vivida += 15;
    if (!B.Vivo()) break;
    const int32_t V = B->Vida;
    // Remaining life picks the phase: above 5000 ms it is phase 1, from 2001 to 5000 it is phase 2
    // and white, and from 1001 to 2000 it is phase 3. In the last second Fase() alternates between
    // 2 and 3, which both flags must see.
    if (V > 5000) {
      EXPECT_EQ(B->Fase(), 1);
      EXPECT_LT(B->AnimStart, 10);
    } else if (V > 2000) {
      Fase2 = true;
      EXPECT_EQ(B->Fase(), 2);
      EXPECT_EQ(B->ColorMod().r, 255) << "white from 5000 ms left";
    } else if (V > 1000) {
      Fase3 = true;
      EXPECT_EQ(B->Fase(), 3);
      EXPECT_GE(B->AnimStart, 20);
    } else {
      (B->Fase() == 2 ? Parpadeo2 : Parpadeo3) = true;
    }
    EXPECT_GT(B->Y, 0);
    EXPECT_LT(B->Y, 440);
  }
  EXPECT_FALSE(B.Vivo());
  EXPECT_TRUE(Fase2 && Fase3 && Parpadeo2 && Parpadeo3);
  EXPECT_NEAR(Vivida, Vida, 15);
  EXPECT_TRUE(E.Juego.Mundo.ListaBurbujas.empty());
  EXPECT_EQ(Vivos<TExplosion>().size(), 1u) << "it bursts";
}

TEST_F(BurbujaTest, SpecialBubblesNeverTimeOutAndLettersShowTheirFrame) {
  ASSERT_TRUE(E.CargarFase(""));
  struct {
    int16_t Tipo;
    int32_t Frame;
  } Casos[] = {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {7, 3}, {9, 5}, {10, 46}};
  for (const auto& C : Casos) {
    TBurbuja* B = Burbuja(300, 200, C.Tipo);
    // Types 1 to 4, 7, 9 and 10 all get VidaEterna. Types 7, 9 and 10 start at frames 3, 5 and 46.
    EXPECT_EQ(B->Vida, TBurbuja::VidaEterna) << C.Tipo;
    EXPECT_EQ(B->AnimStart, C.Frame) << C.Tipo;
    EXPECT_TRUE(B->Visible);
  }
}

TEST_F(BurbujaTest, EmptyBubblesAreLostAtTheTopAndTrappedOnesWrap) {
  ASSERT_TRUE(E.CargarFase(""));
  TVLMSpriteRef<TBurbuja> Vacia = Burbuja(200, 20);
  TEnemigo* En = Atrapado(400, 20);
  TVLMSpriteRef<TBurbuja> Llena = En->Burbuja;
  EXPECT_FALSE(Llena->Visible) << "the enemy draws itself inside";
  EXPECT_EQ(Llena->IndiceEnemigo, 1);
  EXPECT_EQ(Llena->Vida, 20000);
  bool Envuelta = false;
  // A wrap shows as Y growing from one tick to the next. The trapped bubble reappears at Y 480,
  // while the empty one, started at Y 20, is gone by then.
  for (int i = 0; i < 200 && !Envuelta; ++i) {
    const double Antes = Llena->Y;
    E.Pasos(1);
    ASSERT_TRUE(Llena.Vivo());
    Envuelta = Llena->Y > Antes;
  }
  EXPECT_TRUE(Envuelta);
  EXPECT_EQ(Llena->Y, 480);
  EXPECT_FALSE(Vacia.Vivo());
  EXPECT_EQ(En->Emburbujado, 1);
  // The trapped enemy going away takes its bubble with it.
  En->Dead();
  E.Pasos(2);
  EXPECT_FALSE(Llena.Vivo());
}

TEST_F(BurbujaTest, ATrappedEnemyBreaksOutAngryWhenItsBubbleBursts) {
  ASSERT_TRUE(E.CargarFase("", Corrientes('v', 6, '^'), "VidaBurbujas=3\n"));
  TEnemigo* En = Atrapado(300, 250);
  TVLMSpriteRef<TBurbuja> B = En->Burbuja;
  // VidaBurbujas=3 in the config gives 3000 ms. Emburbujado goes from 1 to 2 after one tick and to
  // 3 after 81 ticks (1215 ms). The burst within 201 ticks (3015 ms) sets it to 0 with Enfadado
  // and no death.
  EXPECT_EQ(B->Vida, 3000);
  E.Pasos(1);
  EXPECT_EQ(En->Emburbujado, 2);
  E.Pasos(80);
  EXPECT_EQ(En->Emburbujado, 3);
  E.Pasos(120);
  EXPECT_FALSE(B.Vivo());
  EXPECT_EQ(En->Emburbujado, 0);
  EXPECT_TRUE(En->Enfadado);
  EXPECT_FALSE(En->HeMuerto);
}

TEST_F(BurbujaTest, The65thBubbleBurstsOneOfTheThreeBeforeItOrTheNextEmptyOne) {
  ASSERT_TRUE(E.CargarFase(""));
  // An 8 by 8 grid, 50 px apart, fills the 64-bubble limit without any burst.
  for (int i = 0; i < 64; ++i) Burbuja(100 + (i % 8) * 50, 50 + (i / 8) * 50);
  EXPECT_TRUE(Vivos<TExplosion>().empty());
  Burbuja(300, 300);
  // The list still holds 65 because a burst bubble is only marked dead; exactly one of positions
  // 61 to 63 is marked.
  ASSERT_EQ(E.Juego.Mundo.ListaBurbujas.size(), 65u);
  int Muertas = 0;
  for (size_t i = 0; i < 65; ++i) {
    if (!E.Juego.Mundo.ListaBurbujas[i]->Deaded()) continue;
    ++Muertas;
    EXPECT_GE(i, 61u);
    EXPECT_LE(i, 63u);
  }
  EXPECT_EQ(Muertas, 1);
  // More in the same frame, before the engine frees the burst ones: still 64 alive.
  for (int i = 0; i < 5; ++i) Burbuja(300, 350);
  EXPECT_EQ(Vivos<TBurbuja>().size(), 64u);
  E.Pasos(1);
  // Three trapped bubbles at the end of the list: they keep their enemies, an older empty
  // bubble bursts instead, and the cap holds.
  for (int k = 0; k < 3; ++k) Atrapado(100 + k * 60, 400, k + 1);
  // Antes keeps the list's pointers so the last three can be checked after the next empty bubble
  // arrives.
  E.Juego.MotorSprites->Dead();
  ASSERT_EQ(Vivos<TBurbuja>().size(), 64u);
  const std::vector<TBurbuja*> Antes = E.Juego.Mundo.ListaBurbujas;
  Burbuja(500, 300);
  EXPECT_EQ(Vivos<TBurbuja>().size(), 64u);
  for (size_t i = Antes.size() - 3; i < Antes.size(); ++i) {
    EXPECT_FALSE(Antes[i]->Deaded());
    EXPECT_NE(Antes[i]->EnemigoVivo(), nullptr);
  }
}

TEST_F(BurbujaTest, CurrentsSetTheDriftAndALeftCurrentAtALeftWallRises) {
  struct {
    char Celda;
    double X;
    int16_t Direccion;
    double BaseX, BaseY;
  } Casos[] = {{'^', 300, 1, 0, -1}, {'v', 300, 3, 0, 1}, {'>', 300, 2, 1, 0},
               {'<', 300, 4, -1, 0}, {'<', 200, 1, 0, -1}, {'x', 300, 1, 0, -1}};
  for (const auto& C : Casos) {
    // A wall from X 180 to 212: a bubble at X 200 has its left probe in it.
    ASSERT_TRUE(E.CargarFase(Bloque(180, 0, 2, 30), Corrientes(C.Celda, 14, C.Celda)));
    // One tick lets the current under the bubble set Direccion and VelocidadBaseX/Y. The 'x' cell
    // and the '<' cell at X 200 both give rising, direction 1.
    TBurbuja* B = Burbuja(C.X, 200);
    E.Pasos(1);
    EXPECT_EQ(B->Direccion, C.Direccion) << C.Celda << " at " << C.X;
    EXPECT_EQ(B->VelocidadBaseX, C.BaseX) << C.Celda << " at " << C.X;
    EXPECT_EQ(B->VelocidadBaseY, C.BaseY) << C.Celda << " at " << C.X;
    B->Dead();
  }
}

TEST_F(BurbujaTest, BubblesPushEachOtherByTheTable) {
  // A moves first, then is pushed by B where B stood: A's velocity after one step with
  // B beside it, less its velocity with B far away, is Signo x dt / (distance + K).
  struct {
    char Celda;
    double DX, DY;
    bool EnX;
    int Signo;
    double K;
  } Casos[] = {
      {'^', 0, 24, false, -1, 32}, {'^', 26, 0, true, -1, 64},  {'^', -26, 0, true, 1, 64},
      {'v', 0, -24, false, 1, 32}, {'>', -26, 0, true, 1, 32},  {'>', 0, -24, false, 1, 64},
      {'>', 0, 24, false, -1, 64}, {'<', 26, 0, true, -1, 32},  {'<', 0, 24, false, -1, 64},
  };
  for (const auto& C : Casos) {
    // Cerca 0 places B far away at (100, 50) for a baseline, and Cerca 1 places it at the offset.
    // Distancia keeps the near run's value, since that run comes second.
    double Velocidad[2], Distancia = 0;
    for (int Cerca = 0; Cerca < 2; ++Cerca) {
      ASSERT_TRUE(E.CargarFase("", Corrientes(C.Celda, 14, C.Celda)));
      TBurbuja* A = Burbuja(300, 200);
      TBurbuja* B = Cerca ? Burbuja(300 + C.DX, 200 + C.DY) : Burbuja(100, 50);
      E.Pasos(1);
      Velocidad[Cerca] = C.EnX ? A->VelocidadX : A->VelocidadY;
      Distancia = C.EnX ? std::abs(A->X - (300 + C.DX)) : std::abs(A->Y - (200 + C.DY));
      A->Dead();
      B->Dead();
    }
    // For '^' with B 24 px below and a distance near 24, this is -15 / (24 + 32), about -0.27: A
    // is pushed up.
    EXPECT_NEAR(Velocidad[1] - Velocidad[0], C.Signo * 15 / (Distancia + C.K), 1e-9)
        << C.Celda << " with the other at " << C.DX << "," << C.DY;
  }
}

TEST_F(BurbujaTest, WallsAndEdgesKeepBubblesInside) {
  // A current to the right against a wall: the bubble stops there and rises instead.
  ASSERT_TRUE(E.CargarFase(Bloque(400, 0, 2, 30), Corrientes('>', 14, '>')));
  TBurbuja* B = Burbuja(300, 300);
  E.Pasos(200);
  // The right edge, less 6 px, rests within the two pixels from X 400 where the wall starts. The
  // bubble turns to direction 1 and rises above Y 250.
  EXPECT_GE(B->X + B->Width() - 6, 400);
  EXPECT_LT(B->X + B->Width() - 6, 400 + 2);
  EXPECT_TRUE(B->ParedDerecha);
  EXPECT_EQ(B->Direccion, 1);
  EXPECT_LT(B->Y, 250);
  ASSERT_TRUE(E.CargarFase("", Corrientes('^', 14, '^')));
  TBurbuja* Izquierda = Burbuja(40, 300);
  TBurbuja* Derecha = Burbuja(600, 300);
  E.Pasos(1);
  // Near the left edge one tick adds 15 / 8 = 1.875 px inward on top of the 15 * VelocidadX / 16
  // drift; near the right edge the same amount is taken off.
  EXPECT_NEAR(Izquierda->X, 40 + 15 / 8.0 + 15 * Izquierda->VelocidadX / 16, 1e-9);
  EXPECT_NEAR(Derecha->X, 600 - 15 / 8.0 + 15 * Derecha->VelocidadX / 16, 1e-9);
}

class ExplotarTest : public BurbujaTest {
 protected:
  void SetUp() override {
    BurbujaTest::SetUp();
    // A skip from the base SetUp must return here, before the stage assertions run.
    if (IsSkipped()) return;
    ASSERT_TRUE(E.FaseConSuelo());
    J = E.Unir(1);
  }
  TJugador* J = nullptr;
};

TEST_F(ExplotarTest, AChainOfThreeWithTwoEnemiesScoresKillsBubbleAndBonus) {
  TBurbuja* Vacia = Burbuja(300, 200);
  TEnemigo* A = Atrapado(330, 200, 1);
  TEnemigo* B = Atrapado(360, 200, 2);
  const int32_t Antes = J->Puntos;
  // The empty bubble at 300 sets off the trapped ones 30 and 60 px away. The score is 1000 per
  // enemy, 10 for the empty bubble and a 2000 bonus for two, and the fruit types are 0 and 1.
  EXPECT_EQ(ExplotarBurbuja(E.Juego.Mundo, Vacia, J, true), 2);
  EXPECT_EQ(J->Puntos - Antes, 1000 + 1000 + 10 + 2000);
  EXPECT_TRUE(A->HeMuerto);
  EXPECT_TRUE(B->HeMuerto);
  EXPECT_EQ(A->TipoFruta, 0);
  EXPECT_EQ(B->TipoFruta, 1);
  EXPECT_EQ(J->EnemigosMuertos, 2);
  auto Avisos = Vivos<TPuntuacion>();
  ASSERT_EQ(Avisos.size(), 1u);
  EXPECT_TRUE(Avisos[0]->EsGrande);
  EXPECT_EQ(Avisos[0]->Puntos, 2000);
  EXPECT_EQ(E.Flujo.FinesComprobados, 1);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.BurbujasSueltas, 1);
  // There is one explosion per bubble in the chain, and no bubble is left alive.
  EXPECT_EQ(Vivos<TExplosion>().size(), 3u);
  for (const TBurbuja* P : E.Juego.Mundo.ListaBurbujas) EXPECT_TRUE(P->Deaded());
}

TEST_F(ExplotarTest, ChainBonusDoublesAndPopUpsStopAtSeven) {
  struct {
    int Enemigos;
    int32_t Bonus;
    size_t Avisos;
  } Casos[] = {{1, 0, 0}, {7, 64000, 1}, {8, 128000, 0}};
  for (const auto& C : Casos) {
    std::vector<TBurbuja*> Cadena;
    // Bubbles 40 px apart form one chain; IDs cycle through 1..8 with i % 8 + 1.
    for (int i = 0; i < C.Enemigos; ++i) Cadena.push_back(Atrapado(100 + i * 40, 100, i % 8 + 1)->Burbuja.Get());
    const int32_t Antes = J->Puntos;
    const size_t AvisosAntes = Vivos<TPuntuacion>().size();
    EXPECT_EQ(ExplotarBurbuja(E.Juego.Mundo, Cadena[0], J, true), C.Enemigos);
    EXPECT_EQ(J->Puntos - Antes, C.Enemigos * 1000 + C.Bonus) << C.Enemigos;
    EXPECT_EQ(Vivos<TPuntuacion>().size() - AvisosAntes, C.Avisos) << C.Enemigos;
    E.Pasos(1);
  }
}

TEST_F(ExplotarTest, SpecialBubblesGiveTheirPointsAndEffects) {
  struct {
    int16_t Tipo;
    int32_t Puntos;
  } Casos[] = {{0, 10}, {1, 100}, {2, 100}, {3, 100}, {6, 0}, {10, 100000}};
  for (const auto& C : Casos) {
    const int32_t Antes = J->Puntos;
    EXPECT_EQ(ExplotarBurbuja(E.Juego.Mundo, Burbuja(300, 100, C.Tipo), J, true), 0);
    EXPECT_EQ(J->Puntos - Antes, C.Puntos) << C.Tipo;
    E.Pasos(1);
  }
  // Across the loop, the fire, lightning and water counters and letter slot 2 each reach one, and
  // the player gains TengoT.
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.FuegoExplotadas, 1);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.RayoExplotadas, 1);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.AguaExplotadas, 1);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.LetrasExplotadas[2], 1);
  EXPECT_TRUE(J->TengoT);
  EXPECT_EQ(E.Flujo.FinesComprobados, 0) << "no kill, no end-of-stage check";
  // A second water bubble while a stream runs: its points and no second stream.
  ASSERT_TRUE(E.Juego.Mundo.Tiempos.AguaActiva);
  const size_t Arroyos = Vivos<TAgua>().size();
  const int32_t Antes = J->Puntos;
  // While AguaActiva holds, a water bubble still scores its 100 but starts no second TAgua.
  ExplotarBurbuja(E.Juego.Mundo, Burbuja(300, 100, 3), J, true);
  EXPECT_EQ(J->Puntos - Antes, 100);
  EXPECT_EQ(Vivos<TAgua>().size(), Arroyos);
}

TEST_F(ExplotarTest, WithoutAPlayerNothingScoresButEnemiesStillDie) {
  TEnemigo* A = Atrapado(300, 200, 1);
  // A type 4 bubble 30 px from the trapped enemy kills it with no player: no points, letter slot 0
  // counted, and no end-of-stage check.
  EXPECT_EQ(ExplotarBurbuja(E.Juego.Mundo, Burbuja(270, 200, 4), nullptr, false), 1);
  EXPECT_TRUE(A->HeMuerto);
  EXPECT_EQ(J->Puntos, 0);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.LetrasExplotadas[0], 1);
  EXPECT_EQ(E.Flujo.FinesComprobados, 0);
}

TEST_F(ExplotarTest, PlayersPopPushAndRideBubbles) {
  // 4500 ms run first, so the player is past the stage's opening time before the bubbles come.
  E.Pasos(300);
  // Facing right, a bubble just ahead is pushed; one reached is popped.
  TVLMSpriteRef<TBurbuja> Lejos = Burbuja(J->X + 30, J->Y);
  E.Pasos(1);
  ASSERT_TRUE(Lejos.Vivo());
  // At 30 px ahead the bubble is pushed (Posicion 2) and the standing player stays at X 70 or
  // less; at 10 px ahead the bubble is popped for 10 points.
  EXPECT_EQ(Lejos->Posicion, 2);
  EXPECT_GT(J->BurbujaEmpujando, 0);
  EXPECT_LT(J->X, 70 + 1e-9) << "standing still, the player gives way";
  Lejos->Dead();
  E.Pasos(1);
  TVLMSpriteRef<TBurbuja> Cerca = Burbuja(J->X + 10, J->Y);
  E.Pasos(1);
  EXPECT_FALSE(Cerca.Vivo());
  EXPECT_EQ(J->Puntos, 10);
}

TEST_F(ExplotarTest, AShotHitsTheFirstFreeEnemyAndLeavesNoBubble) {
  E.Pasos(300);
  auto* En = E.Juego.MotorSprites->Crear<TEnemigo>(E.Juego.Mundo, 1, std::string("N"), 1, std::string("A"));
  En->X = 150;
  En->Y = 410;
  // With AguanteToques 2, the shot's one touch only counts a hit, so nothing is trapped and no
  // bubble is left.
  En->AguanteToques = 2;
  TVLMSpriteRef<TDisparoBurbuja> D = E.Juego.MotorSprites->Crear<TDisparoBurbuja>(E.Juego.Mundo, J, 0.9, 150.0);
  for (int i = 0; i < 40 && D.Vivo(); ++i) E.Pasos(1);
  EXPECT_FALSE(D.Vivo());
  EXPECT_EQ(En->Toques, 1);
  EXPECT_TRUE(E.Juego.Mundo.ListaBurbujas.empty());
}

TEST_F(ExplotarTest, AShotTrapsAStageEnemyAndPoppingItsBubbleLeavesFruit) {
  // Players move from the stage's first second, enemies only from its third.
  E.Juego.Mundo.Tiempos.TiempoEnFase = 1500;
  TEvento Ev;
  Ev.TipoEnemigo = 1;
  Ev.IDEnemigo = 1;
  Ev.XEnemigo = 300;
  Ev.YEnemigo = 410;
  TEnemigo* En = CrearEnemigoDeEvento(E.Juego.Mundo, Ev);
  ASSERT_NE(En, nullptr);
  ASSERT_EQ(En->AguanteToques, 1);
  TJugador* Dos = E.Unir(2, "DOS");
  Dos->X = 400;
  E.Pasos(30);
  E.Tecla(SDLK_SPACE, true);
  E.Pasos(20);
  ASSERT_EQ(En->Emburbujado, 1);
  TBurbuja* B = En->Burbuja.Get();
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->IndiceEnemigo, 1);
  EXPECT_EQ(B->Color.b, Dos->Color().b) << "the shooter's colour";
  EXPECT_FALSE(B->Visible);
  EXPECT_EQ(E.Juego.Mundo.ListaBurbujas.size(), 1u) << "the shot that hit leaves no bubble of its own";
  // Popping with Dos scores 1000 for the one kill and runs one end-of-stage check; the fruit then
  // takes up to 600 ticks to appear.
  EXPECT_EQ(ExplotarBurbuja(E.Juego.Mundo, B, Dos, true), 1);
  EXPECT_TRUE(En->HeMuerto);
  EXPECT_EQ(Dos->Puntos, 1000);
  EXPECT_EQ(E.Flujo.FinesComprobados, 1);
  for (int i = 0; i < 600 && Vivos<TFruta>().empty(); ++i) E.Pasos(1);
  EXPECT_EQ(Vivos<TFruta>().size(), 1u);
}

}  // namespace
