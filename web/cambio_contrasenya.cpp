/*
 * Builds the password-change URL, sends it through the web client and waits while the caller's
 * frame loop keeps running. The service's answer is then turned into the language key of the
 * message to show.
 */
#include "cambio_contrasenya.h"

#include "cliente_web.h"
#include "url_web.h"

std::string URLCambioContrasenya(const std::string& Base, const std::string& Nombre, const std::string& ActualMD5,
                                 const std::string& NuevaMD5) {
  return PrepararURL(Base + "cambiarcontrasenya.php?Jug=" + ValorConsulta(Nombre) + "&Pas=" + ValorConsulta(ActualMD5) +
                     "&NPa=" + ValorConsulta(NuevaMD5));
}

std::string MensajeCambioContrasenya(const std::string& HTML) {
  if (HTML.empty()) return "m76";
  // Any byte up to the space counts as blank, so tabs, CR and LF are trimmed along with spaces.
  const auto blanco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t inicio = 0, fin = HTML.size();
  while (inicio < fin && blanco(HTML[inicio])) ++inicio;
  while (fin > inicio && blanco(HTML[fin - 1])) --fin;
  const std::string respuesta = HTML.substr(inicio, fin - inicio);
  // The tests run in this order, so an answer holding both "OK" and "ERR1" gives m78.
  for (const auto& [palabra, clave] : {std::pair{"OK", "m78"}, {"ERR1", "m77"}, {"ERR2", "m79"}, {"ERR3", "m80"}})
    if (respuesta.find(palabra) != std::string::npos) return clave;
  return "m81";
}

std::string CambiarContrasenya(TClienteWeb& Cliente, const std::string& Nombre, const std::string& ActualMD5,
                               const std::string& NuevaMD5, const std::function<bool()>& Procesar) {
  const auto peticion =
      Cliente.Lanzar(URLCambioContrasenya(Cliente.URL(), Nombre, ActualMD5, NuevaMD5), TimeOutContrasenya);
  // A wait stopped by Procesar gives the same m76 as an empty answer. The request itself keeps
  // running on its worker.
  if (!Cliente.Esperar(*peticion, Procesar)) return "m76";
  return MensajeCambioContrasenya(peticion->HTML());
}
