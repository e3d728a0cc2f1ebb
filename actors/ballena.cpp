// TBallena: the whale's waiting and moving phases and its catch.
#include "actors/ballena.h"

#include <algorithm>
#include <cmath>

#include "world/mundo.h"
#include "actors/jugador.h"

TBallena::TBallena(TVLMSpriteEngine* Motor, TMundo& Mundo, TJugador* _JugadorSigo)
    : TVLMSprite(Motor, Mundo.GraficosEnemigos ? Mundo.GraficosEnemigos->Get("Ballena") : nullptr),
      JugadorSigo(_JugadorSigo), FMundo(Mundo) {
  SetZ(50);
  // Half the sheet's patterns per facing: AnimStart 0 shows one half and AnimCount the other, at
  // least 1 even with no image.
  AnimCount = Image() ? std::max<int32_t>(1, static_cast<int32_t>(Image()->PatternCount() / 2)) : 1;
  AnimLooped = true;
  AnimSpeed = 0.005;
  // Starts across from its player: a player right of X 300 puts it at X 20, and one with Y over
  // 220 puts it at Y 40, else 400.
  const bool Derecha = _JugadorSigo && _JugadorSigo->WorldX() > 300;
  X = Derecha ? 20 : 580;
  AnimStart = Derecha ? 0 : AnimCount;
  Y = _JugadorSigo && _JugadorSigo->WorldY() > 220 ? 40 : 400;
}

void TBallena::AlMover(int32_t LagCount) {
  const TJugador* J = JugadorSigo.Get();
  // A player who left the game counts as dying: nobody is left to hunt.
  if (!J || J->Deaded() || J->LagMuriendo != 0 || FMundo.Tiempos.FaseAcabada) {
    Dead();
    return;
  }
  Fase(LagCount);
  // Once LagEspera has worn down to 100 it moves even while waiting, so from then on it never
  // stops.
  if (!Esperando || LagEspera <= 100) Acercarse(LagCount, *J);
  AnimStart = X > J->X ? AnimCount : 0;
  Atrapar();
  TVLMSprite::AlMover(LagCount);
}

void TBallena::Fase(int32_t dt) {
  Avanzar(Lag, dt);
  // Waiting ends by switching axis, and moving ends in a wait 0.1 faster. Each change shortens the
  // next phase by 20, down to 100: 1000, 980, 960 ...
  if (Lag <= LagEspera) return;
  if (Esperando) {
    EnVertical = !EnVertical;
    Esperando = false;
  } else {
    Esperando = true;
    Velocidad += 0.1;
  }
  Lag = 0;
  LagEspera = std::max(100, LagEspera - 20);
}

void TBallena::Acercarse(int32_t dt, const TJugador& J) {
  // At speed 1, 16 lag units move 2 pixels.
  const double s = dt * Velocidad / 8;
  if (EnVertical) Y += Y > J.Y ? -s : s;
  else X += X > J.X ? -s : s;
}

void TBallena::Atrapar() {
  for (TJugador* P : FMundo.ListaJugadores) {
    // Catches any local player within 25 pixels who has the stage and isn't already dying, not
    // only the hunted one.
    if (P->TengoLaFase && P->LagMuriendo == 0 && P->Local && std::hypot(X - P->X, Y - P->Y) < 25) {
      P->LagMuriendo = 1;
      Dead();
      return;
    }
  }
}
