/*
 * Checks two helpers from the interface globals. NombreTecla names key codes and otherwise falls
 * back to the character, to "#" plus the number, or to an empty name for 0. EsNombreReservado
 * accepts only one exact name.
 */
#include "interface/global.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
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

TEST(EsNombreReservado, OnlyTheReservedName) {
  EXPECT_TRUE(EsNombreReservado("CENTINELA"));
  EXPECT_FALSE(EsNombreReservado("centinela"));
  // Case matters, and an empty name or some other upper-case name is not reserved.
  EXPECT_FALSE(EsNombreReservado(""));
  EXPECT_FALSE(EsNombreReservado("CPU"));
}

}  // namespace
