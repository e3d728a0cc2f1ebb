/*
 * Checks how a reply from the web account service maps to a message key, and that the offline
 * account refuses every request at once. The table shows that "OK" wins once blanks are trimmed,
 * even after an error code. Error codes are found anywhere in the text. An empty reply gives m76,
 * while blank, lower-case or unknown replies give m81.
 */
#include "web/cuenta_web.h"

#include <gtest/gtest.h>

namespace {

TEST(RespuestaCambio, FirstMatchingAnswerNamesTheMessage) {
  struct Caso {
    const char* respuesta;
    const char* clave;
  } casos[] = {
      {"", "m76"},           {"OK", "m78"},    {"  \r\nOK\n ", "m78"}, {"ERR2 OK", "m78"},
      {"ERR1", "m77"},       {"xERR2x", "m79"}, {"ERR3", "m80"},      {"ok", "m81"},
      {" \r\n ", "m81"},     {"<html>", "m81"},
  };
  for (const auto& c : casos) EXPECT_STREQ(ClaveRespuestaCambio(c.respuesta), c.clave) << c.respuesta;
}

TEST(CuentaWebSinConexion, EveryRequestEndsAtOnceWithNoContact) {
  TCuentaWebSinConexion c;
  // The offline account refuses to start and is never busy afterwards, and its reply maps to m76,
  // the same key as an empty reply.
  EXPECT_FALSE(c.EmpezarCambioContrasenya("ana", "a", "b", 15000));
  EXPECT_FALSE(c.Ocupado());
  EXPECT_STREQ(ClaveRespuestaCambio(c.Respuesta()), "m76");
  EXPECT_FALSE(c.AbrirRegistro());
}

}  // namespace
