/*
 * Tests the URL helpers against tables of inputs and expected outputs. It covers how a whole URL
 * and a single query value are escaped, how password digests are masked for the log, which
 * addresses may be contacted, and how an origin is normalised.
 */
#include "web/url_web.h"

#include <gtest/gtest.h>

namespace {

struct TCaso {
  std::string Entrada, Esperado;
};

TEST(PrepararURL, SubstitutesBlankAndHashAndEncodesTheRestOfNonPrintableAscii) {
  // A blank becomes %20 but '#' is replaced by '*' rather than escaped, and bytes outside
  // printable ASCII get upper-case hex.
  const TCaso casos[] = {
      {"https://h/a.php?Jug=ANA MARIA", "https://h/a.php?Jug=ANA%20MARIA"},
      {"https://h/a.php?Jug=A#B##", "https://h/a.php?Jug=A*B**"},
      {"?Jug=PE\xC3\x91" "A", "?Jug=PE%C3%91A"},          // UTF-8 bytes, upper-case hex
      {"?v=a\tb\x7F" "c\n", "?v=a%09b%7Fc%0A"},           // control characters
      {"?v=a*b(c)~!$'", "?v=a*b(c)~!$'"},                 // printable ASCII goes out as it is
      {"", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(PrepararURL(c.Entrada), c.Esperado) << c.Entrada;
}

TEST(ValorConsulta, EncodesOnlyWhatWouldSplitOrChangeTheQuery) {
  EXPECT_EQ(ValorConsulta("a&b=c+d%e"), "a%26b%3Dc%2Bd%25e");
  // Blanks, '#', '?' and '/' are left for PrepararURL to deal with.
  EXPECT_EQ(ValorConsulta("A B#?/"), "A B#?/");
  // A value never turns into a second key, and PrepararURL leaves the escapes alone.
  EXPECT_EQ(PrepararURL("?Jug=" + ValorConsulta("X&Pas=1")), "?Jug=X%26Pas%3D1");
}

TEST(URLParaLog, HidesThePasswordDigestsOnly) {
  // Only values of keys named exactly Pas or NPa are masked, so Jug=PasX stays, and a Pas= outside
  // the query is untouched.
  EXPECT_EQ(URLParaLog("https://h/c.php?Jug=A&Pas=0123&NPa=4567"), "https://h/c.php?Jug=A&Pas=***&NPa=***");
  EXPECT_EQ(URLParaLog("https://h/r.php?Fas=P&Jug=PasX&Pas=ab&Rec=1"), "https://h/r.php?Fas=P&Jug=PasX&Pas=***&Rec=1");
  EXPECT_EQ(URLParaLog("https://h/Pas=x"), "https://h/Pas=x");
}

TEST(DireccionPermitida, HttpsAnywherePlainHttpOnlyOnThisComputer) {
  // Plain http passes only for loopback: any 127.x.y.z, localhost in any case and [::1]. Other
  // schemes never pass, and motivo is filled exactly when the address is refused.
  const std::pair<std::string, bool> casos[] = {
      {"https://records.example.org/", true},
      {"http://127.0.0.1:6500/a.php", true},
      {"http://127.8.9.10/", true},
      {"http://localhost/", true},
      {"http://LOCALHOST:80/", true},
      {"http://[::1]:6500/", true},
      {"http://records.example.org/", false},
      {"http://128.0.0.1/", false},
      {"http://localhost.example.org/", false},
      {"ftp://127.0.0.1/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"no address", false},
  };
  for (const auto& [url, permitida] : casos) {
    std::string motivo;
    EXPECT_EQ(DireccionPermitida(url, motivo), permitida) << url;
    EXPECT_EQ(motivo.empty(), permitida) << url;
  }
}

TEST(OrigenURL, ComparesSchemeHostAndPort) {
  // The host is lower-cased and https gets its default port 443 written out; text that is not a
  // URL gives an empty origin.
  EXPECT_EQ(OrigenURL("https://Host.Example/a?b"), "https://host.example:443");
  EXPECT_EQ(OrigenURL("http://127.0.0.1:81/x"), "http://127.0.0.1:81");
  EXPECT_NE(OrigenURL("http://127.0.0.1:81/"), OrigenURL("http://127.0.0.2:81/"));
  EXPECT_EQ(OrigenURL("not a url"), "");
}

}  // namespace
