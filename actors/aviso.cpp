/*
 * A notice that plays its animation in a loop and rises steadily until it is wholly above the
 * screen, then goes.
 */
#include "actors/aviso.h"

#include "actors/elementos.h"
#include "world/mundo.h"

TAviso::TAviso(TVLMSpriteEngine* Motor, TMundo& Mundo, const std::string& _Grafico, int16_t /*Posicion*/,
               double _X, double _Y, TSDL_Color _Color)
    : TVLMSprite(Motor, GraficoJuego(Mundo, _Grafico.c_str())), Color(_Color) {
  if (Mundo.Ajustes.CanalAlpha == 1) SetColorMod(Color);
  X = _X;
  Y = _Y;
  SetZ(50);
  AnimSpeed = 0.125;
  AnimLooped = true;
}

void TAviso::AlMover(int32_t LagCount) {
  // A quarter pixel per lag unit, so 16 units lift it 4 pixels.
  Y -= LagCount / 4.0;
  if (Y < -Height()) Dead();
  TVLMSprite::AlMover(LagCount);
}
