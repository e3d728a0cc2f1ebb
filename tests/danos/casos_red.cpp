// Rows of the network: the records service's requests and registration form, and the
// game's handling of the service and its answers. Most have tests of their own that
// drive a real service.
#include "tests/danos/tabla_danos.h"

namespace danos {

std::vector<TCasoDano> CasosRed() {
  return {
      {"cafile-ilegible",
       [](TCarpeta& C) {
         Fifo(C / "records.pem");
         return Partida(C, "[Conexiones]\nURL=https://localhost:6500/\nCAFile=records.pem\n");
       }},
      {"servicio-consulta", nullptr, "RecordsConsulta.ReadsPairsInOrderAndRefusesAnythingOdd"},
      {"servicio-valor-enorme", nullptr, "TScriptsJuego.HugeValueIsRefusedWithoutEcho"},
      {"servicio-rechazo", nullptr, "TScriptsJuego.RefusedUploadsStoreNothing"},
      {"servicio-basura", nullptr, "TFallos.SlowAndGarbageClientsDoNotStallOthers"},
      {"servicio-registro", nullptr, "TPaginas.RegistrationNeedsTheFormsTokenAndFollowsTheProfileRules"},
      {"servicio-base-datos", nullptr, "TFallos.DatabaseThatFailsAnswersErr1AndRecovers"},
      {"cliente-respuesta", nullptr, "ClienteWebTest.FailuresGiveAnEmptyAnswerAndAreLogged"},
      {"cliente-inalcanzable", nullptr, "ClienteWebTest.UnreachableServiceAnswersNothingAndThePasswordChangeSaysNoContact"},
      {"cliente-mudo", nullptr, "ClienteWebTest.AServerThatNeverAnswersTimesOutWhileTheCallerKeepsRunning"},
      {"cliente-certificado", nullptr, "ClienteWebTest.TlsIsVerifiedAndCAFileAddsTrust"},
  };
}

}  // namespace danos
