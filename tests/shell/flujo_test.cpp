#include <gtest/gtest.h>

#include "juego.h"
#include "md5.h"
#include "record.h"
#include "regalo_especial.h"
#include "traza.h"

namespace {

// Checks several standalone routines without running a game: ElegirRegaloEspecial's choice among
// the TJuego counters and which counter it resets, FrutaFinalPorPuntos over the players' scores,
// the record fields, URL and fingerprint from CamposRecord, URLRecord and HuellaDeNumero, and the
// exact text TJsonTraza writes. Each test builds its input directly and compares against literal
// expected values, so the cases double as a table of the rules.
TEST(RegaloEspecial, EachCounterChoosesItsGiftAndStartsAgain) {
  struct Caso {
    const char* nombre;
    void (*poner)(TJuego&);
    int16_t regalo;
    bool (*vuelveACero)(const TJuego&);
  } casos[] = {
      {"forced kind", [](TJuego& j) { j.RegaloForzado = 41; }, 41, [](const TJuego& j) { return j.RegaloForzado == -1; }},
      {"30 whales", [](TJuego& j) { j.Ballenas = 30; }, 45, [](const TJuego& j) { return j.Ballenas == 0; }},
      {"no death at stage 50", [](TJuego& j) { j.IndiceFase = 49; }, 44, nullptr},
      {"no death at stage 20", [](TJuego& j) { j.IndiceFase = 19; }, 43, nullptr},
      {"a death at stage 20 gives nothing",
       [](TJuego& j) {
         j.IndiceFase = 19;
         j.Muertes = 1;
       },
       -1, nullptr},
      {"777 stages", [](TJuego& j) { j.FasesIniciadas2 = 777; }, 42, [](const TJuego& j) { return j.FasesIniciadas2 == 0; }},
      {"15 games", [](TJuego& j) { j.Partidas = 15; }, 40, [](const TJuego& j) { return j.Partidas == 0; }},
      {"15 stages", [](TJuego& j) { j.FasesIniciadas = 15; }, 39, nullptr},
      {"50 fruits", [](TJuego& j) { j.FrutasCogidas = 50; }, 38, nullptr},
      {"8 hurry-ups", [](TJuego& j) { j.HurryUps = 8; }, 35, nullptr},
      {"10 fire bubbles", [](TJuego& j) { j.FuegoExplotadas = 10; }, 34, nullptr},
      {"12 lightning bubbles", [](TJuego& j) { j.RayoExplotadas = 12; }, 33, nullptr},
      {"19 falls", [](TJuego& j) { j.CaidasPorAbajo = 19; }, 32, [](const TJuego& j) { return j.CaidasPorAbajo == 0; }},
      {"15 falls", [](TJuego& j) { j.CaidasPorAbajo = 15; }, 28, nullptr},
      {"gift 36 three times", [](TJuego& j) { j.Regalo36Cogidos = 3; }, 26, nullptr},
      {"gift 15 three times", [](TJuego& j) { j.Regalo15Cogidos = 3; }, 23, nullptr},
      {"three Ds win over three Es",
       [](TJuego& j) {
         j.LetrasExplotadas[5] = 3;
         j.LetrasExplotadas[0] = 3;
       },
       22, [](const TJuego& j) { return j.LetrasExplotadas[5] == 0 && j.LetrasExplotadas[0] == 3; }},
      {"three Xs", [](TJuego& j) { j.LetrasExplotadas[1] = 3; }, 18, nullptr},
      {"10 point gifts", [](TJuego& j) { j.RegalosPuntosCogidos = 10; }, 15, nullptr},
      {"5 high joins", [](TJuego& j) { j.EntradasAltas = 5; }, 13, nullptr},
      {"a clock", [](TJuego& j) { j.RelojesCogidos = 1; }, 12, nullptr},
      {"an umbrella", [](TJuego& j) { j.ParaguasCogidos = 1; }, 10, nullptr},
      {"gift 0 three times", [](TJuego& j) { j.Regalo0Cogidos = 3; }, 7, nullptr},
      {"26 water bubbles", [](TJuego& j) { j.AguaExplotadas = 26; }, 6, nullptr},
      {"16 water bubbles", [](TJuego& j) { j.AguaExplotadas = 16; }, 4, nullptr},
      {"a long walk", [](TJuego& j) { j.Distancia = 14.5; }, 3, [](const TJuego& j) { return j.Distancia == 0; }},
      {"51 shots", [](TJuego& j) { j.Disparos = 51; }, 2, nullptr},
      {"51 free bubbles popped", [](TJuego& j) { j.BurbujasSueltas = 51; }, 1, nullptr},
      {"51 jumps", [](TJuego& j) { j.Saltos = 51; }, 0, [](const TJuego& j) { return j.Saltos == 0; }},
      {"50 jumps are not enough", [](TJuego& j) { j.Saltos = 50; }, -1, [](const TJuego& j) { return j.Saltos == 50; }},
      {"whales before falls",
       [](TJuego& j) {
         j.Ballenas = 30;
         j.CaidasPorAbajo = 19;
       },
       45, [](const TJuego& j) { return j.CaidasPorAbajo == 19; }},
  };
  // Each case starts from a fresh TJuego; vuelveACero, where given, checks which counter was reset
  // and which was kept: with whales and falls both set, whales win and falls stay at 19; with
  // letters 5 and 0 both at 3, letter 5 wins and only it is reset. A death at stage 20 gives -1,
  // and 50 jumps give -1 and stay 50, so only 51 or more count.
  for (const auto& c : casos) {
    TJuego j;
    c.poner(j);
    EXPECT_EQ(ElegirRegaloEspecial(j), c.regalo) << c.nombre;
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
  // The scores go as a pointer and a count: an empty list gives -1, and one player's match is
  // enough, as 990 shows beside 1230.
  for (const auto& c : casos)
    EXPECT_EQ(FrutaFinalPorPuntos(c.puntos.data(), static_cast<int>(c.puntos.size())), c.fruta)
        << ::testing::PrintToString(c.puntos);
}

TEST(Record, FieldsInOrderWithTheScoreDigest) {
  TDatosRecord d;
  d.Identificador = "NIVEL1";
  d.Nombre = "JUAN";
  d.Contrasenya = "secreto";
  d.Puntos = 12340;
  d.PuntosFase = 2500;
  d.Pais = "es";
  d.Version = "3";
  d.CRC = "0123456789abcdef0123456789abcdef";
  d.Victoria = true;
  d.Idioma = "english";
  d.IndiC = 4;
  // CamposRecord returns ordered key and value pairs, so the checks below read them by position.
  const TCamposRecord c = CamposRecord(d);
  std::vector<std::string> claves;
  for (const auto& [k, v] : c) claves.push_back(k);
  EXPECT_EQ(claves, (std::vector<std::string>{"Fas", "Jug", "Pas", "Rec", "ReF", "CRC", "CRF", "Lng", "Ver", "SVer",
                                              "VFas", "Vic", "Onl", "VOn", "Idm", "idp", "fdg", "trk"}));
  EXPECT_EQ(c[2].second, MD5Texto("secreto"));
  // The CRC field is the MD5 of Puntos, Identificador, Nombre and PuntosFase joined as text:
  // "12340NIVEL1JUAN2500".
  EXPECT_EQ(c[5].second, MD5Texto("12340NIVEL1JUAN2500"));
  EXPECT_EQ(c[11].second, "S");
  EXPECT_EQ(c[15].second, "5");
  EXPECT_EQ(c[16].second.size(), 10u);
  EXPECT_EQ(c[17].second, "N");
  // A negative score is written as "-5" and hashed in the same text form; Victoria and Trucos flip
  // Vic and trk between S and N.
  d.Puntos = -5;
  d.Victoria = false;
  d.Trucos = true;
  const TCamposRecord n = CamposRecord(d);
  EXPECT_EQ(n[3].second, "-5");
  EXPECT_EQ(n[5].second, MD5Texto("-5NIVEL1JUAN2500"));
  EXPECT_EQ(n[11].second, "N");
  EXPECT_EQ(n[17].second, "S");
}

TEST(Record, ANameCannotAddAField) {
  // Values are percent-encoded (space %20, & %26, = %3D, # %23), so a name holding "&Rec=999"
  // cannot add a Rec field.
  const std::string u = URLRecord("https://example.org/", {{"Fas", "A B"}, {"Jug", "X&Rec=999#"}});
  EXPECT_EQ(u, "https://example.org/actualizarrecord.php?Fas=A%20B&Jug=X%26Rec%3D999%23");
}

TEST(Record, FingerprintIsStableHexadecimal) {
  // Covers zero, a negative number and INT32_MAX: each gives 10 uppercase hex digits and the same
  // result on a second call.
  for (int32_t serie : {0, 7, -123456789, 2147483647}) {
    const std::string h = HuellaDeNumero(serie);
    ASSERT_EQ(h.size(), 10u) << serie;
    EXPECT_EQ(h.find_first_not_of("0123456789ABCDEF"), std::string::npos) << h;
    EXPECT_EQ(h, HuellaDeNumero(serie));
    // The last two digits are the sum of the four bytes.
    unsigned suma = 0;
    // Sums the four bytes in the first eight digits; for bytes 01 02 03 04 the last two digits
    // would be 0A.
    for (int k = 0; k < 4; ++k) suma += std::stoul(h.substr(static_cast<size_t>(2 * k), 2), nullptr, 16);
    EXPECT_EQ(std::stoul(h.substr(8), nullptr, 16), suma % 256) << h;
  }
  // Four digits ending one before the last make it: the last digit does not count.
  EXPECT_EQ(HuellaDeNumero(123456789), HuellaDeNumero(123456780));
  EXPECT_NE(HuellaDeNumero(123456789), HuellaDeNumero(123456709));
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
