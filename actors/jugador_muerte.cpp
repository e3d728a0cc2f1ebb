// The player's death, respawn, game over, and the EXTEND sequence of the sixth letter.
#include <strings.h>

#include <algorithm>
#include <cmath>

#include "actors/enemigo.h"
#include "actors/explosion.h"
#include "actors/flujo_fase.h"
#include "shell/juego.h"
#include "actors/jugador.h"
#include "stage/mapa.h"

namespace {

constexpr int16_t MuriendoD = 35, MuriendoI = 51, MuertoD = 39, MuertoI = 55;
constexpr int32_t DuracionMuerte = 4000;

}  // namespace

void TJugador::PasoMuriendo(int32_t dt) {
  if (LagMuriendo == 1) {
    Sonar("Muerte");
    SubPosicion = 0;
    ++FJuego.Muertes;
  }
  if (!Solido(std::trunc(X) + 20, std::trunc(Y) + 41)) Y += dt * Velocidad;
  LagMuriendo = std::min(LagMuriendo + dt, INT32_MAX - 1000);
  if (LagMuriendo > 1999)
    PonerPose(MuertoD, MuertoI);
  else
    PonerPose(MuriendoD, MuriendoI);
  if (LagMuriendo > 400) {
    SubPosicion += dt / 200.0;
    if (SubPosicion >= 4) SubPosicion -= 4;
  }
  AnimStart = Posicion + static_cast<int32_t>(SubPosicion);
  AnimPos = 0;
  if (LagMuriendo <= DuracionMuerte) return;
  if (SpriteEngine) SpriteEngine->Crear<TExplosion>(FJuego, X, Y, int16_t{2});
  FJuego.RegaloEspecialIni = 10;
  FJuego.RegaloEspecialFin = 25;
  FJuego.RegaloTiempoIni = 5;
  FJuego.RegaloTiempoFin = 20;
  FJuego.CampanaActiva = false;
  if (Vidas > 0)
    Reaparecer();
  else
    SalirDelJuego();
}

void TJugador::Reaparecer() {
  --Vidas;
  Reiniciar(true, false, true);
  FJuego.HurryUpLanzado = false;
  FJuego.AcumHurryUp = 0;
  FJuego.BallenaLanzada = false;
  FJuego.AcumBallena = 0;
  if (auto* S = FJuego.MotorSonido.get(); S && strcasecmp(S->MusicaSonando().c_str(), "NORMAL") != 0)
    S->ReproducirMusica("NORMAL", -1, 0);
  if (FJuego.ListaEnemigos.size() > 1)
    for (TEnemigo* E : FJuego.ListaEnemigos) E->Enfadado = false;
}

void TJugador::SalirDelJuego() {
  FJuego.TiempoContinue = 0;
  FJuego.HuboGameOver = true;
  if (FJuego.Flujo) FJuego.Flujo->SubirRecord(this, false);
  Dead();
  auto& L = FJuego.ListaJugadores;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  Sonar("JugadorSale");
  if (L.empty() && FJuego.MotorSonido) {
    FJuego.MotorSonido->ReproducirMusica("CONTINUE", -1, 0);
    FJuego.MotorSonido->ProximaMusica("GAMEOVER", 0, 0);
  }
}

void TJugador::PausaPintando(int Tramas) {
  // Nothing moves: each frame is drawn as it stands, then the music goes on.
  for (int i = 0; i < Tramas; ++i) {
    if (FJuego.Flujo) {
      // Sprites made meanwhile (the extend stage) are placed without moving anything.
      if (FJuego.MotorSprites) FJuego.MotorSprites->NoMove();
      FJuego.Flujo->PintarPantalla(15);
      FJuego.Flujo->Pausar(15);
    }
    if (FJuego.MotorSonido) FJuego.MotorSonido->Update();
  }
}

void TJugador::SecuenciaExtend() {
  if (auto* S = FJuego.MotorSonido.get()) {
    S->ReproducirMusica("EXTEND", 0, 0);
    S->ProximaMusica("CORAZON", -1, 0);
  }
  PausaPintando(201);
  if (FJuego.Flujo) FJuego.Flujo->CargarFase("EXTEND");
  PausaPintando(601);
  if (Vidas < INT16_MAX) ++Vidas;
  TengoE = TengoX = TengoT = TengoEverde = TengoN = TengoD = false;
  if (FJuego.Flujo) FJuego.Flujo->PasoSiguienteFase();
}
