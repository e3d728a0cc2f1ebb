#include <gtest/gtest.h>

#include "replay/traza.h"

namespace {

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
  // 1.0 / 0.0 is positive infinity, which has no JSON form. The expected output shows it written
  // as 0.
  j.Numero("g", 1.0 / 0.0);
  j.CerrarObjeto();
  j.CerrarObjeto();
  EXPECT_EQ(j.Salida(), R"({"a":-3,"b":"x\"y\\z\n\u0001","c":[{"d":true,"e":1.5},{}],"f":{"g":0}})");
}

}  // namespace
