// TMonstruo1: the boss's legs, hover, flight, dive and animation.
#include "actors/monstruo1.h"

#include <cmath>

#include "actors/disparo_fantasma.h"
#include "world/flujo_fase.h"
#include "world/mundo.h"
#include "actors/jugador.h"

TMonstruo1::TMonstruo1(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool /*_FinalNivel*/,
                       const std::string& SubTipo)
    : TMonstruo(Motor, Mundo, ID, 4, SubTipo) {
  // The graphic name joins "Boss_04" with the subtype; six flapping frames to start.
  PonerGrafico("Boss_04" + SubTipo);
  AnimCount = 6;
  AnimLooped = InfoBoss.Animado;
  AnimSpeed = InfoBoss.AnimSpeed;
  DireccionY = 0;
  DireccionX = -1;
  LagEntreDisparos = 2000;
}

void TMonstruo1::AlMover(int32_t LagCount) {
  if (!HeMuerto && !Deaded()) {
    // Fires once LagDisparos passes LagEntreDisparos (2000 ms here) and only with a nonzero
    // ProbabiDisparo.
    const bool Dispara = LagEntreDisparos < LagDisparos && ProbabiDisparo > 0;
    // A leg ends at its planned length, or early after 2500 ms near an edge.
    if (LagMovimiento > ProxLagMovimiento || (LagMovimiento > 2500 && CercaDelBorde())) NuevoTramo();
    Volar(LagCount, Velocidad);
    Animar(Dispara);
  }
  TMonstruo::AlMover(LagCount);
}

bool TMonstruo1::CercaDelBorde() const {
  // The edge box is x 100..550 and y 30..350, both minus the sprite's size on the far side.
  return WorldY() < 30 || WorldY() > 350 - Height() || WorldX() < 100 || WorldX() > 550 - Width();
}

void TMonstruo1::NuevoTramo() {
  Cazando = false;
  LagMovimiento = 0;
  // Legs last 4000 ms plus a random draw from Aleatorio(0, 1999).
  ProxLagMovimiento = 4000 + FMundo.Aleatorio(0, 1999);
  JugadorSigo = FMundo.Flujo ? JugadorDePuesto(FMundo.Flujo->JugadorAlAzar()) : nullptr;
  const TJugador* J = JugadorSigo.Get();
  // Edges decide first; otherwise the boss heads towards the followed player when their centres
  // are more than 40 px apart on that axis, else holds still on it.
  if (WorldY() < 30) DireccionY = 1;
  else if (WorldY() > 350 - Height()) DireccionY = -1;
  else if (J && YCentro() > J->YCentro() + 40) DireccionY = -1;
  else if (J && YCentro() < J->YCentro() - 40) DireccionY = 1;
  else DireccionY = 0;
  if (WorldX() < 150) DireccionX = 1;
  else if (WorldX() > 550 - Width()) DireccionX = -1;
  else if (J && XCentro() > J->XCentro() + 40) DireccionX = -1;
  else if (J && XCentro() < J->XCentro() - 40) DireccionX = 1;
  else DireccionX = 0;
  // Dives when more than 200 px to the right of the player and more than 50 px above.
  if (J && X > J->X + 200 && Y < J->Y - 50) Picado(*J);
}

void TMonstruo1::Picado(const TJugador& J) {
  Cazando = true;
  const double DX = J.XCentro() - XCentro(), DY = J.YCentro() - YCentro();
  const double v = Velocidad;
  // The longer axis gets 32*v and the other a share of it: DX -300, DY 150 gives DireccionX -32v,
  // DireccionY 16v.
  if (std::abs(DX) > std::abs(DY)) {
    DireccionX = static_cast<float>(DX > 0 ? 32 * v : -32 * v);
    DireccionY = static_cast<float>(32 * v * DY / std::abs(DX));
  } else {
    DireccionY = static_cast<float>(DY > 0 ? 32 * v : -32 * v);
    DireccionX = static_cast<float>(DY != 0 ? 32 * v * DX / std::abs(DY) : 0);
  }
}

void TMonstruo1::Volar(int32_t dt, double v) {
  if (LagMovimiento <= 2000) {
    const int r1 = FMundo.Aleatorio(0, 6);
    const int r2 = FMundo.Aleatorio(0, 6);
    // During the first 2000 ms of a leg the boss jitters by a random step r-3 on each axis instead
    // of following its direction.
    X += dt * v * (r1 - 3) / 2;
    Y += dt * v * (r2 - 3) / 2;
  } else {
    Y += DireccionY * v * dt;
    X += DireccionX * v * dt;
  }
}

void TMonstruo1::Animar(bool Dispara) {
  if (Dispara) {
    LagDisparos = 0;
    // Firing switches to the roaring frames; past frame 8 the loop goes back to flapping from
    // frame 1.
    AnimCount = 9;
    if (InfoBoss.NormalShoot) Disparar();
  }
  if (static_cast<int32_t>(AnimPos) > 8) {
    AnimPos = 1;
    AnimCount = 6;
  }
  // After the hover, a dive shows frame 9.
  if (Cazando && LagMovimiento > 2000) {
    AnimCount = 10;
    AnimPos = 9;
  }
}

void TMonstruo1::Disparar() {
  if (const TJugador* J = JugadorSigo.Get()) MirandoADerechas = J->XCentro() > XCentro();
  TDisparoFantasma* D = SpriteEngine->Crear<TDisparoFantasma>(FMundo, this);
  D->X = X + InfoBoss.NormalShootX;
  D->Y = Y + InfoBoss.NormalShootY;
}
