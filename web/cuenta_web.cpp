/*
 * Turns a password-change answer into the language key of its message, trimming bytes up to the
 * space from both ends before searching.
 */
#include "web/cuenta_web.h"

const char* ClaveRespuestaCambio(const std::string& Respuesta) {
  if (Respuesta.empty()) return "m76";
  size_t inicio = 0, fin = Respuesta.size();
  while (inicio < fin && static_cast<unsigned char>(Respuesta[inicio]) <= ' ') ++inicio;
  while (fin > inicio && static_cast<unsigned char>(Respuesta[fin - 1]) <= ' ') --fin;
  const std::string r = Respuesta.substr(inicio, fin - inicio);
  // " OK\r\n" trims to "OK" and gives m78.
  if (r.find("OK") != std::string::npos) return "m78";
  if (r.find("ERR1") != std::string::npos) return "m77";
  if (r.find("ERR2") != std::string::npos) return "m79";
  if (r.find("ERR3") != std::string::npos) return "m80";
  return "m81";
}
