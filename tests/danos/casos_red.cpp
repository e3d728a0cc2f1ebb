// Rows of the network: the records service's requests and registration form, and the
// game's handling of the service and its answers. Most have tests of their own that
// drive a real service.
#include <SDL.h>
#include <gtest/gtest.h>

#include "principal.h"
#include "tabla_danos.h"

namespace danos {
namespace {

// A few ticks of a headless game in C's folder with the given configuration.
std::vector<std::string> Partida(TCarpeta& C, const std::string& Configuracion) {
  fs::create_directories(C.Ruta() / "Graficos");
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(S, nullptr, 0xFF2060A0);
  SDL_SaveBMP(S, (C / "Graficos/Logo.bmp").c_str());
  SDL_FreeSurface(S);
  C.Escribir("Jugadores/PRUEBA.ini", "[Perfil]\nNombre=prueba\n");
  C.Escribir("TarvellaOnline.ini", Configuracion);
  TCapturaLog Log(C.Ruta());
  TOpcionesJuego O;
  O.Plataforma.Headless = true;
  O.Plataforma.Ticks = 3;
  O.Semilla = 7;
  O.CarpetaPrograma = C.Ruta().string() + "/";
  EXPECT_EQ(TF_Principal(O).Ejecutar(), 0);
  return Log.Lineas();
}

}  // namespace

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
