/*
 * Checks how a raw answer from the password-change service becomes a message key, and the exact
 * URL that asks for the change.
 */
#include "cambio_contrasenya.h"

#include <gtest/gtest.h>

#include "md5.h"

namespace {

TEST(MensajeCambioContrasenya, MapsAnswersInTheirOrder) {
  // "xxERR2xx" shows that the codes are found anywhere in the text, not only when they are the
  // whole answer.
  const std::pair<std::string, std::string> casos[] = {
      {"", "m76"},                  // no contact
      {"OK", "m78"},
      {"  \r\nOK\r\n ", "m78"},
      {"ERR2 OK", "m78"},           // OK wins over everything
      {"ERR1", "m77"},
      {"xxERR2xx", "m79"},
      {"ERR3", "m80"},
      {"ERR3ERR1", "m77"},          // ERR1 is tested before ERR3
      {"ok", "m81"},                // case matters
      {" \r\n\t ", "m81"},          // not empty, trimmed to nothing
      {"<html>500</html>", "m81"},
  };
  for (const auto& [respuesta, clave] : casos) EXPECT_EQ(MensajeCambioContrasenya(respuesta), clave) << respuesta;
}

TEST(URLCambioContrasenya, KeysInOrderWithDigests) {
  const std::string actual = MD5Texto("vieja"), nueva = MD5Texto("nueva");
  // The space in the name becomes %20, and the keys come in the order Jug, Pas, NPa, with the
  // digests passed through as given.
  EXPECT_EQ(URLCambioContrasenya("https://h/", "ANA MARIA", actual, nueva),
            "https://h/cambiarcontrasenya.php?Jug=ANA%20MARIA&Pas=" + actual + "&NPa=" + nueva);
}

}  // namespace
