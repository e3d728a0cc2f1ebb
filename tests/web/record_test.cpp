/*
 * Checks the record-upload URL key by key, the encoding of awkward values, and the fingerprint
 * HuellaDeSerie builds from a serial number. Juan() returns a full record that each test varies.
 */
#include "web/record.h"

#include <gtest/gtest.h>

#include <cctype>

#include "web/huella_equipo.h"
#include "engine/md5.h"

namespace {

TRecord Juan() {
  TRecord r;
  r.Fase = "NIVEL1";
  r.VersionFase = "1.2";
  r.CRCFase = "0123456789abcdef0123456789abcdef";
  r.Nombre = "JUAN";
  r.ContrasenyaMD5 = MD5Texto("secreta");
  r.Pais = "es";
  r.Puntos = 12340;
  r.PuntosFase = 2500;
  r.Victoria = true;
  r.Idioma = "english";
  r.IndiC = 4;
  return r;
}

TEST(URLRecord, EighteenKeysInTheirOrder) {
  const TRecord r = Juan();
  // CRC is the MD5 of points, stage, name and stage points run together, here
  // "12340NIVEL1JUAN2500". With IndiC at 4, the URL carries idp=5.
  EXPECT_EQ(URLRecord("https://h/", r, "0123456789"),
            "https://h/actualizarrecord.php?Fas=NIVEL1&Jug=JUAN&Pas=" + MD5Texto("secreta") +
                "&Rec=12340&ReF=2500&CRC=" + MD5Texto("12340NIVEL1JUAN2500") +
                "&CRF=0123456789abcdef0123456789abcdef&Lng=es&Ver=7&SVer=A&VFas=1.2&Vic=S&Onl=N&VOn=N"
                "&Idm=english&idp=5&fdg=0123456789&trk=N");
}

TEST(URLRecord, ValuesThatNeedCare) {
  TRecord r = Juan();
  r.Puntos = -40;
  r.PuntosFase = -5;
  r.Victoria = false;
  r.Invulnerable = true;
  r.ContrasenyaMD5.clear();
  // The space, '#' and '&' must come out as %20, '*' and %26, so the value cannot break the query.
  r.VersionFase = "2 beta#3&x";
  r.Idioma = "espa\xC3\xB1ol";
  const std::string url = URLRecord("https://h/", r, "F");
  EXPECT_NE(url.find("&Pas=d41d8cd98f00b204e9800998ecf8427e&"), std::string::npos);  // empty password
  // Negative points keep their sign both in the keys and in the text the CRC is made from.
  EXPECT_NE(url.find("&Rec=-40&ReF=-5&CRC=" + MD5Texto("-40NIVEL1JUAN-5") + "&"), std::string::npos);
  EXPECT_NE(url.find("&VFas=2%20beta*3%26x&"), std::string::npos);
  EXPECT_NE(url.find("&Idm=espa%C3%B1ol&"), std::string::npos);
  EXPECT_NE(url.find("&Vic=N&"), std::string::npos);
  // Invulnerable sets trk=S, which is always the last key.
  EXPECT_EQ(url.substr(url.size() - 6), "&trk=S");
}

TEST(URLRecord, ARecordOfANetworkSessionCarriesItsVersion) {
  TRecord r = Juan();
  r.Online = true;
  r.VersionOnline = "3";
  // VOn carries VersionOnline only when Online is set; otherwise both Onl and VOn are N.
  EXPECT_NE(URLRecord("https://h/", r, "F").find("&Vic=S&Onl=S&VOn=3&Idm="), std::string::npos);
  r.Online = false;
  EXPECT_NE(URLRecord("https://h/", r, "F").find("&Vic=S&Onl=N&VOn=N&Idm="), std::string::npos);
}

TEST(HuellaEquipo, TenUpperCaseHexDigitsEndingWithTheirSum) {
  for (const int32_t serie : {0, 7, -1, 1234, 12345, 987654321, INT32_MIN, INT32_MAX}) {
    const std::string h = HuellaDeSerie(serie);
    ASSERT_EQ(h.size(), 10u) << serie;
    for (const char c : h) EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F')) << h;
    int suma = 0;
    // The first eight hex digits are read as four bytes, and the last two must equal their sum
    // modulo 256.
    for (int i = 0; i < 8; i += 2) suma += std::stoi(h.substr(i, 2), nullptr, 16);
    EXPECT_EQ(std::stoi(h.substr(8, 2), nullptr, 16), suma % 256) << h;
  }
  // Only the four characters ending one before the last count.
  EXPECT_EQ(HuellaDeSerie(915678), HuellaDeSerie(315679));
  EXPECT_NE(HuellaDeSerie(915678), HuellaDeSerie(916678));
  EXPECT_EQ(HuellaDeSerie(123), HuellaDeSerie(123));  // short texts: what is there
  // HuellaEquipo is the fingerprint of SerieEquipo and stays the same between calls.
  EXPECT_EQ(HuellaEquipo(), HuellaDeSerie(SerieEquipo()));
  EXPECT_EQ(HuellaEquipo(), HuellaEquipo());
}

}  // namespace
