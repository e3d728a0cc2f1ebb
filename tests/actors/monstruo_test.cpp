// The boss: its settings from Bosses.ini and the stage, the locked core, the data-given
// hits with their flash, the fall and the stage check after its death; its legs; what
// lightning, fire, water and the necklace do to it.
#include <gtest/gtest.h>

#include <fstream>

#include "actors/agua.h"
#include "actors/collar.h"
#include "actors/disparo_enemigo.h"
#include "actors/elementos.h"
#include "actors/fuego.h"
#include "actors/rayo.h"
#include "tests/actors/enemigo_prueba.h"
#include "stage/lector_ini.h"
#include "actors/monstruo1.h"

namespace {

class MonstruoTest : public EnemigoPrueba {
 protected:
  // Overwrites Enemigos/Bosses.ini in the program folder. Call it before loading the stage that
  // should read this text.
  void Bosses(const std::string& Texto) {
    std::ofstream(E.Programa.Programa() + "/Enemigos/Bosses.ini") << Texto;
  }
};

// Boss_04A is read from a program file and a stage file. Keys the stage sets replace the
// program's, unusable values are clamped, and four notes are expected in Avisos.
TEST(InfoBossTest, TheStageOverridesTheProgramAndUnusableValuesAreClampedAndNoted) {
  TLectorIni General, Fase;
  ASSERT_EQ(General.CargarTexto("[Boss_04A]\nNHits=12\nAnimSpeed=90\nAnimado=1\nNormalShoot=1\n"
                                "NormalShootX=32\nFramesH=-3\nGrafico=otro.png\n"),
            TResultadoLectura::Correcto);
  ASSERT_EQ(Fase.CargarTexto("[Boss_04A]\nNHits=abc\nNormalShootY=99999999999\nAnimado=7\nGrafico=rey.png\n"),
            TResultadoLectura::Correcto);
  TInfoBoss B;
  B.Usado = true;
  std::vector<std::string> Avisos;
  LeerInfoBoss(General, Fase, "Boss_04A", B, Avisos);
  EXPECT_EQ(B.NHits, 0) << "a value that is no number counts as missing";
  // The program's AnimSpeed 90 is stored scaled by 1/10000, giving 0.009.
  EXPECT_FLOAT_EQ(B.AnimSpeed, 0.009f);
  EXPECT_TRUE(B.Animado);
  EXPECT_TRUE(B.NormalShoot);
  EXPECT_EQ(B.NormalShootX, 32);
  // The stage's NormalShootY is too large to keep, so the asserted result is 240.
  EXPECT_EQ(B.NormalShootY, 240);
  EXPECT_EQ(B.FramesH, 0);
  EXPECT_EQ(B.Grafico, "rey.png") << "graphics come from the stage only";
  EXPECT_TRUE(B.Usado);
  EXPECT_EQ(Avisos.size(), 4u);

  // A boss absent from both files keeps zero values and adds no notes.
  TInfoBoss Vacio;
  Avisos.clear();
  LeerInfoBoss(General, Fase, "Boss_04B", Vacio, Avisos);
  EXPECT_EQ(Vacio.NHits, 0);
  EXPECT_FLOAT_EQ(Vacio.AnimSpeed, 0);
  EXPECT_TRUE(Avisos.empty());
}

// The stage is built directly through a local context that mirrors the scene's own, so the boss
// table and the map's notes can be inspected.
TEST_F(MonstruoTest, TheStageLoadFillsTheBossTableFromBossesIniAndTheStagesFile) {
  Bosses("[Boss_04A]\nNHits=9\nAnimSpeed=50\nAnimado=1\n[Boss_04B]\nNHits=-4\n");
  E.Programa.Crear("JEFE");
  E.Programa.Escribir("JEFE", "Enemigos.ini", "[Boss_04A]\nNHits=15\n");
  E.Programa.Firmar("JEFE");
  TContextoFase C;
  C.MotorSprites = E.Juego.MotorSprites.get();
  C.GraficosFase = E.Juego.GraficosFase.get();
  C.GraficosEnemigos = E.Juego.GraficosEnemigos.get();
  C.InfoEnemigos = &E.Juego.Mundo.InfoEnemigos;
  C.InfoBosses = &E.Juego.Mundo.InfoBosses;
  C.CarpetaPrograma = E.Programa.Programa();
  C.Texto = [](const std::string& Clave) { return Clave; };
  C.Mensaje = [](const std::string& Clave, const std::string&) { ADD_FAILURE() << Clave; };
  // Stage messages fail the test, while clamp notes go to the map's Avisos instead.
  TMapa Mapa(C, "JEFE");
  ASSERT_TRUE(Mapa.MapaCorrecto);
  EXPECT_EQ(E.Juego.Mundo.InfoBosses.Get(4, 'A')->NHits, 15) << "the stage's file wins";
  // The stage file sets only NHits, so AnimSpeed comes from Bosses.ini: 50 / 10000 = 0.005.
  EXPECT_FLOAT_EQ(E.Juego.Mundo.InfoBosses.Get(4, 'A')->AnimSpeed, 0.005f);
  EXPECT_EQ(E.Juego.Mundo.InfoBosses.Get(4, 'B')->NHits, 0) << "negative hits clamp to 0";
  bool Anotado = false;
  for (const TAvisoFase& A : Mapa.Avisos()) Anotado |= A.Texto.find("NHits=-4") != std::string::npos;
  EXPECT_TRUE(Anotado) << "the clamp is reported to the stage's author";
}

TEST_F(MonstruoTest, TheCoreIgnoresHitsForTenSecondsThenTheDataGivenHitsKillAndEndTheStage) {
  // NHits 8 becomes AguanteToques. Hits during the first 10 s are not counted; after that, the
  // eighth counted hit kills.
  Bosses("[Boss_04A]\nNHits=8\nAnimSpeed=90\nAnimado=1\n");
  ASSERT_TRUE(E.FaseConSuelo());
  TVLMSpriteRef<TMonstruo1> Jefe = static_cast<TMonstruo1*>(Crear(4, 300, 150, 1, "M"));
  ASSERT_TRUE(Jefe);
  EXPECT_EQ(Jefe->AguanteToques, 8);
  EXPECT_GT(Jefe->AnimSpeed, 0);
  const TSDL_Color Normal = Jefe->ColorMod();
  EXPECT_EQ(Jefe->Hit(nullptr, 1), 1);
  EXPECT_EQ(Jefe->Toques, 0) << "core locked";
  // 670 steps x 15 ms = 10050 ms, just past the 10 s lock.
  E.Pasos(670);  // just over 10 s
  EXPECT_FALSE(Jefe->CoreBloqueado);
  // Seven hits each flash and fade within 20 steps (300 ms) without killing the boss.
  for (int h = 1; h < 8; ++h) {
    Jefe->Hit(nullptr, 1);
    EXPECT_NE(Jefe->ColorMod().g, Normal.g) << "hit " << h << " flashes";
    E.Pasos(20);
    EXPECT_EQ(Jefe->ColorMod().g, Normal.g) << "the flash ends";
    EXPECT_FALSE(Jefe->HeMuerto) << h;
  }
  EXPECT_EQ(Flujo.FinesComprobados, 0);
  Jefe->Hit(nullptr, 1);
  EXPECT_TRUE(Jefe->HeMuerto);
  EXPECT_EQ(Flujo.FinesComprobados, 1) << "the boss's death checks the end of the stage";
  // A hit after death does not check the end of the stage a second time.
  Jefe->Hit(nullptr, 1);
  EXPECT_EQ(Flujo.FinesComprobados, 1);
  const double Y0 = Jefe->Y;
  E.Pasos(20);
  EXPECT_GT(Jefe->Y, Y0) << "it falls";
  EXPECT_NE(Jefe->Angle(), 0) << "and spins";
}

TEST_F(MonstruoTest, ABossHighUpToTheRightOfItsPlayerDivesAtItAfterHovering) {
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  // The player, marked TengoLaFase, stands left of and below the boss at (400, 150), so the boss's
  // next leg heads down and to the left.
  J->X = 100;
  J->Y = 410;
  J->TengoLaFase = true;
  auto* Jefe = static_cast<TMonstruo1*>(Crear(4, 400, 150, 1, "M"));
  Jefe->LagMovimiento = Jefe->ProxLagMovimiento + 1;  // a new leg on the next step
  E.Pasos(1);
  EXPECT_TRUE(Jefe->Cazando);
  EXPECT_LT(Jefe->DireccionX, 0);
  EXPECT_GT(Jefe->DireccionY, 0);
  // 140 steps x 15 ms = 2100 ms.
  E.Pasos(140);  // past the two seconds of hovering
  EXPECT_EQ(Jefe->AnimCount, 10);
  EXPECT_EQ(static_cast<int>(Jefe->AnimPos), 9) << "the diving frame";
}

TEST_F(MonstruoTest, ABossWithNormalShootBlowsAGhostFromItsShootPoint) {
  Bosses("[Boss_04A]\nNHits=8\nNormalShoot=1\nNormalShootX=32\nNormalShootY=56\n");
  ASSERT_TRUE(E.FaseConSuelo());
  auto* Jefe = Crear(4, 300, 150, 1, "M");
  // These values are set so that the next step fires.
  Jefe->ProbabiDisparo = 44;
  Jefe->LagDisparos = 2001;
  E.Pasos(1);
  auto Disparos = Vivos<TDisparoEnemigo>();
  ASSERT_EQ(Disparos.size(), 1u);
  // The shot must start within 8 pixels of the boss's Y plus NormalShootY 56.
  EXPECT_NEAR(Disparos[0]->Y, Jefe->Y + 56, 8);
  EXPECT_EQ(Jefe->AnimCount, 9) << "roars";
}

// One way of sending an element at a boss standing on the floor.
struct TElementoJefe {
  const char* Nombre;
  // Creates the element at a position taken from the boss. Only water uses J, as the player who
  // pops it.
  void (*Lanzar)(TJuego& Juego, TJugador& J, const TMonstruo1& Jefe);
};

// Each entry sends one element at a boss on the floor, and every phase of the parameterised test
// uses it.
const TElementoJefe kElementos[] = {
    {"lightning",
     [](TJuego& G, TJugador&, const TMonstruo1& B) { G.MotorSprites->Crear<TRayo>(G.Mundo, B.X - 80, B.Y, 1); }},
    // A drop that lands beside the boss and spreads: two flames touch it.
    {"fire", [](TJuego& G, TJugador&, const TMonstruo1& B) { G.MotorSprites->Crear<TFuego>(G.Mundo, B.X - 16, 300.0, 1); }},
    // Popped by a player facing left: the stream runs right, through the boss.
    {"water",
     [](TJuego& G, TJugador& J, const TMonstruo1& B) {
       J.MirandoADerechas = false;
       LanzarAgua(G.Mundo, B.X - 100, 380, &J);
     }},
    {"necklace",
     [](TJuego& G, TJugador&, const TMonstruo1& B) { G.MotorSprites->Crear<TCollar>(G.Mundo, B.X, B.Y, 1, 1); }},
};

class ElementoContraJefeTest : public MonstruoTest, public ::testing::WithParamInterface<TElementoJefe> {
 protected:
  // Marks every lightning, fire, water and necklace sprite dead, then runs one step so the dead
  // pass removes them before the next element is sent.
  void Limpiar() {
    for (const auto& S : E.Juego.MotorSprites->ListaSprites())
      if (dynamic_cast<TRayo*>(S.get()) || dynamic_cast<TFuego*>(S.get()) || dynamic_cast<TAgua*>(S.get()) ||
          dynamic_cast<TCollar*>(S.get()))
        S->Dead();
    E.Pasos(1);
  }
};

// An element does nothing to a locked core; afterwards each element counts as one hit,
// however long it touches the boss, and the boss dies only at its last hit.
TEST_P(ElementoContraJefeTest, AnElementCountsAsOneHitOnceTheCoreIsUnlockedAndNeverKillsOutright) {
  // NHits 2 means only a second, separate element can kill the boss, which shows that each element
  // counts once.
  Bosses("[Boss_04A]\nNHits=2\n");
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  J->X = 80;
  J->Y = 100;
  TVLMSpriteRef<TMonstruo1> Jefe = static_cast<TMonstruo1*>(Crear(4, 300, 100, 1, "M"));
  ASSERT_TRUE(Jefe);
  Jefe->Velocidad = 0;  // it stays where the element is sent
  Jefe->Y = 420;  // level with the flames and the stream on the floor
  const TSDL_Color Normal = Jefe->ColorMod();

  // The first element arrives during the lock; 150 steps (2250 ms) keep the core locked.
  GetParam().Lanzar(E.Juego, *J, *Jefe.Get());
  E.Pasos(150);
  ASSERT_TRUE(Jefe->CoreBloqueado);
  EXPECT_EQ(Jefe->Toques, 0) << "nothing while the core is locked";
  EXPECT_FALSE(Jefe->HeMuerto);
  Limpiar();
  // 600 more steps (9000 ms, 11250 ms in all) get past the 10 s lock.
  E.Pasos(600);
  ASSERT_FALSE(Jefe->CoreBloqueado);

  GetParam().Lanzar(E.Juego, *J, *Jefe.Get());
  int Tick = 0;
  while (Jefe->Toques == 0 && ++Tick < 200) E.Pasos(1);
  ASSERT_EQ(Jefe->Toques, 1) << "the element reached the boss";
  EXPECT_NE(Jefe->ColorMod().g, Normal.g) << "the hit flashes";
  E.Pasos(400);  // six seconds more of the same element
  EXPECT_EQ(Jefe->Toques, 1) << "one element, one hit";
  EXPECT_FALSE(Jefe->HeMuerto);
  EXPECT_EQ(Flujo.FinesComprobados, 0);

  Limpiar();
  GetParam().Lanzar(E.Juego, *J, *Jefe.Get());
  Tick = 0;
  while (!Jefe->HeMuerto && ++Tick < 200) E.Pasos(1);
  EXPECT_TRUE(Jefe->HeMuerto) << "a second element is the last hit";
  EXPECT_EQ(Jefe->Toques, 2);
  // The final hit checks the end of the stage exactly once.
  EXPECT_EQ(Flujo.FinesComprobados, 1);
}

// Each case is named after its element's Nombre.
INSTANTIATE_TEST_SUITE_P(Elementos, ElementoContraJefeTest, ::testing::ValuesIn(kElementos),
                         [](const auto& I) { return std::string(I.param.Nombre); });

}  // namespace
