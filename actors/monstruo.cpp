// TMonstruo: the boss's locked core, its hits and its spinning fall.
#include "actors/monstruo.h"

#include "world/flujo_fase.h"
#include "world/mundo.h"

TMonstruo::TMonstruo(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, int32_t Tipo, const std::string& SubTipo)
    : TEnemigo(Motor, Mundo, ID, "M", Tipo, SubTipo) {
  ProxLagMovimiento = 3000;
  const char Sub = SubTipo.empty() ? 0 : SubTipo[0];
  if (const TInfoBoss* I = Mundo.InfoBosses.Get(Tipo, Sub)) InfoBoss = *I;
  LagEntreDisparos = 3000;
}

int16_t TMonstruo::Hit(TJugador* Jugador, int32_t Potencia) {
  if (HeMuerto || CoreBloqueado) return static_cast<int16_t>(Potencia);
  TEnemigo::Hit(Jugador, Potencia);
  if (Destello <= 0) FColorNormal = ColorMod();
  Destello = LagDestello;
  SetColorMod(TSDL_Color{255, 70, 70, FColorNormal.unused});
  if (HeMuerto) {
    Sonar("Bomba");
    // Nothing else ends a stage whose last enemy is the boss: its death counts as a kill.
    if (FMundo.Flujo) FMundo.Flujo->ComprobarFinFase();
  } else {
    Sonar("REBOTE");
  }
  return static_cast<int16_t>(Potencia);
}

void TMonstruo::AlMover(int32_t LagCount) {
  if (Deaded()) return;  // waiting for its removal (see TEnemigo::AlMover)
  Destellar(LagCount);
  if (HeMuerto) {
    SetAngle(Angle() + LagCount / 8);
    Y += LagCount * Angle() / 512;
    TVLMSprite::AlMover(LagCount);
    return;
  }
  if (Lag > LagCoreBloqueado) CoreBloqueado = false;
  TEnemigo::AlMover(LagCount);
}

void TMonstruo::Destellar(int32_t dt) {
  if (Destello <= 0) return;
  Destello -= dt;
  if (Destello <= 0) SetColorMod(FColorNormal);
}
