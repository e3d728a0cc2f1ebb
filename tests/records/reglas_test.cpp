// The strict reading of the game's query strings and the value rules.
#include <gtest/gtest.h>

#include "records/configuracion.h"
#include "records/consulta.h"
#include "records/marco_peticion.h"
#include "records/reglas.h"

namespace {

TEST(RecordsConsulta, ReadsPairsInOrderAndRefusesAnythingOdd) {
  TPares P;
  ASSERT_TRUE(LeerConsulta("Jug=Ana+B%C3%B1&Pas=x%20y&Vacio=", P));
  ASSERT_EQ(P.size(), 3u);
  EXPECT_EQ(P[0].second, "Ana+B\xC3\xB1") << "a plus stays a plus";
  EXPECT_EQ(P[1].second, "x y");
  EXPECT_EQ(P[2].second, "");
  EXPECT_TRUE(ClavesEnOrden(P, {"Jug", "Pas", "Vacio"}));
  EXPECT_FALSE(ClavesEnOrden(P, {"Pas", "Jug", "Vacio"}));
  EXPECT_FALSE(ClavesEnOrden(P, {"Jug", "Pas"}));

  const char* const Malas[] = {"a=%00", "a=%0a", "a=\t", "a=%C3", "a=%C0%AF", "a=%ED%A0%80", "a=%F5%80%80%80",
                               "a=%C2%85", "a=%4", "a=%zz", "sin_igual", "=v", "a=1&&b=2"};
  for (const char* Mala : Malas) EXPECT_FALSE(LeerConsulta(Mala, P)) << Mala;
  EXPECT_FALSE(LeerConsulta("a=" + std::string(LargoMaximoValor + 1, 'x'), P));
  EXPECT_TRUE(LeerConsulta("a=" + std::string(LargoMaximoValor, 'x'), P));
  std::string Muchas;
  for (size_t k = 0; k <= ParesMaximos; ++k) Muchas += "k" + std::to_string(k) + "=1&";
  Muchas.pop_back();
  EXPECT_FALSE(LeerConsulta(Muchas, P));
}

TEST(RecordsReglas, NamesNumbersAndCodes) {
  for (const char* Bueno : {"Juan", "J", "ÑOÑO_99", "abcdefghijklmno", "Bea'", "Zoë", "Юлия", "Αλέξης", "李小龙"})
    EXPECT_TRUE(NombreCuentaValido(Bueno)) << Bueno;
  for (const char* Malo : {"", "Juan Luis", "abcdefghijklmnop", "a&b", "a#b", "a=b", "a%b", "a+b", "a/b", "..", "<b>",
                           "a\xC2\xA0" "b"})
    EXPECT_FALSE(NombreCuentaValido(Malo)) << Malo;
  // Look-alikes of "JUAN": invisible, blank, format and bidirectional characters.
  const struct {
    const char* Que;
    const char* Nombre;
  } Parecidos[] = {
      {"zero-width space", "JUAN\u200B"},       {"zero-width joiner", "JU\u200DAN"},
      {"word joiner", "J\u2060UAN"},             {"byte order mark", "\uFEFFJUAN"},
      {"soft hyphen", "JU\u00ADAN"},             {"right-to-left override", "\u202EJUAN"},
      {"left-to-right isolate", "\u2066JUAN"},   {"Arabic letter mark", "JUAN\u061C"},
      {"em space", "JUAN\u2003"},                {"line separator", "JUAN\u2028"},
      {"Hangul filler", "JUAN\u3164"},           {"variation selector", "JUAN\uFE0F"},
      {"tag letter", "JUAN\U000E0041"},          {"private use", "JUAN\uE000"},
      {"noncharacter", "JUAN\uFFFF"},            {"C1 control", "JUAN\u0085"},
  };
  for (const auto& P : Parecidos) EXPECT_FALSE(NombreCuentaValido(P.Nombre)) << P.Que;
  long long V = 0;
  EXPECT_TRUE(LeerEntero32("-2147483648", V));
  EXPECT_EQ(V, -2147483648LL);
  for (const char* Malo : {"", "2147483648", "1e3", " 1", "+1", "0x10"}) EXPECT_FALSE(LeerEntero32(Malo, V)) << Malo;
  EXPECT_TRUE(EsDigesto("d41d8cd98f00b204e9800998ecf8427e"));
  EXPECT_FALSE(EsDigesto("D41D8CD98F00B204E9800998ECF8427E"));
  EXPECT_TRUE(EsCodigoPais("es"));
  EXPECT_FALSE(EsCodigoPais("ES"));
  EXPECT_FALSE(EsCodigoPais(".."));
  EXPECT_TRUE(EsIdentificadorFase("NIVEL1"));
  EXPECT_FALSE(EsIdentificadorFase("nivel1"));
  EXPECT_FALSE(EsIdentificadorFase("../X"));
}

TEST(RecordsLineaOrdenes, ListenAddressesAndTheLoopbackRule) {
  std::string Host;
  int Puerto = 0;
  EXPECT_TRUE(PartirEscucha("127.0.0.1:6500", Host, Puerto));
  EXPECT_EQ(Puerto, 6500);
  EXPECT_TRUE(PartirEscucha("[::1]:80", Host, Puerto));
  EXPECT_EQ(Host, "::1");
  for (const char* Malo : {"6500", ":6500", "host:", "host:70000", "::1:80", "[::1]80"})
    EXPECT_FALSE(PartirEscucha(Malo, Host, Puerto)) << Malo;
  // Loopback is what the name resolves to, not how it starts.
  for (const char* Si : {"127.0.0.1", "127.3.2.1", "::1", "localhost"}) EXPECT_TRUE(EsLoopback(Si)) << Si;
  for (const char* No : {"0.0.0.0", "::", "127.example.test", "localhost.example.test", "192.0.2.127"})
    EXPECT_FALSE(EsLoopback(No)) << No;
  using V = std::vector<std::string>;
  EXPECT_TRUE(SoloLoopback(V{"127.0.0.1", "::1", "::ffff:127.0.0.9"}));
  for (const V& Mezcla : {V{}, V{"127.0.0.1", "192.0.2.1"}, V{"::ffff:10.0.0.1"}, V{"fe80::1"}, V{"nombre"}})
    EXPECT_FALSE(SoloLoopback(Mezcla)) << (Mezcla.empty() ? "none" : Mezcla.back());

  TLineaOrdenes L;
  std::string Error;
  const char* Cert[] = {"x", "--cert", "a.pem"};
  EXPECT_FALSE(LeerLineaOrdenes(3, Cert, L, Error));
  const char* Desconocida[] = {"x", "--nada"};
  EXPECT_FALSE(LeerLineaOrdenes(2, Desconocida, L, Error));
  const char* Buena[] = {"x", "--listen", "0.0.0.0:443", "--cert", "c", "--key", "k", "--rate", "0"};
  EXPECT_TRUE(LeerLineaOrdenes(9, Buena, L, Error)) << Error;
  EXPECT_EQ(L.Configuracion.PeticionesPorSegundo, 0);
}

// Where a request ends, and the caps that answer before it does.
TEST(RecordsMarco, FindsTheEndOfARequestWithinTheCaps) {
  const TLimitesPeticion L;
  const struct {
    const char* Que;
    std::string Datos;
    TMarco Marco;
    size_t Largo;
  } Casos[] = {
      {"half a request line", "GET /jugadores.php?pu", TMarco::Incompleta, 0},
      {"headers without their blank line", "GET / HTTP/1.1\r\nHost: x\r\n", TMarco::Incompleta, 0},
      {"a GET", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", TMarco::Completa, 27},
      {"a GET and the next one", "GET / HTTP/1.1\r\n\r\nGET /", TMarco::Completa, 18},
      {"a body still coming", "POST / HTTP/1.1\r\ncontent-length:  5 \r\n\r\nab", TMarco::Incompleta, 0},
      {"a whole body", "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nabcdeGET", TMarco::Completa, 43},
      {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5", TMarco::Completa, 47},
      {"waiting for 100-continue", "POST / HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 5\r\n\r\n",
       TMarco::Completa, 60},
      {"a body too large", "POST / HTTP/1.1\r\nContent-Length: 8193\r\n\r\n", TMarco::CuerpoGrande, 0},
      {"two lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 1\r\n\r\na", TMarco::Mala, 0},
      {"a signed length", "POST / HTTP/1.1\r\nContent-Length: +1\r\n\r\na", TMarco::Mala, 0},
      {"length and chunks", "POST / HTTP/1.1\r\nContent-Length: 1\r\nTransfer-Encoding: chunked\r\n\r\n",
       TMarco::Mala, 0},
      {"a request line past 8 KiB", "GET /" + std::string(8200, 'a'), TMarco::LineaLarga, 0},
      {"16 KiB without an end", "GET / HTTP/1.1\r\nX: " + std::string(16400, 'a'), TMarco::CabecerasGrandes, 0},
  };
  for (const auto& C : Casos) {
    size_t Largo = 0;
    EXPECT_EQ(AnalizarMarco(C.Datos, L, Largo), C.Marco) << C.Que;
    if (C.Marco == TMarco::Completa) {
      EXPECT_EQ(Largo, C.Largo) << C.Que;
    }
  }
  std::string Lineas = "GET / HTTP/1.1\r\n";
  for (int k = 0; k < 100; ++k) Lineas += "X: y\r\n";
  size_t Largo = 0;
  EXPECT_EQ(AnalizarMarco(Lineas + "\r\n", L, Largo), TMarco::Completa) << "100 header lines";
  EXPECT_EQ(AnalizarMarco(Lineas + "X: y\r\n", L, Largo), TMarco::CabecerasGrandes) << "a 101st line";
}

}  // namespace
