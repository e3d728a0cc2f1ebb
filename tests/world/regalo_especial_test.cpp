#include <gtest/gtest.h>

#include "shell/juego.h"
#include "world/regalo_especial.h"
#include "replay/traza.h"

namespace {

TEST(RegaloEspecial, EachCounterChoosesItsGiftAndStartsAgain) {
  struct Caso {
    const char* nombre;
    void (*poner)(TJuego&);
    int16_t regalo;
    bool (*vuelveACero)(const TJuego&);
  } casos[] = {
      {"forced kind", [](TJuego& j) { j.Mundo.Estadisticas.RegaloForzado = 41; }, 41, [](const TJuego& j) { return j.Mundo.Estadisticas.RegaloForzado == -1; }},
      {"30 whales", [](TJuego& j) { j.Mundo.Estadisticas.Ballenas = 30; }, 45, [](const TJuego& j) { return j.Mundo.Estadisticas.Ballenas == 0; }},
      {"no death at stage 50", [](TJuego& j) { j.Mundo.IndiceFase = 49; }, 44, nullptr},
      {"no death at stage 20", [](TJuego& j) { j.Mundo.IndiceFase = 19; }, 43, nullptr},
      {"a death at stage 20 gives nothing",
       [](TJuego& j) {
         j.Mundo.IndiceFase = 19;
         j.Mundo.Estadisticas.Muertes = 1;
       },
       -1, nullptr},
      {"777 stages", [](TJuego& j) { j.Mundo.Estadisticas.FasesIniciadas2 = 777; }, 42, [](const TJuego& j) { return j.Mundo.Estadisticas.FasesIniciadas2 == 0; }},
      {"15 games", [](TJuego& j) { j.Mundo.Estadisticas.Partidas = 15; }, 40, [](const TJuego& j) { return j.Mundo.Estadisticas.Partidas == 0; }},
      {"15 stages", [](TJuego& j) { j.Mundo.Estadisticas.FasesIniciadas = 15; }, 39, nullptr},
      {"50 fruits", [](TJuego& j) { j.Mundo.Estadisticas.FrutasCogidas = 50; }, 38, nullptr},
      {"8 hurry-ups", [](TJuego& j) { j.Mundo.Estadisticas.HurryUps = 8; }, 35, nullptr},
      {"10 fire bubbles", [](TJuego& j) { j.Mundo.Estadisticas.FuegoExplotadas = 10; }, 34, nullptr},
      {"12 lightning bubbles", [](TJuego& j) { j.Mundo.Estadisticas.RayoExplotadas = 12; }, 33, nullptr},
      {"19 falls", [](TJuego& j) { j.Mundo.Estadisticas.CaidasPorAbajo = 19; }, 32, [](const TJuego& j) { return j.Mundo.Estadisticas.CaidasPorAbajo == 0; }},
      {"15 falls", [](TJuego& j) { j.Mundo.Estadisticas.CaidasPorAbajo = 15; }, 28, nullptr},
      {"gift 36 three times", [](TJuego& j) { j.Mundo.Estadisticas.Regalo36Cogidos = 3; }, 26, nullptr},
      {"gift 15 three times", [](TJuego& j) { j.Mundo.Estadisticas.Regalo15Cogidos = 3; }, 23, nullptr},
      {"three Ds win over three Es",
       [](TJuego& j) {
         j.Mundo.Estadisticas.LetrasExplotadas[5] = 3;
         j.Mundo.Estadisticas.LetrasExplotadas[0] = 3;
       },
       22, [](const TJuego& j) { return j.Mundo.Estadisticas.LetrasExplotadas[5] == 0 && j.Mundo.Estadisticas.LetrasExplotadas[0] == 3; }},
      {"three Xs", [](TJuego& j) { j.Mundo.Estadisticas.LetrasExplotadas[1] = 3; }, 18, nullptr},
      {"10 point gifts", [](TJuego& j) { j.Mundo.Estadisticas.RegalosPuntosCogidos = 10; }, 15, nullptr},
      {"5 high joins", [](TJuego& j) { j.Mundo.Estadisticas.EntradasAltas = 5; }, 13, nullptr},
      {"a clock", [](TJuego& j) { j.Mundo.Estadisticas.RelojesCogidos = 1; }, 12, nullptr},
      {"an umbrella", [](TJuego& j) { j.Mundo.Estadisticas.ParaguasCogidos = 1; }, 10, nullptr},
      {"gift 0 three times", [](TJuego& j) { j.Mundo.Estadisticas.Regalo0Cogidos = 3; }, 7, nullptr},
      {"26 water bubbles", [](TJuego& j) { j.Mundo.Estadisticas.AguaExplotadas = 26; }, 6, nullptr},
      {"16 water bubbles", [](TJuego& j) { j.Mundo.Estadisticas.AguaExplotadas = 16; }, 4, nullptr},
      {"a long walk", [](TJuego& j) { j.Mundo.Estadisticas.Distancia = 14.5; }, 3, [](const TJuego& j) { return j.Mundo.Estadisticas.Distancia == 0; }},
      {"51 shots", [](TJuego& j) { j.Mundo.Estadisticas.Disparos = 51; }, 2, nullptr},
      {"51 free bubbles popped", [](TJuego& j) { j.Mundo.Estadisticas.BurbujasSueltas = 51; }, 1, nullptr},
      {"51 jumps", [](TJuego& j) { j.Mundo.Estadisticas.Saltos = 51; }, 0, [](const TJuego& j) { return j.Mundo.Estadisticas.Saltos == 0; }},
      {"50 jumps are not enough", [](TJuego& j) { j.Mundo.Estadisticas.Saltos = 50; }, -1, [](const TJuego& j) { return j.Mundo.Estadisticas.Saltos == 50; }},
      {"whales before falls",
       [](TJuego& j) {
         j.Mundo.Estadisticas.Ballenas = 30;
         j.Mundo.Estadisticas.CaidasPorAbajo = 19;
       },
       45, [](const TJuego& j) { return j.Mundo.Estadisticas.CaidasPorAbajo == 19; }},
  };
  for (const auto& c : casos) {
    TJuego j;
    c.poner(j);
    EXPECT_EQ(ElegirRegaloEspecial(j.Mundo), c.regalo) << c.nombre;
    if (c.vuelveACero) {
      EXPECT_TRUE(c.vuelveACero(j)) << c.nombre;
    }
  }
}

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
  for (const auto& c : casos)
    EXPECT_EQ(FrutaFinalPorPuntos(c.puntos.data(), static_cast<int>(c.puntos.size())), c.fruta)
        << ::testing::PrintToString(c.puntos);
}

TEST(Traza, JsonWriterSeparatesAndEscapes) {
  TJsonTraza j;
  j.AbrirObjeto();
  j.Entero("a", -3);
  j.Texto("b", "x\"y\\z\n\x01");
  j.AbrirLista("c");
  j.AbrirObjeto();
  j.Booleano("d", true);
  j.Numero("e", 1.5);
  j.CerrarObjeto();
  j.AbrirObjeto();
  j.CerrarObjeto();
  j.CerrarLista();
  j.AbrirObjeto("f");
  j.Numero("g", 1.0 / 0.0);
  j.CerrarObjeto();
  j.CerrarObjeto();
  EXPECT_EQ(j.Salida(), R"({"a":-3,"b":"x\"y\\z\n\u0001","c":[{"d":true,"e":1.5},{}],"f":{"g":0}})");
}

}  // namespace
