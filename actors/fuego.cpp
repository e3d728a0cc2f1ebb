/*
 * Runs fire as a three-stage sprite whose stage picks a row of its sheet. A falling drop that
 * meets a floor turns burning and creates a random number of burning flames on each side. Burning
 * flames turn to going out after 5000 ms, and going-out flames die once their row has looped. In
 * both later stages each flame hits at most one enemy in reach through Alcance and stuns players
 * near it.
 */
#include "actors/fuego.h"

#include <algorithm>
#include <cmath>

#include "actors/elementos.h"
#include "actors/enemigo.h"
#include "world/mundo.h"
#include "stage/mapa.h"

TFuego::TFuego(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _Paso)
    : TVLMSprite(Motor, GraficoJuego(Mundo, "Fuego")), FMundo(Mundo) {
  X = _X;
  Y = _Y;
  SetZ(10);
  PonerFila(_Paso);
}

// The sheet holds three equal rows: falling, burning, going out.
void TFuego::PonerFila(int32_t _Paso) {
  Paso = _Paso;
  // A row is a third of the frames, at least 1: 24 frames give rows of 8, and stage 3 then starts
  // at frame 16.
  const int32_t Fila = Image() ? std::max<int32_t>(1, static_cast<int32_t>(Image()->PatternCount()) / 3) : 1;
  AnimStart = (Paso - 1) * Fila;
  AnimCount = Fila;
  AnimPos = 0;
  AnimSpeed = 0.008;
  AnimLooped = true;
}

void TFuego::AlMover(int32_t LagCount) {
  if (Deaded()) return;
  if (Paso == 1) {
    CaerGota(LagCount);
  } else if (Paso == 2) {
    Lag += LagCount;
    if (Lag > 5000) PonerFila(3);
  } else {
    // The going-out row plays once: past its middle, then back below it when it loops.
    const bool Segunda = static_cast<int32_t>(AnimPos) * 2 >= AnimCount;
    if (Segunda) PuedoMorir = true;
    if (PuedoMorir && !Segunda) {
      Dead();
      return;
    }
  }
  if (Paso >= 2) Quemar();
}

void TFuego::CaerGota(int32_t dt) {
  const double cx = static_cast<int32_t>(X) + Width() / 2;
  const double b = static_cast<int32_t>(Y) + Height();
  // It falls 1/8 pixel per ms while no floor lies under its centre or while Y is above 20; past
  // the bottom it reappears above the top.
  if (!(FMundo.Mapa && Y >= 20 && HaySueloEn(*FMundo.Mapa, cx, b, b - 8))) {
    Y += dt / 8.0;
    if (Y > 480) Y = -Height();
    return;
  }
  Y -= 1;
  Lag = 0;
  PonerFila(2);
  Extender();
}

void TFuego::Extender() {
  const double py = std::nearbyint(Y + Height() / 2.0);
  for (int Lado : {1, -1}) {
    const int n = FMundo.Aleatorio(1, 4);
    for (int d = 1; d <= n; ++d) {
      const double px = std::nearbyint(X + Lado * d * Width());
      // Walls stop the flames; gaps do not.
      if (FMundo.Mapa->Solido(px, py)) break;
      // New flames start burning, so they never spread again; each is given the drop's Alcance.
      if (TFuego* F = SpriteEngine->Crear<TFuego>(FMundo, px, Y, 2)) F->Alcance = Alcance;
    }
  }
}

void TFuego::Quemar() {
  for (TEnemigo* E : FMundo.ListaEnemigos) {
    // Skips dead or bubbled enemies and any at a sprite width or more from the flame; the break
    // limits it to one hit per tick.
    if (E->HeMuerto || E->Emburbujado > 0 || DistanciaPuntos(X, Y, E->X, E->Y) >= Width()) continue;
    if (!Alcance.Cuenta(*E)) continue;
    Alcance.Alcanzar(FMundo, *E, 45);
    break;
  }
  AturdirJugador(FMundo, X, Y);
}
