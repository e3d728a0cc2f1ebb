/*
 * Joins page names to the site's base address and opens them in a browser, showing the address
 * instead whenever that cannot be done.
 */
#include "web/pagina_web.h"

#include "engine/log.h"
#include "web/url_web.h"

std::string DireccionPagina(const std::string& Base, const std::string& Pagina) { return PrepararURL(Base + Pagina); }

bool AbrirPaginaWeb(const std::string& Direccion, const TAccionesPagina& Acciones) {
  std::string motivo;
  // A refused address skips both the full-screen exit and the browser and goes straight to being
  // shown.
  if (!DireccionPermitida(Direccion, motivo)) {
    LogLine("ERROR opening the page " + Direccion + " : " + motivo);
  } else {
    if (Acciones.SalirPantallaCompleta) Acciones.SalirPantallaCompleta();
    if (Acciones.AbrirNavegador && Acciones.AbrirNavegador(Direccion)) return true;
    LogLine("no browser could open " + Direccion);
  }
  // This point is reached both on a refused address and when no browser took it.
  if (Acciones.MostrarDireccion) Acciones.MostrarDireccion(Direccion);
  return false;
}
