// The player's death, respawn, game over, and the EXTEND sequence of the sixth letter.
#include <strings.h>

#include <algorithm>
#include <cmath>

#include "actors/enemigo.h"
#include "actors/explosion.h"
#include "world/flujo_fase.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "stage/mapa.h"

namespace {

constexpr int16_t MuriendoD = 35, MuriendoI = 51, MuertoD = 39, MuertoI = 55;
constexpr int32_t DuracionMuerte = 4000;

}  // namespace

void TJugador::PasoMuriendo(int32_t dt) {
  // A LagMuriendo of 1 on entry marks the first dying step: sound, frame reset and death count
  // happen once.
  if (LagMuriendo == 1) {
    Sonar("Muerte");
    SubPosicion = 0;
    ++FMundo.Estadisticas.Muertes;
  }
  // The body keeps sinking while the point under its centre is empty.
  if (!Solido(std::trunc(X) + 20, std::trunc(Y) + 41)) Y += dt * Velocidad;
  // Capped below INT32_MAX so adding dt cannot overflow while the death lasts.
  LagMuriendo = std::min(LagMuriendo + dt, INT32_MAX - 1000);
  if (LagMuriendo > 1999)
    PonerPose(MuertoD, MuertoI);
  else
    PonerPose(MuriendoD, MuriendoI);
  if (LagMuriendo > 400) {
    // After 400 ms the frame cycles 0..3 at one frame per 200 ms.
    SubPosicion += dt / 200.0;
    if (SubPosicion >= 4) SubPosicion -= 4;
  }
  // The frame is set directly and AnimPos held at 0, so the sheet shows exactly Posicion +
  // SubPosicion.
  AnimStart = Posicion + static_cast<int32_t>(SubPosicion);
  AnimPos = 0;
  if (LagMuriendo <= DuracionMuerte) return;
  if (SpriteEngine) SpriteEngine->Crear<TExplosion>(FMundo, X, Y, int16_t{2});
  // After 4000 ms the gift time windows are set to fixed values and the bell is switched off,
  // whether the player respawns or leaves.
  FMundo.Tiempos.RegaloEspecialIni = 10;
  FMundo.Tiempos.RegaloEspecialFin = 25;
  FMundo.Tiempos.RegaloTiempoIni = 5;
  FMundo.Tiempos.RegaloTiempoFin = 20;
  FMundo.Tiempos.CampanaActiva = false;
  if (Vidas > 0)
    Reaparecer();
  else
    SalirDelJuego();
}

void TJugador::Reaparecer() {
  --Vidas;
  // Resets speeds and starts the protection of a respawn without starting a new game.
  Reiniciar(true, false, true);
  FMundo.Tiempos.HurryUpLanzado = false;
  FMundo.Tiempos.AcumHurryUp = 0;
  FMundo.Tiempos.BallenaLanzada = false;
  FMundo.Tiempos.AcumBallena = 0;
  // The music changes only when the playing track is not NORMAL (compared ignoring case), so a
  // track already playing is not restarted.
  if (auto* S = FMundo.MotorSonido; S && strcasecmp(S->MusicaSonando().c_str(), "NORMAL") != 0)
    S->ReproducirMusica("NORMAL", -1, 0);
  // Enemies calm down only when the list holds more than one.
  if (FMundo.ListaEnemigos.size() > 1)
    for (TEnemigo* E : FMundo.ListaEnemigos) E->Enfadado = false;
}

void TJugador::SalirDelJuego() {
  FMundo.Tiempos.TiempoContinue = 0;
  FMundo.Tiempos.HuboGameOver = true;
  if (FMundo.Flujo) FMundo.Flujo->SubirRecord(this, false);
  Dead();
  auto& L = FMundo.ListaJugadores;
  // Removes every entry pointing to this player; Dead alone does not take it out of the list.
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  Sonar("JugadorSale");
  // When the last player leaves, CONTINUE plays and GAMEOVER is queued after it.
  if (L.empty() && FMundo.MotorSonido) {
    FMundo.MotorSonido->ReproducirMusica("CONTINUE", -1, 0);
    FMundo.MotorSonido->ProximaMusica("GAMEOVER", 0, 0);
  }
}

void TJugador::PausaPintando(int Tramas) {
  // Nothing moves: each frame is drawn as it stands, then the music goes on.
  for (int i = 0; i < Tramas; ++i) {
    if (FMundo.Flujo) {
      // Sprites made meanwhile (the extend stage) are placed without moving anything.
      if (FMundo.MotorSprites) FMundo.MotorSprites->NoMove();
      FMundo.Flujo->PintarPantalla(15);
      FMundo.Flujo->Pausar(15);
    }
    if (FMundo.MotorSonido) FMundo.MotorSonido->Update();
  }
}

void TJugador::SecuenciaExtend() {
  if (auto* S = FMundo.MotorSonido) {
    S->ReproducirMusica("EXTEND", 0, 0);
    S->ProximaMusica("CORAZON", -1, 0);
  }
  // 201 frames with the EXTEND music, then the EXTEND stage for 601 more, before the life is given
  // and the letters cleared.
  PausaPintando(201);
  if (FMundo.Flujo) FMundo.Flujo->CargarFase("EXTEND");
  PausaPintando(601);
  if (Vidas < INT16_MAX) ++Vidas;
  TengoE = TengoX = TengoT = TengoEverde = TengoN = TengoD = false;
  if (FMundo.Flujo) FMundo.Flujo->PasoSiguienteFase();
}
