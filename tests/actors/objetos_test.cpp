// Items: fruit falling and taken, the big fruit, gifts with their show times and the
// table of their effects, score pop-ups and explosions.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "actors/burbuja.h"
#include "actors/collar.h"
#include "actors/efectos_regalo.h"
#include "actors/enemigo.h"
#include "stage/evento.h"
#include "actors/explosion.h"
#include "actors/fruta.h"
#include "actors/fruta_grande.h"
#include "actors/jugador.h"
#include "actors/objetos_fase.h"
#include "tests/actors/objetos_prueba.h"
#include "actors/puntuacion.h"
#include "actors/regalo.h"

namespace {

// The stand-in stage flow, noting what the gifts asked of it.
class TFlujoRegalos : public TFlujoPrueba {
 public:
  // Each conversion request is kept as a pair, so the effect checks below can demand exactly one
  // conversion with the expected two kinds.
  void ConvertirEnemigos(int16_t A, int16_t B) override { Conversiones.emplace_back(A, B); }
  // Counted rather than acted on: the umbrella-style gifts are checked by how many stage skips
  // they ask for (3, 5, 7 or 20).
  void PasoSiguienteFase() override { ++PasosSiguientes; }
  // Every pause length is kept in order; Salta expects one pause per skip, all of the same length.
  void Pausar(int32_t Ms) override { Pausas.push_back(Ms); }
  // Lets a test choose the special gift an event makes; with -1 the gift event below yields no
  // gift at all.
  int16_t ElegirRegaloEspecial() override { return Elegido; }

  std::vector<std::pair<int16_t, int16_t>> Conversiones;
  std::vector<int32_t> Pausas;
  int16_t Elegido = 0;
};

// Runs the base scene setup and points the world's stage flow at the recording TFlujoRegalos, so
// every gift effect in these tests lands in Flujo.
class ObjetosTest : public TObjetosPrueba {
 protected:
  void SetUp() override {
    TObjetosPrueba::SetUp();
    E.Juego.Mundo.Flujo = &Flujo;
  }
  TFlujoRegalos Flujo;
};

TEST_F(ObjetosTest, SmallAndBigFruitPointsFollowTheirTables) {
  // Sampled kind-to-points pairs: kinds 7 and 42 both give 700, 43 to 46 give 7000 to 10000, and
  // both -1 and 47 give 0.
  const std::vector<std::pair<int, int>> Pequenas{{0, 500},   {1, 1000},  {2, 2000},  {6, 6000}, {7, 700},
                                                  {42, 700},  {43, 7000}, {44, 8000}, {45, 9000}, {46, 10000},
                                                  {-1, 0},    {47, 0}};
  for (auto [Tipo, Puntos] : Pequenas) EXPECT_EQ(TFruta::PuntosDeTipo(Tipo), Puntos) << "kind " << Tipo;

  struct Grande {
    int Tipo, Frame, Puntos;
  };
  // Each kind maps to a frame and each frame to points: frames 0 and 1 give 10000, 2 and 3 give
  // 20000, 4 and 5 give 30000, then 10000 more per frame up to 80000 at frame 10. The unlisted
  // kinds 29, -5 and 999 all fall back to frame 0.
  const std::vector<Grande> Grandes{{16, 0, 10000}, {30, 1, 10000}, {1, 2, 20000},  {3, 3, 20000},
                                    {12, 4, 30000}, {11, 5, 30000}, {6, 6, 40000},  {43, 7, 50000},
                                    {44, 8, 60000}, {45, 9, 70000}, {46, 10, 80000}, {29, 0, 10000},
                                    {-5, 0, 10000}, {999, 0, 10000}};
  for (const Grande& G : Grandes) {
    EXPECT_EQ(TFrutaGrande::FrameDeTipo(G.Tipo), G.Frame) << "kind " << G.Tipo;
    // Chains the two lookups, kind to frame and then frame to points, as the test below does for
    // the big fruit of kind 44, which gives frame 8 and 60000.
    EXPECT_EQ(TFrutaGrande::PuntosDeFrame(TFrutaGrande::FrameDeTipo(G.Tipo)), G.Puntos) << "kind " << G.Tipo;
  }
}

TEST_F(ObjetosTest, AFruitFallsThroughAThickPlatformAndIsTakenForItsPoints) {
  // A platform four blocks thick from Y 300; the fruit starts with both test points inside it.
  ASSERT_TRUE(E.FaseConSuelo(Bloque(200, 300, 4, 4)));
  // Kind 2, which is worth 2000 by the table above. That is the gain checked when the player takes
  // it.
  auto* F = Crear<TFruta>(208.0, 300.0, 10000, 2, 0);
  E.Pasos(200);
  // The bottom edge must end in an 8-pixel window from 451. That is well below the platform
  // starting at Y 300, so the fruit fell through the platform instead of stopping inside it.
  EXPECT_GE(F->Y + F->Height(), 451);
  EXPECT_LT(F->Y + F->Height(), 459) << "rests on the floor below";
  // Once resting it must not creep: twenty more steps leave Y unchanged.
  const double YQuieta = F->Y;
  E.Pasos(20);
  EXPECT_EQ(F->Y, YQuieta);

  // A fruit landing on top of the same platform rests there.
  auto* Arriba = Crear<TFruta>(208.0, 200.0, 10000, 0, 0);
  E.Pasos(60);
  EXPECT_GE(Arriba->Y + Arriba->Height(), 300);
  EXPECT_LT(Arriba->Y + Arriba->Height(), 308);

  // Moving the player onto the fruit for a single step is enough to take it.
  TJugador* J = E.Unir(1);
  J->X = F->X;
  J->Y = F->Y;
  const int32_t Antes = J->Puntos;
  E.Pasos(1);
  // Only the fruit on the platform is left, showing that taking one fruit removes no other.
  EXPECT_EQ(Vivos<TFruta>(), std::vector<TFruta*>{Arriba}) << "taken";
  EXPECT_EQ(J->Puntos - Antes, 2000);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.FrutasCogidas, 1);
  // A small fruit makes exactly one pop-up, and not the large kind.
  ASSERT_EQ(Vivos<TPuntuacion>().size(), 1u);
  EXPECT_FALSE(Vivos<TPuntuacion>()[0]->EsGrande);
}

// Three trapped enemies popped in one chain land as fruit of kinds 0, 1 and 2, taken
// for 500, 1000 and 2000 points.
TEST_F(ObjetosTest, AChainOfThreeTrappedEnemiesLandsAsFruitWorth500And1000And2000) {
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  std::vector<TBurbuja*> Burbujas;
  for (int i = 0; i < 3; ++i) {
    auto* En = Crear<TEnemigo>(i + 1, std::string("N"), 1, std::string("A"));
    En->X = 300 + 30 * i;
    En->Y = 200;
    // The enemy and its bubble are linked both ways: the enemy is marked trapped and holds its
    // bubble, and the bubble was made holding the enemy.
    En->Emburbujado = 1;
    Burbujas.push_back(Crear<TBurbuja>(En->X, En->Y, TJugador::ColorDeIndice(1), En, int16_t{0}));
    En->Burbuja = Burbujas.back();
  }
  // One call on the first bubble reports three popped, so the chain reached the bubbles 30 and 60
  // pixels away.
  EXPECT_EQ(ExplotarBurbuja(E.Juego.Mundo, Burbujas[0], J, true), 3);
  // Steps until every enemy has turned into fruit, capped at 600 steps, so a stuck enemy fails the
  // size check below instead of looping forever.
  for (int i = 0; i < 600 && !E.Juego.Mundo.ListaEnemigos.empty(); ++i) E.Pasos(1);
  auto Frutas = Vivos<TFruta>();
  ASSERT_EQ(Frutas.size(), 3u);
  // The fruit are sorted by kind because the test does not fix the order in which they appear.
  std::sort(Frutas.begin(), Frutas.end(), [](const TFruta* A, const TFruta* B) { return A->TipoFruta < B->TipoFruta; });
  const int32_t Puntos[] = {500, 1000, 2000};
  for (int i = 0; i < 3; ++i) {
    // The chain gives kinds 0, 1 and 2 in turn, each taken one step at a time so every gain can be
    // measured on its own.
    EXPECT_EQ(Frutas[i]->TipoFruta, i);
    const int32_t Antes = J->Puntos;
    J->X = Frutas[i]->X;
    J->Y = Frutas[i]->Y;
    E.Pasos(1);
    EXPECT_EQ(J->Puntos - Antes, Puntos[i]) << "fruit of kind " << i;
  }
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.FrutasCogidas, 3);
}

TEST_F(ObjetosTest, AFruitTimesOutIntoAnExplosionAndForcedPointsMakeKindSeven) {
  ASSERT_TRUE(E.FaseConSuelo());
  // Asking for kind 29 with 700 forced points gives kind 7. The display still starts at frame 29.
  auto* F = Crear<TFruta>(300.0, 419.0, 1000, 29, 700);
  EXPECT_EQ(F->TipoFruta, 7);
  EXPECT_EQ(F->PuntosFruta, 700);
  EXPECT_EQ(F->AnimStart, 29) << "shows the kind asked for";
  // At 15 ms per step, 66 steps are 990 ms and the fruit still lives. Two more steps make 1020 ms,
  // past the 1000 given, and it has turned into one explosion.
  E.Pasos(66);
  EXPECT_EQ(Vivos<TFruta>().size(), 1u);
  E.Pasos(2);
  EXPECT_TRUE(Vivos<TFruta>().empty());
  EXPECT_EQ(Vivos<TExplosion>().size(), 1u);

  // A kind outside the sheet: the plain 700-point fruit, no points from the table.
  auto* Rara = Crear<TFruta>(300.0, 419.0, 1000, 120, 0);
  EXPECT_EQ(Rara->AnimStart, 7);
  EXPECT_EQ(Rara->PuntosFruta, 0);
}

TEST_F(ObjetosTest, TheBigFruitDropsToItsPlaceAndGivesALargePopUp) {
  ASSERT_TRUE(E.FaseConSuelo());
  // Kind 44 maps to frame 8, worth 60000. The fruit starts above the screen at Y -96 and has
  // dropped to 364 after 200 steps.
  auto* G = CrearFrutaFinal(E.Juego.Mundo, 44);
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->X, 272);
  EXPECT_EQ(G->Y, -96);
  EXPECT_EQ(G->TipoFruta, 8);
  E.Pasos(200);
  EXPECT_EQ(G->Y, 364);
  TJugador* J = E.Unir(1);
  // The player at 280, 380 overlaps the fruit at 272, 364, so the next step takes it.
  J->X = 280;
  J->Y = 380;
  const int32_t Antes = J->Puntos;
  E.Pasos(1);
  EXPECT_EQ(J->Puntos - Antes, 60000);
  ASSERT_EQ(Vivos<TPuntuacion>().size(), 1u);
  EXPECT_TRUE(Vivos<TPuntuacion>()[0]->EsGrande);
}

TEST_F(ObjetosTest, AGiftShowsOnlyBetweenItsSecondsAndSpecialOnesEndWithTheClear) {
  ASSERT_TRUE(E.FaseConSuelo());
  // A gift of kind 42 shown only from second 1 to second 2. The player stands on it from the
  // start.
  auto* R = Crear<TRegalo>(300.0, 419.0, 1, 2, 42);
  TJugador* J = E.Unir(1);
  J->X = 300;
  J->Y = 419;
  E.Pasos(60);  // 900 ms
  // At 900 ms the gift is hidden, and the overlapping player has not taken it.
  EXPECT_FALSE(R->Visible);
  EXPECT_FALSE(R->Deaded()) << "untouchable while hidden";
  // The player steps away before the gift appears, so the gift can run out its time untouched. At
  // 2115 ms it has become an explosion.
  J->X = 500;
  E.Pasos(14);  // 1110 ms
  EXPECT_TRUE(R->Visible);
  E.Pasos(67);  // 2115 ms
  EXPECT_TRUE(Vivos<TRegalo>().empty());
  EXPECT_EQ(Vivos<TExplosion>().size(), 1u);

  // A special gift (kind 42) and a time gift (kind 120). When the stage is marked cleared, only
  // the time gift survives the next step.
  Crear<TRegalo>(300.0, 419.0, 10, 25, 42);
  auto* DeTiempo = Crear<TRegalo>(300.0, 419.0, 5, 20, 120);
  E.Juego.Mundo.Tiempos.FaseAcabada = true;
  E.Pasos(1);
  ASSERT_EQ(Vivos<TRegalo>().size(), 1u);
  EXPECT_EQ(Vivos<TRegalo>()[0], DeTiempo);
}

TEST_F(ObjetosTest, AGiftOfAnUnknownKindIsNeverMade) {
  ASSERT_TRUE(E.FaseConSuelo());
  // These kinds lie outside both 0 to 49 and 100 to 159, the ranges with effects or time points.
  // Each such gift is dead as soon as it is made.
  for (int Tipo : {-3, 50, 99, 160, 5000}) {
    auto* R = Crear<TRegalo>(300.0, 419.0, 0, 20, Tipo);
    EXPECT_TRUE(R->Deaded()) << "kind " << Tipo;
  }
  E.Pasos(2);
  EXPECT_TRUE(Vivos<TRegalo>().empty());
}

TEST_F(ObjetosTest, TimeGiftsAreWorthTheirTableAndTheRichestForceGift41) {
  const std::vector<std::pair<int, int>> Casos{{100, 10},   {109, 100},  {110, 150},  {127, 1000}, {128, 1000},
                                               {129, 1000}, {130, 2000}, {131, 2000}, {132, 200},  {133, 2000},
                                               {134, 3000}, {137, 3000}, {138, 4000}, {141, 4000}, {142, 5000},
                                               {145, 5000}, {146, 6000}, {148, 6000}, {149, 7000}, {151, 7000},
                                               {152, 8000}, {155, 8000}, {156, 9000}, {157, 9000}, {158, 10000},
                                               {159, 10000}, {99, -1},   {160, -1}};
  // Kinds 99 and 160 sit just outside the time-gift range and give -1.
  for (auto [Tipo, Puntos] : Casos) EXPECT_EQ(PuntosRegaloTiempo(Tipo), Puntos) << "kind " << Tipo;

  TJugador* J = E.Unir(1);
  // RegaloForzado is reset before each call so that only that call can set it. Among the sampled
  // kinds, 154 and 159 force gift 41, while 100 and 153 leave -1.
  for (int Tipo : {100, 153, 154, 159}) {
    E.Juego.Mundo.Estadisticas.RegaloForzado = -1;
    const int32_t Antes = E.Juego.Mundo.Estadisticas.RegalosPuntosCogidos;
    AplicarRegalo(E.Juego.Mundo, *J, Tipo, 0, 0);
    EXPECT_EQ(E.Juego.Mundo.Estadisticas.RegalosPuntosCogidos, Antes + 1);
    EXPECT_EQ(E.Juego.Mundo.Estadisticas.RegaloForzado, Tipo >= 154 ? 41 : -1) << "kind " << Tipo;
  }
}

// Gift events: a special gift from the chooser, a time gift from the last stage's play time.
TEST_F(ObjetosTest, GiftEventsMakeTheChosenSpecialGiftAndATimeGiftByPlayTime) {
  ASSERT_TRUE(E.FaseConSuelo());
  // TipoEnemigo picks the gift event: 1 asks the chooser for a special gift, 2 makes a time gift,
  // and 3 makes nothing.
  TEvento Ev;
  Ev.ClaseEnemigo = "B";
  Ev.XEnemigo = 200;
  Ev.YEnemigo = 300;
  Ev.TipoEnemigo = 1;
  Flujo.Elegido = 33;
  TRegalo* R = LanzarRegaloEvento(E.Juego.Mundo, Ev);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->Tipo, 33);
  // Special gifts from events show from 10000 ms to 25000 ms. Time gifts show from 5000 ms to
  // 20000 ms.
  EXPECT_EQ(R->TiempoIni, 10000);
  EXPECT_EQ(R->TiempoFin, 25000);
  Flujo.Elegido = -1;
  EXPECT_EQ(LanzarRegaloEvento(E.Juego.Mundo, Ev), nullptr);

  Ev.TipoEnemigo = 2;
  // The samples fit one kind less per full second past 5000 ms, floored at 100. For 30500 ms, 25
  // whole seconds past 5000 give 158 − 25 = 133.
  const std::vector<std::pair<int32_t, int>> PorTiempo{{0, 159}, {4999, 159}, {5000, 158}, {30500, 133},
                                                        {63000, 100}, {500000, 100}};
  for (auto [Jugado, Tipo] : PorTiempo) {
    E.Juego.Mundo.Tiempos.TiempoJugado = Jugado;
    TRegalo* T = LanzarRegaloEvento(E.Juego.Mundo, Ev);
    ASSERT_NE(T, nullptr);
    EXPECT_EQ(T->Tipo, Tipo) << "after " << Jugado << " ms";
    EXPECT_EQ(T->TiempoIni, 5000);
    EXPECT_EQ(T->TiempoFin, 20000);
  }
  Ev.TipoEnemigo = 3;
  EXPECT_EQ(LanzarRegaloEvento(E.Juego.Mundo, Ev), nullptr);
}

// Every special gift: its points, its bell, and what taking it does.
TEST_F(ObjetosTest, EverySpecialGiftHasItsPointsBellAndEffect) {
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  using TComprobar = std::function<void(const TJuego&, const TJugador&, const TFlujoRegalos&)>;
  // Nada demands no conversion and no skip.
  const auto Nada = [](const TJuego&, const TJugador&, const TFlujoRegalos& F) {
    EXPECT_TRUE(F.Conversiones.empty());
    EXPECT_EQ(F.PasosSiguientes, 0);
  };
  // Convierte demands exactly one conversion request, with this pair.
  const auto Convierte = [](int16_t A, int16_t B) {
    return [A, B](const TJuego&, const TJugador&, const TFlujoRegalos& F) {
      ASSERT_EQ(F.Conversiones.size(), 1u);
      EXPECT_EQ(F.Conversiones[0], std::make_pair(A, B));
    };
  };
  // Salta demands Veces skips, with one pause of Pausa ms recorded for each.
  const auto Salta = [](int Veces, int32_t Pausa) {
    return [Veces, Pausa](const TJuego&, const TJugador&, const TFlujoRegalos& F) {
      EXPECT_EQ(F.PasosSiguientes, Veces);
      EXPECT_EQ(F.Pausas, std::vector<int32_t>(Veces, Pausa));
    };
  };
  const auto Final = [](int16_t Tipo) {
    return [Tipo](const TJuego& G, const TJugador&, const TFlujoRegalos&) { EXPECT_EQ(G.Mundo.Tiempos.TipoFrutaFinal, Tipo); };
  };
  const auto Disparos = [](const TJuego&, const TJugador& P, const TFlujoRegalos&) {
    EXPECT_EQ(P.MinLagDisparos, 50);
    EXPECT_EQ(P.VelocidadDisparo, 1.6);
    EXPECT_EQ(P.LargoDisparo, 300);
  };
  const auto Puntos3 = [](const TJuego&, const TJugador& P, const TFlujoRegalos&) {
    EXPECT_TRUE(P.PuntosAlSaltar && P.PuntosAlDisparar && P.PuntosAlAndar);
  };
  struct Caso {
    int Tipo;
    int32_t Puntos;
    bool Campana;
    TComprobar Comprobar;
  };
  const std::vector<Caso> Casos{
      {0, 100, false, [](auto& G, auto& P, auto&) { EXPECT_EQ(P.MinLagDisparos, 50); EXPECT_EQ(G.Mundo.Estadisticas.Regalo0Cogidos, 1); }},
      {1, 100, false, [](auto& G, auto& P, auto&) { EXPECT_EQ(P.VelocidadDisparo, 1.6); EXPECT_EQ(G.Mundo.Estadisticas.Regalo1Cogidos, 1); }},
      {2, 100, false, [](auto& G, auto& P, auto&) { EXPECT_EQ(P.LargoDisparo, 300); EXPECT_EQ(G.Mundo.Estadisticas.Regalo2Cogidos, 1); }},
      {3, 100, false, [](auto&, auto& P, auto&) { EXPECT_EQ(P.Velocidad, 0.24); }},
      {4, 200, false, Salta(3, 500)},
      {5, 200, false, Salta(5, 500)},
      {6, 200, false, [&](auto& G, auto& P, auto& F) { Salta(7, 500)(G, P, F); EXPECT_EQ(G.Mundo.Estadisticas.ParaguasCogidos, 1); }},
      {7, 1000, false, [](auto&, auto& P, auto&) { EXPECT_TRUE(P.PuntosAlSaltar); EXPECT_FALSE(P.PuntosAlAndar); }},
      {8, 1000, false, [](auto&, auto& P, auto&) { EXPECT_TRUE(P.PuntosAlDisparar); }},
      {9, 1000, false, [](auto&, auto& P, auto&) { EXPECT_TRUE(P.PuntosAlAndar); }},
      {10, 2000, true, [&](auto& G, auto& P, auto& F) { Convierte(6, 6)(G, P, F); EXPECT_EQ(G.Mundo.Estadisticas.Regalo10Cogidos, 1); }},
      {11, 2000, false, Puntos3},
      // The statistics count gifts of kinds 0, 1 and 2 only.
      {12, 2000, false, [&](auto& G, auto& P, auto& F) { Disparos(G, P, F); EXPECT_EQ(G.Mundo.Estadisticas.Regalo0Cogidos, 0); }},
      {13, 2000, false, [&](auto& G, auto& P, auto& F) { Disparos(G, P, F); Puntos3(G, P, F); }},
      {14, 3000, true, [&](auto& G, auto& P, auto& F) { Convierte(43, 6)(G, P, F); EXPECT_EQ(G.Mundo.Estadisticas.Regalo14Cogidos, 1); }},
      {15, 3000, true, [&](auto& G, auto& P, auto& F) { Convierte(44, 0)(G, P, F); EXPECT_EQ(G.Mundo.Estadisticas.Regalo15Cogidos, 1); }},
      {16, 3000, true, Convierte(45, 0)},
      {17, 500, false, Final(16)}, {18, 500, false, Final(30)}, {19, 500, false, Final(1)},
      {20, 500, false, Final(3)},  {21, 500, false, Final(12)}, {22, 500, false, Final(11)},
      {23, 1000, false, Final(6)}, {24, 1000, false, Final(43)}, {25, 1000, false, Final(44)},
      {26, 1000, false, Final(45)}, {27, 1000, false, Final(46)},
      {28, 500, false, Convierte(-1, -1)}, {29, 500, false, Convierte(-1, -1)}, {30, 500, false, Convierte(-1, -1)},
      {31, 500, false, Convierte(-1, -1)}, {32, 500, false, Convierte(-1, -1)},
      {33, 200, false, [](auto& G, auto&, auto&) {
         EXPECT_TRUE(G.Mundo.Tiempos.RelojActivo);
         EXPECT_EQ(G.Mundo.Tiempos.TiempoReloj, 10000);
         EXPECT_EQ(G.Mundo.Estadisticas.RelojesCogidos, 1);
         EXPECT_FALSE(G.Mundo.Tiempos.HurryUpLanzado || G.Mundo.Tiempos.BallenaLanzada);
         EXPECT_EQ(G.Mundo.Tiempos.AcumHurryUp + G.Mundo.Tiempos.AcumBallena, 0);
       }},
      {34, 200, true, [&](auto& G, auto& P, auto& F) { Convierte(46, 46)(G, P, F); EXPECT_TRUE(G.Mundo.Tiempos.SinDisparos); }},
      {35, 1000, false, [](auto& G, auto&, auto&) { EXPECT_TRUE(G.Mundo.Tiempos.CampanaActiva); }},
      {36, 3000, true, [&](auto& G, auto& P, auto& F) { Convierte(44, 6)(G, P, F); EXPECT_EQ(G.Mundo.Estadisticas.Regalo36Cogidos, 1); }},
      {37, 3000, true, Nada}, {38, 3000, true, Nada},
      {39, 5000, true, [](auto&, auto&, auto&) {}},
      {40, 4000, true, Nada},
      {41, 5000, false, [](auto& G, auto&, auto&) {
         EXPECT_EQ(G.Mundo.Tiempos.RegaloEspecialIni, 1);
         EXPECT_EQ(G.Mundo.Tiempos.RegaloEspecialFin, 16);
         EXPECT_EQ(G.Mundo.Tiempos.RegaloTiempoIni, 1);
         EXPECT_EQ(G.Mundo.Tiempos.RegaloTiempoFin, 16);
       }},
      {42, 100, false, Nada}, {43, 1000, false, Nada},
      {44, 3000, false, Salta(20, 100)},
      {45, 10, false, [](auto& G, auto&, auto&) {
         EXPECT_EQ(G.Mundo.Tiempos.AcumHurryUp, G.Mundo.Mapa->TiemHurryUp);
         EXPECT_EQ(G.Mundo.Tiempos.AcumBallena, G.Mundo.Mapa->TiemHurryUp);
       }},
      {46, 100000, false, Nada}, {47, 1000, false, Nada}, {48, 1000, false, Nada}, {49, 1000, false, Nada},
  };
  // One case per kind from 0 to 49, in order. The bounds checks after the loop show that 50 and -1
  // have no effect entry.
  ASSERT_EQ(Casos.size(), 50u);
  for (const Caso& C : Casos) {
    SCOPED_TRACE("gift " + std::to_string(C.Tipo));
    const TEfectoRegalo* Ef = EfectoRegalo(C.Tipo);
    ASSERT_NE(Ef, nullptr);
    EXPECT_EQ(Ef->Puntos, C.Puntos);
    EXPECT_EQ(Ef->Campana, C.Campana);
    // A fresh player and game state for each gift.
    J->Reiniciar(true, true, false);
    J->PuntosAlSaltar = J->PuntosAlDisparar = J->PuntosAlAndar = false;
    Flujo.Conversiones.clear();
    Flujo.Pausas.clear();
    Flujo.PasosSiguientes = 0;
    TJuego& G = E.Juego;
    G.Mundo.Estadisticas.Regalo0Cogidos = G.Mundo.Estadisticas.Regalo1Cogidos = G.Mundo.Estadisticas.Regalo2Cogidos = G.Mundo.Estadisticas.ParaguasCogidos = G.Mundo.Estadisticas.RelojesCogidos = 0;
    G.Mundo.Estadisticas.Regalo10Cogidos = G.Mundo.Estadisticas.Regalo14Cogidos = G.Mundo.Estadisticas.Regalo15Cogidos = G.Mundo.Estadisticas.Regalo36Cogidos = G.Mundo.Estadisticas.RegalosCogidos = 0;
    G.Mundo.Tiempos.TipoFrutaFinal = -1;
    // Setting both timer flags and both accumulators to nonzero values first lets gift 33 show
    // that it clears them. Gift 45 instead sets both accumulators to the map's hurry-up time.
    G.Mundo.Tiempos.HurryUpLanzado = G.Mundo.Tiempos.BallenaLanzada = true;
    G.Mundo.Tiempos.AcumHurryUp = G.Mundo.Tiempos.AcumBallena = 5;
    const size_t Collares = Vivos<TCollar>().size();
    AplicarRegalo(G.Mundo, *J, C.Tipo, 123, 45);
    EXPECT_EQ(G.Mundo.Estadisticas.RegalosCogidos, 1);
    // Of all fifty kinds, only gift 39 adds a collar.
    EXPECT_EQ(Vivos<TCollar>().size(), Collares + (C.Tipo == 39 ? 1u : 0u));
    C.Comprobar(G, *J, Flujo);
  }
  EXPECT_EQ(EfectoRegalo(50), nullptr);
  EXPECT_EQ(EfectoRegalo(-1), nullptr);
}

TEST_F(ObjetosTest, TakingAGiftRunsItsEffectOnceAndScoresItsPoints) {
  ASSERT_TRUE(E.FaseConSuelo());
  TJugador* J = E.Unir(1);
  J->X = 300;
  J->Y = 410;
  // A kind-4 gift shown from second 0, placed under the player.
  Crear<TRegalo>(300.0, 410.0, 0, 20, 4);
  const int32_t Antes = J->Puntos;
  E.Pasos(3);
  EXPECT_TRUE(Vivos<TRegalo>().empty());
  // Three steps pass but only three skips are recorded, the count kind 4 asks for, so the effect
  // ran once. The gift also scores its 200 points.
  EXPECT_EQ(Flujo.PasosSiguientes, 3);
  EXPECT_EQ(J->Puntos - Antes, 200);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.RegalosCogidos, 1);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.ParaguasCogidos, 1);
}

TEST_F(ObjetosTest, PopUpsGroupThousandsAndCentreOnTheirPoint) {
  // Thousands are grouped with dots, and the sign comes before the digits. INT32_MIN formats in
  // full.
  const std::vector<std::pair<int32_t, std::string>> Textos{
      {0, "0"}, {7, "7"}, {999, "999"}, {1000, "1.000"}, {12345, "12.345"}, {100000, "100.000"},
      {1234567, "1.234.567"}, {-1500, "-1.500"}, {INT32_MIN, "-2.147.483.648"}};
  for (const auto& [Valor, Texto] : Textos) EXPECT_EQ(TPuntuacion::Formatear(Valor), Texto);

  auto* Pequena = Crear<TPuntuacion>(false, 12345, 200.0, 300.0, E.Juego.Mundo.ColorBlanco);
  const auto* Grande = Crear<TPuntuacion>(true, 12345, 200.0, 300.0, E.Juego.Mundo.ColorBlanco);
  // Both pop-ups show "12.345" centred on X 200: the small text starts 35 pixels left, and the
  // large one starts 80 pixels left.
  EXPECT_EQ(Pequena->X, 165);
  EXPECT_EQ(Grande->X, 120);
  E.Pasos(100);  // 1500 ms
  // The small pop-up rises 1/16 pixel per ms for one second, 62.5 pixels in all, and then holds.
  EXPECT_NEAR(Pequena->Y, 300 - 1000 / 16.0, 1.0) << "a small one stops rising after a second";
  E.Pasos(40);  // 2100 ms
  // At 2100 ms only the small pop-up is left. By 3015 ms it has gone too.
  EXPECT_EQ(Vivos<TPuntuacion>().size(), 1u) << "the large one is gone after two seconds";
  E.Pasos(61);  // 3015 ms
  EXPECT_TRUE(Vivos<TPuntuacion>().empty());
}

TEST_F(ObjetosTest, ABubbleBurstEndingEarlyInTheClearLeavesTheEndFruit) {
  ASSERT_TRUE(E.FaseConSuelo());
  // The stage is cleared with end-fruit kind 29 and a clear time of 100. Of the two explosions,
  // only the one made with 1 leaves a fruit.
  E.Juego.Mundo.Tiempos.TipoFrutaFinal = 29;
  E.Juego.Mundo.Tiempos.FaseAcabada = true;
  E.Juego.Mundo.Tiempos.TiempoFaseAcabada = 100;
  Crear<TExplosion>(300.0, 200.0, int16_t{1});
  Crear<TExplosion>(400.0, 200.0, int16_t{2});
  E.Pasos(40);
  auto Frutas = Vivos<TFruta>();
  ASSERT_EQ(Frutas.size(), 1u) << "only the bubble's burst";
  EXPECT_EQ(Frutas[0]->X, 300);
  EXPECT_EQ(Frutas[0]->AnimStart, 29);
  // The fruit left behind shows frame 29 and is worth 700, as forcing 700 points on kind 29 gave
  // earlier.
  EXPECT_EQ(Frutas[0]->PuntosFruta, 700);
  EXPECT_TRUE(Vivos<TExplosion>().empty());

  // A later clear time and a single 1000 ms step: the explosion still finishes, and one fruit is
  // counted afterwards.
  E.Juego.Mundo.Tiempos.TiempoFaseAcabada = 2000;
  Crear<TExplosion>(300.0, 200.0, int16_t{1});
  // One long tick runs the whole animation: the burst still ends.
  E.Pasos(1, 1000);
  E.Pasos(1);
  EXPECT_TRUE(Vivos<TExplosion>().empty());
  EXPECT_EQ(Vivos<TFruta>().size(), 1u);
}

}  // namespace
