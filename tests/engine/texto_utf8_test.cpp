/*
 * Tests the text helpers: CentrarTexto pads or cuts to an exact width counted in characters.
 * LeerUTF8 and its companions accept only valid shortest-form UTF-8 and treat anything else as
 * stray bytes. The case functions leave those bytes alone, and two ordering helpers compare stages
 * by name and objects by X.
 */
#include "engine/texto_utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/orden.h"

namespace {

TEST(CentrarTexto, PadsOrCutsToExactWidth) {
  struct TCaso {
    std::string Texto;
    int N;
    std::string Esperado;
  };
  const std::vector<TCaso> Casos = {
      {"ANA", 9, "   ANA   "},
      {"ROBERTO", 9, " ROBERTO "},
      {"ABCDEFGHIJKL", 9, "BCDEFGHIJ"},  // characters 2 to 10
      {"ABCDEFGHIJ", 9, "ABCDEFGHI"},    // one too many: cut from the first character
      {"AB", 9, "    AB   "},            // 3.5 rounds to the even 4
      {"ABCD", 9, "  ABCD   "},          // 2.5 rounds to the even 2
      {"", 3, "   "},
      {"ANA", 0, ""},
      {"ÑOÑO", 6, " ÑOÑO "},             // counted in characters, not bytes
  };
  // Traced: "ANA" in 9 leaves 6 spare, 3 on each side; "ROBERTO" leaves 2, one on each side. An
  // empty text gives N spaces, and width 0 gives an empty string.
  for (const TCaso& C : Casos) EXPECT_EQ(CentrarTexto(C.Texto, C.N), C.Esperado) << C.Texto << " in " << C.N;
}

TEST(DistanciaPuntos, Euclidean) {
  EXPECT_DOUBLE_EQ(DistanciaPuntos(0, 0, 3, 4), 5.0);
  EXPECT_DOUBLE_EQ(DistanciaPuntos(10, 10, 10, 10), 0.0);
  EXPECT_DOUBLE_EQ(DistanciaPuntos(-1, -1, 2, 3), 5.0);
}

struct TFaseFalsa {
  std::string Nombre;
};
struct TObjetoFalso {
  float X;
};

TEST(Ordenes, StagesByOrdinalNameObjectsByX) {
  std::vector<TFaseFalsa> Fases = {{"b"}, {"B"}, {"a"}, {"\xC3\x91"}, {"A"}};
  // The sort follows ordinal byte order: uppercase ASCII before lowercase, and a name whose lead
  // byte is above 0x7F after all ASCII.
  std::sort(Fases.begin(), Fases.end(), [](auto& A, auto& B) { return OrdenFases(A, B) < 0; });
  const std::vector<std::string> Esperado = {"A", "B", "a", "b", "\xC3\x91"};
  for (size_t i = 0; i < Esperado.size(); ++i) EXPECT_EQ(Fases[i].Nombre, Esperado[i]);
  EXPECT_EQ(OrdenFases(Fases[0], Fases[0]), 0);

  auto A = std::make_unique<TObjetoFalso>(TObjetoFalso{5.5f});
  auto B = std::make_unique<TObjetoFalso>(TObjetoFalso{-2.0f});
  // OrdenColision compares X, so 5.5 against -2.0 gives 1; it accepts pointers as well as
  // references.
  EXPECT_EQ(OrdenColision(A.get(), B.get()), 1);
  EXPECT_EQ(OrdenColision(B.get(), A.get()), -1);
  EXPECT_EQ(OrdenColision(*A, *A), 0);
}

// One rule for every reader: a character only in its shortest form, no surrogate, nothing
// above U+10FFFF; anything else is a stray byte, one character long.
TEST(LeerUTF8, ShortestFormsOnly) {
  struct TCaso {
    const char* Nombre;
    std::string Bytes;
    char32_t Codigo;
    size_t Largo;
  };
  const TCaso Casos[] = {
      {"ASCII", "A", U'A', 1},
      {"two bytes", "\xC3\x91", U'\u00D1', 2},
      {"three bytes", "\xE2\x82\xAC", U'\u20AC', 3},
      {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
      {"overlong two-byte lead", "\xC0\x80", 0, 0},
      {"overlong C1 lead", "\xC1\xBF", 0, 0},
      {"overlong three bytes", "\xE0\x80\xAF", 0, 0},
      {"overlong four bytes", "\xF0\x80\x80\xAF", 0, 0},
      {"surrogate", "\xED\xA0\x80", 0, 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, 0},
      {"cut short", "\xE2\x82", 0, 0},
      {"a continuation byte alone", "\x80", 0, 0},
      {"a lead without its continuation", "\xC3" "A", 0, 0},
  };
  for (const TCaso& C : Casos) {
    // Invalid input reads as Codigo 0 and Largo 0.
    const TCaracterUTF8 R = LeerUTF8(C.Bytes, 0);
    EXPECT_EQ(R.Largo, C.Largo) << C.Nombre;
    EXPECT_EQ(R.Codigo, C.Codigo) << C.Nombre;
    // Each case holds a single character, so EsUTF8 is true only when the whole input was read as
    // that one character.
    EXPECT_EQ(EsUTF8(C.Bytes), C.Largo == C.Bytes.size()) << C.Nombre;
    // SiguienteCaracter advances at least one byte, so a stray byte is skipped as a one-byte
    // character and a loop over text cannot stall.
    EXPECT_EQ(SiguienteCaracter(C.Bytes, 0), std::max<size_t>(1, C.Largo)) << C.Nombre;
    if (C.Largo) {
      // Encoding the decoded code point must give back the same bytes, which only shortest forms
      // satisfy.
      EXPECT_EQ(CaracterUTF8(C.Codigo), C.Bytes) << C.Nombre;
    }
  }
  EXPECT_EQ(LeerUTF8("A", 1).Largo, 0u) << "past the end";
}

TEST(CambioDeCaja, HandlesAccentsAndLeavesStrayBytes) {
  EXPECT_EQ(Minusculas("Español ÑANDÚ"), "español ñandú");
  EXPECT_EQ(Mayusculas("español ñandú"), "ESPAÑOL ÑANDÚ");
  EXPECT_EQ(Minusculas("A\xFF" "B"), "a\xFF" "b");
  // Two characters plus one stray byte count as three.
  EXPECT_EQ(LargoCaracteres("Ñu\xFF"), 3u);
  EXPECT_EQ(Mayusculas("\xC0\x80ñ"), "\xC0\x80Ñ") << "an overlong form stays as two stray bytes";
}

}  // namespace
