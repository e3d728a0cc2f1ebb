/*
 * Moves a necklace at an eighth of a pixel per lag unit per direction unit, wrapping vertically,
 * bouncing off solid map points and turning back off screen at the sides. Each frame it hits at
 * most one enemy: the first one within 30 pixels that Alcance lets count, with an explosion.
 */
#include "actors/collar.h"

#include "actors/elementos.h"
#include "actors/enemigo.h"
#include "actors/explosion.h"
#include "world/mundo.h"
#include "stage/mapa.h"

TCollar::TCollar(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _DireccionX,
                 int32_t _DireccionY)
    : TVLMSprite(Motor, GraficoJuego(Mundo, "Collar")),
      DireccionX(_DireccionX),
      DireccionY(_DireccionY),
      FMundo(Mundo) {
  X = _X;
  Y = _Y;
  SetZ(10);
  AnimSpeed = 0.012;
  AnimLooped = true;
}

void TCollar::AlMover(int32_t LagCount) {
  if (Deaded()) return;
  LagHorizontal += LagCount;
  LagVertical += LagCount;
  Y += LagCount * DireccionY / 8.0;
  if (Y < -Height())
    Y = 480;
  else if (Y > 480)
    Y = -Height();
  // Horizontal motion pauses near the wrap edges, outside Y 10..470.
  if (Y > 10 && Y < 470) X += LagCount * DireccionX / 8.0;
  // A stage without side walls: turn back rather than fly away for good.
  if ((X < -Width() && DireccionX < 0) || (X > 640 && DireccionX > 0)) DireccionX = -DireccionX;
  if (FMundo.Mapa) Rebotar();
  for (TEnemigo* E : FMundo.ListaEnemigos) {
    if (E->HeMuerto || DistanciaPuntos(X, Y, E->X, E->Y) >= 30 || !Alcance.Cuenta(*E)) continue;
    SpriteEngine->Crear<TExplosion>(FMundo, E->X, E->Y, int16_t{2});
    Alcance.Alcanzar(FMundo, *E, 6);
    break;
  }
}

void TCollar::Rebotar() {
  const TMapa& M = *FMundo.Mapa;
  const double xi = static_cast<int32_t>(X), yi = static_cast<int32_t>(Y);
  const double ym = yi + Height() / 2, xm = xi + Width() / 2;
  // Each axis bounces at most once per 200 lag units, so the necklace can clear a wall before
  // turning again; no vertical bounce above Y 30.
  if (LagHorizontal > 200 && (M.Solido(xi, ym) || M.Solido(xi + Width(), ym))) {
    DireccionX = -DireccionX;
    LagHorizontal = 0;
    SonarEfecto(FMundo, "REBOTE");
  }
  if (Y > 30 && LagVertical > 200 && (M.Solido(xm, yi) || M.Solido(xm, yi + Height()))) {
    DireccionY = -DireccionY;
    LagVertical = 0;
    SonarEfecto(FMundo, "REBOTE");
  }
}
