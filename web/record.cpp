/*
 * Builds and sends a stage record upload. The check value and every query key come from TRecord,
 * and the request is launched without waiting for an answer.
 */
#include "web/record.h"

#include "web/cliente_web.h"
#include "web/huella_equipo.h"
#include "engine/md5.h"
#include "web/url_web.h"

std::string CRCRecord(const TRecord& R) {
  // The values are joined with no separators: Puntos 1200, Fase "F1", Nombre "Jug", PuntosFase 300
  // hash "1200F1Jug300".
  return MD5Texto(std::to_string(R.Puntos) + R.Fase + R.Nombre + std::to_string(R.PuntosFase));
}

std::string URLRecord(const std::string& Base, const TRecord& R, const std::string& Huella) {
  const auto sn = [](bool b) { return b ? "S" : "N"; };
  // An empty password is sent as MD5Texto("") rather than as an empty value. idp is IndiC + 1, so
  // 0 goes out as "1", and the widening to 64 bits keeps the largest IndiC from overflowing.
  return URLScript(Base, "actualizarrecord.php",
                   {
                       {"Fas", R.Fase},
                       {"Jug", R.Nombre},
                       {"Pas", R.ContrasenyaMD5.empty() ? MD5Texto("") : R.ContrasenyaMD5},
                       {"Rec", std::to_string(R.Puntos)},
                       {"ReF", std::to_string(R.PuntosFase)},
                       {"CRC", CRCRecord(R)},
                       {"CRF", R.CRCFase},
                       {"Lng", R.Pais},
                       {"Ver", "7"},
                       {"SVer", "A"},
                       {"VFas", R.VersionFase},
                       {"Vic", sn(R.Victoria)},
                       // A network session's record says so, with the session's version.
                       {"Onl", sn(R.Online)},
                       {"VOn", R.Online ? R.VersionOnline : "N"},
                       {"Idm", R.Idioma},
                       {"idp", std::to_string(static_cast<int64_t>(R.IndiC) + 1)},
                       {"fdg", Huella},
                       {"trk", sn(R.Invulnerable)},
                   });
}

bool SubirRecord(TClienteWeb& Cliente, const TRecord& R, const std::function<void()>& AvisarTrucos) {
  // The result is true whether or not anything was sent.
  if (!R.SubirOffline) return true;
  if (R.Invulnerable && AvisarTrucos) AvisarTrucos();
  // The returned request is dropped. The client keeps its worker until it ends, and Finalizar
  // cancels it if the program closes first.
  Cliente.Lanzar(URLRecord(Cliente.URL(), R, HuellaEquipo()), TimeOutRecord);
  return true;
}
