#include "engine/texto_utf8.h"
#include "engine/orden.h"
#include "interface/global.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

TEST(NombreTecla, NamedKeysAndCharacterFallback) {
  const std::vector<std::pair<uint16_t, std::string>> Casos = {
      {8, "back space"}, {13, "enter"},  {27, "esc"},      {32, "space"},   {33, "page up"},
      {34, "page down"}, {37, "left"},   {40, "down"},     {46, "delete"},  {112, "f1"},
      {123, "f12"},      {80, "P"},      {65, "A"},        {49, "1"},       {100, "num 4"},
      {162, "left control"}, {186, ";"}, {0, ""},          {7, "#7"},       {300, "#300"}};
  for (const auto& [Codigo, Nombre] : Casos) EXPECT_EQ(NombreTecla(Codigo), Nombre) << Codigo;
}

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
  std::sort(Fases.begin(), Fases.end(), [](auto& A, auto& B) { return OrdenFases(A, B) < 0; });
  const std::vector<std::string> Esperado = {"A", "B", "a", "b", "\xC3\x91"};
  for (size_t i = 0; i < Esperado.size(); ++i) EXPECT_EQ(Fases[i].Nombre, Esperado[i]);
  EXPECT_EQ(OrdenFases(Fases[0], Fases[0]), 0);

  auto A = std::make_unique<TObjetoFalso>(TObjetoFalso{5.5f});
  auto B = std::make_unique<TObjetoFalso>(TObjetoFalso{-2.0f});
  EXPECT_EQ(OrdenColision(A.get(), B.get()), 1);
  EXPECT_EQ(OrdenColision(B.get(), A.get()), -1);
  EXPECT_EQ(OrdenColision(*A, *A), 0);
}

TEST(EsNombreReservado, OnlyTheReservedName) {
  EXPECT_TRUE(EsNombreReservado("CENTINELA"));
  EXPECT_FALSE(EsNombreReservado("centinela"));
  EXPECT_FALSE(EsNombreReservado(""));
  EXPECT_FALSE(EsNombreReservado("CPU"));
}

TEST(CambioDeCaja, HandlesAccentsAndLeavesStrayBytes) {
  EXPECT_EQ(Minusculas("Español ÑANDÚ"), "español ñandú");
  EXPECT_EQ(Mayusculas("español ñandú"), "ESPAÑOL ÑANDÚ");
  EXPECT_EQ(Minusculas("A\xFF" "B"), "a\xFF" "b");
  EXPECT_EQ(LargoCaracteres("Ñu\xFF"), 3u);
}

}  // namespace
