/*
 * Table-driven checks of the special-gift chooser and the end-of-game fruit picker. Each case of
 * the first test starts from a fresh TMundo, sets one or two counters and calls
 * ElegirRegaloEspecial. It compares the returned gift id, where -1 means no gift, and may then
 * check that the counter behind the gift was reset. Cases that set two counters fix the priority:
 * whales beat falls, the D letter beats the E letter, and only the winning counter is cleared. The
 * second test feeds score arrays to FrutaFinalPorPuntos.
 */
#include <gtest/gtest.h>

#include "world/mundo.h"
#include "world/regalo_especial.h"

namespace {

TEST(RegaloEspecial, EachCounterChoosesItsGiftAndStartsAgain) {
  // poner writes the trigger into the world. vuelveACero, when it is not null, must hold after the
  // call; this is how the test tells which counter the chooser used up.
  struct Caso {
    const char* nombre;
    void (*poner)(TMundo&);
    int16_t regalo;
    bool (*vuelveACero)(const TMundo&);
  } casos[] = {
      {"forced kind", [](TMundo& j) { j.Estadisticas.RegaloForzado = 41; }, 41, [](const TMundo& j) { return j.Estadisticas.RegaloForzado == -1; }},
      {"30 whales", [](TMundo& j) { j.Estadisticas.Ballenas = 30; }, 45, [](const TMundo& j) { return j.Estadisticas.Ballenas == 0; }},
      {"no death at stage 50", [](TMundo& j) { j.IndiceFase = 49; }, 44, nullptr},
      {"no death at stage 20", [](TMundo& j) { j.IndiceFase = 19; }, 43, nullptr},
      {"a death at stage 20 gives nothing",
       [](TMundo& j) {
         // Stage cases set IndiceFase one below the stage in the case name, so 19 is used for
         // stage 20 and 49 for stage 50.
         j.IndiceFase = 19;
         // One death is enough to lose the stage-20 gift, and with nothing else set the result is
         // -1.
         j.Estadisticas.Muertes = 1;
       },
       -1, nullptr},
      {"777 stages", [](TMundo& j) { j.Estadisticas.FasesIniciadas2 = 777; }, 42, [](const TMundo& j) { return j.Estadisticas.FasesIniciadas2 == 0; }},
      {"15 games", [](TMundo& j) { j.Estadisticas.Partidas = 15; }, 40, [](const TMundo& j) { return j.Estadisticas.Partidas == 0; }},
      {"15 stages", [](TMundo& j) { j.Estadisticas.FasesIniciadas = 15; }, 39, nullptr},
      {"50 fruits", [](TMundo& j) { j.Estadisticas.FrutasCogidas = 50; }, 38, nullptr},
      {"8 hurry-ups", [](TMundo& j) { j.Estadisticas.HurryUps = 8; }, 35, nullptr},
      {"10 fire bubbles", [](TMundo& j) { j.Estadisticas.FuegoExplotadas = 10; }, 34, nullptr},
      {"12 lightning bubbles", [](TMundo& j) { j.Estadisticas.RayoExplotadas = 12; }, 33, nullptr},
      {"19 falls", [](TMundo& j) { j.Estadisticas.CaidasPorAbajo = 19; }, 32, [](const TMundo& j) { return j.Estadisticas.CaidasPorAbajo == 0; }},
      {"15 falls", [](TMundo& j) { j.Estadisticas.CaidasPorAbajo = 15; }, 28, nullptr},
      {"gift 36 three times", [](TMundo& j) { j.Estadisticas.Regalo36Cogidos = 3; }, 26, nullptr},
      {"gift 15 three times", [](TMundo& j) { j.Estadisticas.Regalo15Cogidos = 3; }, 23, nullptr},
      {"three Ds win over three Es",
       [](TMundo& j) {
         // Index 5 is the D and index 0 the first E of EXTEND. Both reach three and gift 22 wins,
         // while the E counter must stay at 3.
         j.Estadisticas.LetrasExplotadas[5] = 3;
         j.Estadisticas.LetrasExplotadas[0] = 3;
       },
       22, [](const TMundo& j) { return j.Estadisticas.LetrasExplotadas[5] == 0 && j.Estadisticas.LetrasExplotadas[0] == 3; }},
      {"three Xs", [](TMundo& j) { j.Estadisticas.LetrasExplotadas[1] = 3; }, 18, nullptr},
      {"10 point gifts", [](TMundo& j) { j.Estadisticas.RegalosPuntosCogidos = 10; }, 15, nullptr},
      {"5 high joins", [](TMundo& j) { j.Estadisticas.EntradasAltas = 5; }, 13, nullptr},
      {"a clock", [](TMundo& j) { j.Estadisticas.RelojesCogidos = 1; }, 12, nullptr},
      {"an umbrella", [](TMundo& j) { j.Estadisticas.ParaguasCogidos = 1; }, 10, nullptr},
      {"gift 0 three times", [](TMundo& j) { j.Estadisticas.Regalo0Cogidos = 3; }, 7, nullptr},
      {"26 water bubbles", [](TMundo& j) { j.Estadisticas.AguaExplotadas = 26; }, 6, nullptr},
      {"16 water bubbles", [](TMundo& j) { j.Estadisticas.AguaExplotadas = 16; }, 4, nullptr},
      {"a long walk", [](TMundo& j) { j.Estadisticas.Distancia = 14.5; }, 3, [](const TMundo& j) { return j.Estadisticas.Distancia == 0; }},
      {"51 shots", [](TMundo& j) { j.Estadisticas.Disparos = 51; }, 2, nullptr},
      {"51 free bubbles popped", [](TMundo& j) { j.Estadisticas.BurbujasSueltas = 51; }, 1, nullptr},
      {"51 jumps", [](TMundo& j) { j.Estadisticas.Saltos = 51; }, 0, [](const TMundo& j) { return j.Estadisticas.Saltos == 0; }},
      {"50 jumps are not enough", [](TMundo& j) { j.Estadisticas.Saltos = 50; }, -1, [](const TMundo& j) { return j.Estadisticas.Saltos == 50; }},
      {"whales before falls",
       [](TMundo& j) {
         // Both triggers qualify. The whale gift 45 is returned, and the fall counter must be left
         // at 19.
         j.Estadisticas.Ballenas = 30;
         j.Estadisticas.CaidasPorAbajo = 19;
       },
       45, [](const TMundo& j) { return j.Estadisticas.CaidasPorAbajo == 19; }},
  };
  // A new TMundo for each case keeps counters from one case from leaking into the next.
  for (const auto& c : casos) {
    TMundo j;
    c.poner(j);
    EXPECT_EQ(ElegirRegaloEspecial(j), c.regalo) << c.nombre;
    // Cases with a null vuelveACero skip the reset check.
    if (c.vuelveACero) {
      EXPECT_TRUE(c.vuelveACero(j)) << c.nombre;
    }
  }
}

// Each case passes a score list as a pointer plus a count. An empty list gives a count of 0 and
// expects -1, as a negative score does.
TEST(RegaloEspecial, EndFruitFromTheScores) {
  struct Caso {
    std::vector<int32_t> puntos;
    int16_t fruta;
  } casos[] = {
      {{1230}, -1},          // hundreds 2, tens 3
      {{1330}, 10},          // 3 + 7
      {{4560, 12560}, 23},   // the same two digits in both: 6 + 17
      {{4560}, -1},          // alone it matches nothing
      {{1230, 990}, 16},     // the second player's 9 and 9
      {{}, -1},
      {{123456789}, -1},     // 7 and 8
      {{-100}, -1},
  };
  // PrintToString labels a failure with the whole score list.
  for (const auto& c : casos)
    EXPECT_EQ(FrutaFinalPorPuntos(c.puntos.data(), static_cast<int>(c.puntos.size())), c.fruta)
        << ::testing::PrintToString(c.puntos);
}

}  // namespace
