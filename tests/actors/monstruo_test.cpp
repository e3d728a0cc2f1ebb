// The boss: its settings from Bosses.ini and the stage, the locked core, the data-given
// hits with their flash, the fall and the stage check after its death; its legs.
#include <gtest/gtest.h>

#include <fstream>

#include "actors/disparo_enemigo.h"
#include "tests/actors/enemigo_prueba.h"
#include "stage/lector_ini.h"
#include "actors/monstruo1.h"

namespace {

class MonstruoTest : public EnemigoPrueba {
 protected:
  void Bosses(const std::string& Texto) {
    std::ofstream(E.Programa.Programa() + "/Enemigos/Bosses.ini") << Texto;
  }
};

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
  EXPECT_FLOAT_EQ(B.AnimSpeed, 0.009f);
  EXPECT_TRUE(B.Animado);
  EXPECT_TRUE(B.NormalShoot);
  EXPECT_EQ(B.NormalShootX, 32);
  EXPECT_EQ(B.NormalShootY, 240);
  EXPECT_EQ(B.FramesH, 0);
  EXPECT_EQ(B.Grafico, "rey.png") << "graphics come from the stage only";
  EXPECT_TRUE(B.Usado);
  EXPECT_EQ(Avisos.size(), 4u);

  TInfoBoss Vacio;
  Avisos.clear();
  LeerInfoBoss(General, Fase, "Boss_04B", Vacio, Avisos);
  EXPECT_EQ(Vacio.NHits, 0);
  EXPECT_FLOAT_EQ(Vacio.AnimSpeed, 0);
  EXPECT_TRUE(Avisos.empty());
}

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
  TMapa Mapa(C, "JEFE");
  ASSERT_TRUE(Mapa.MapaCorrecto);
  EXPECT_EQ(E.Juego.Mundo.InfoBosses.Get(4, 'A')->NHits, 15) << "the stage's file wins";
  EXPECT_FLOAT_EQ(E.Juego.Mundo.InfoBosses.Get(4, 'A')->AnimSpeed, 0.005f);
  EXPECT_EQ(E.Juego.Mundo.InfoBosses.Get(4, 'B')->NHits, 0) << "negative hits clamp to 0";
  bool Anotado = false;
  for (const TAvisoFase& A : Mapa.Avisos()) Anotado |= A.Texto.find("NHits=-4") != std::string::npos;
  EXPECT_TRUE(Anotado) << "the clamp is reported to the stage's author";
}

TEST_F(MonstruoTest, TheCoreIgnoresHitsForTenSecondsThenTheDataGivenHitsKillAndEndTheStage) {
  Bosses("[Boss_04A]\nNHits=8\nAnimSpeed=90\nAnimado=1\n");
  ASSERT_TRUE(E.FaseConSuelo());
  TVLMSpriteRef<TMonstruo1> Jefe = static_cast<TMonstruo1*>(Crear(4, 300, 150, 1, "M"));
  ASSERT_TRUE(Jefe);
  EXPECT_EQ(Jefe->AguanteToques, 8);
  EXPECT_GT(Jefe->AnimSpeed, 0);
  const TSDL_Color Normal = Jefe->ColorMod();
  EXPECT_EQ(Jefe->Hit(nullptr, 1), 1);
  EXPECT_EQ(Jefe->Toques, 0) << "core locked";
  E.Pasos(670);  // just over 10 s
  EXPECT_FALSE(Jefe->CoreBloqueado);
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
  J->X = 100;
  J->Y = 410;
  J->TengoLaFase = true;
  auto* Jefe = static_cast<TMonstruo1*>(Crear(4, 400, 150, 1, "M"));
  Jefe->LagMovimiento = Jefe->ProxLagMovimiento + 1;  // a new leg on the next step
  E.Pasos(1);
  EXPECT_TRUE(Jefe->Cazando);
  EXPECT_LT(Jefe->DireccionX, 0);
  EXPECT_GT(Jefe->DireccionY, 0);
  E.Pasos(140);  // past the two seconds of hovering
  EXPECT_EQ(Jefe->AnimCount, 10);
  EXPECT_EQ(static_cast<int>(Jefe->AnimPos), 9) << "the diving frame";
}

TEST_F(MonstruoTest, ABossWithNormalShootBlowsAGhostFromItsShootPoint) {
  Bosses("[Boss_04A]\nNHits=8\nNormalShoot=1\nNormalShootX=32\nNormalShootY=56\n");
  ASSERT_TRUE(E.FaseConSuelo());
  auto* Jefe = Crear(4, 300, 150, 1, "M");
  Jefe->ProbabiDisparo = 44;
  Jefe->LagDisparos = 2001;
  E.Pasos(1);
  auto Disparos = Vivos<TDisparoEnemigo>();
  ASSERT_EQ(Disparos.size(), 1u);
  EXPECT_NEAR(Disparos[0]->Y, Jefe->Y + 56, 8);
  EXPECT_EQ(Jefe->AnimCount, 9) << "roars";
}

}  // namespace
