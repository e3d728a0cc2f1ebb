// The strict reading of the game's query strings and the value rules.
#include <gtest/gtest.h>

#include "records/configuracion.h"
#include "records/consulta.h"
#include "records/reglas.h"

namespace {

// LeerConsulta decodes percent escapes but leaves "+" as it is, and keeps the pairs in their
// order.
TEST(RecordsConsulta, ReadsPairsInOrderAndRefusesAnythingOdd) {
  TPares P;
  ASSERT_TRUE(LeerConsulta("Jug=Ana+B%C3%B1&Pas=x%20y&Vacio=", P));
  ASSERT_EQ(P.size(), 3u);
  EXPECT_EQ(P[0].second, "Ana+B\xC3\xB1") << "a plus stays a plus";
  EXPECT_EQ(P[1].second, "x y");
  EXPECT_EQ(P[2].second, "");
  // ClavesEnOrden wants exactly these keys in this order, so a reordered or shorter list fails.
  EXPECT_TRUE(ClavesEnOrden(P, {"Jug", "Pas", "Vacio"}));
  EXPECT_FALSE(ClavesEnOrden(P, {"Pas", "Jug", "Vacio"}));
  EXPECT_FALSE(ClavesEnOrden(P, {"Jug", "Pas"}));

  // Control characters, malformed UTF-8, broken escapes, a pair without "=", an empty key and an
  // empty pair are all refused.
  const char* const Malas[] = {"a=%00", "a=%0a", "a=\t", "a=%C3", "a=%C0%AF", "a=%ED%A0%80", "a=%F5%80%80%80",
                               "a=%C2%85", "a=%4", "a=%zz", "sin_igual", "=v", "a=1&&b=2"};
  for (const char* Mala : Malas) EXPECT_FALSE(LeerConsulta(Mala, P)) << Mala;
  // A value of LargoMaximoValor characters is the longest accepted; one more is refused.
  EXPECT_FALSE(LeerConsulta("a=" + std::string(LargoMaximoValor + 1, 'x'), P));
  EXPECT_TRUE(LeerConsulta("a=" + std::string(LargoMaximoValor, 'x'), P));
  std::string Muchas;
  // Builds ParesMaximos plus one pairs, one more than allowed; pop_back drops the trailing "&".
  for (size_t k = 0; k <= ParesMaximos; ++k) Muchas += "k" + std::to_string(k) + "=1&";
  Muchas.pop_back();
  EXPECT_FALSE(LeerConsulta(Muchas, P));
}

TEST(RecordsReglas, NamesNumbersAndCodes) {
  // Fifteen characters pass and sixteen fail; the apostrophe and underscore are allowed, while
  // spaces and URL, path and HTML characters are not.
  for (const char* Bueno : {"Juan", "J", "ÑOÑO_99", "abcdefghijklmno", "Bea'"}) EXPECT_TRUE(NombreCuentaValido(Bueno)) << Bueno;
  for (const char* Malo : {"", "Juan Luis", "abcdefghijklmnop", "a&b", "a#b", "a=b", "a%b", "a+b", "a/b", "..", "<b>",
                           "a\xC2\xA0" "b"})
    EXPECT_FALSE(NombreCuentaValido(Malo)) << Malo;
  long long V = 0;
  // The least 32-bit value is accepted, while 2147483648, one past the greatest, is refused, as
  // are empty text, exponents, leading spaces, plus signs and hex.
  EXPECT_TRUE(LeerEntero32("-2147483648", V));
  EXPECT_EQ(V, -2147483648LL);
  for (const char* Malo : {"", "2147483648", "1e3", " 1", "+1", "0x10"}) EXPECT_FALSE(LeerEntero32(Malo, V)) << Malo;
  // Digests must be lower-case hex, country codes lower-case letters and stage ids upper-case, and
  // none of them accepts path characters.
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
  // IPv6 hosts need brackets, which are stripped from Host; a missing host or port, port 70000 and
  // an unbracketed IPv6 address are refused.
  EXPECT_TRUE(PartirEscucha("127.0.0.1:6500", Host, Puerto));
  EXPECT_EQ(Puerto, 6500);
  EXPECT_TRUE(PartirEscucha("[::1]:80", Host, Puerto));
  EXPECT_EQ(Host, "::1");
  for (const char* Malo : {"6500", ":6500", "host:", "host:70000", "::1:80", "[::1]80"})
    EXPECT_FALSE(PartirEscucha(Malo, Host, Puerto)) << Malo;
  EXPECT_TRUE(EsLoopback("127.0.0.1"));
  EXPECT_TRUE(EsLoopback("::1"));
  EXPECT_FALSE(EsLoopback("0.0.0.0"));

  TLineaOrdenes L;
  std::string Error;
  const char* Cert[] = {"x", "--cert", "a.pem"};
  // --cert without --key is refused, as is an unknown option.
  EXPECT_FALSE(LeerLineaOrdenes(3, Cert, L, Error));
  const char* Desconocida[] = {"x", "--nada"};
  EXPECT_FALSE(LeerLineaOrdenes(2, Desconocida, L, Error));
  // With a certificate and a key, listening on every interface parses, and --rate 0 reaches
  // PeticionesPorSegundo as 0.
  const char* Buena[] = {"x", "--listen", "0.0.0.0:443", "--cert", "c", "--key", "k", "--rate", "0"};
  EXPECT_TRUE(LeerLineaOrdenes(9, Buena, L, Error)) << Error;
  EXPECT_EQ(L.Configuracion.PeticionesPorSegundo, 0);
}

}  // namespace
