// The game's side of the web service: what comes back from it. The first line of the
// input is where a redirect points (checked as the client checks it before following),
// the rest is the answer's body (stored with its request and read by the options
// dialog as the password change's result, and by the online dialogs as a login or a
// list of sessions).
#include <cstdlib>
#include <string>

#include "web/cuenta_web.h"
#include "web/peticion_web.h"
#include "web/sesiones_web.h"
#include "web/url_web.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  const std::string Texto(reinterpret_cast<const char*>(Datos), Largo);
  const size_t Fin = Texto.find('\n');
  const std::string Destino = Texto.substr(0, Fin);
  const std::string Cuerpo = Fin == std::string::npos ? std::string() : Texto.substr(Fin + 1);

  std::string Motivo;
  if (DireccionPermitida(Destino, Motivo)) HostLoopback(HostURL(Destino));
  (void)(OrigenURL(Destino) == OrigenURL("https://www.tarvella-online.net/actualizarrecord.php"));
  URLParaLog(Destino);

  TPeticionWeb Peticion;
  Peticion.Terminar(Cuerpo);
  ClaveRespuestaCambio(Peticion.HTML());

  // A list read whole: every session in it has a port, a level and players in range.
  std::vector<TSesionListada> Lista;
  size_t Descartadas = 0;
  const bool EsLista = LeerListaSesiones(Cuerpo, Lista, &Descartadas);
  if (EsLista != (LeerRespuestaSesiones(Cuerpo) == TRespuestaSesiones::Correcta)) std::abort();
  for (const TSesionListada& S : Lista)
    if (S.Direccion.empty() || S.Puerto == 0 || S.Nivel < 0 || S.Jugadores < 0 || S.Jugadores > 8) std::abort();
  return 0;
}
