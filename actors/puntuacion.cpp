/*
 * A floating score shown after a pick-up: the constructor shifts it left by its digit count and
 * sets its height from the chosen number font. Each step moves it up, wrapping at the top, until
 * its time runs out, and each draw writes the grouped number in the given colour.
 */
#include "actors/puntuacion.h"

#include <cmath>
#include <cstdlib>

#include "engine/font_engine.h"
#include "world/mundo.h"

TPuntuacion::TPuntuacion(TVLMSpriteEngine* Motor, TMundo& Mundo, bool _EsGrande, int32_t _Puntos, double _X,
                         double _Y, TSDL_Color _Color)
    : TVLMSprite(Motor, nullptr), Color(_Color), EsGrande(_EsGrande), Puntos(_Puntos), FMundo(Mundo) {
  int Cifras = 0;
  // Only digits count: 1500 has 4, so a small one moves 28 px left and a large one 64 px.
  for (char c : std::to_string(Puntos)) Cifras += (c >= '0' && c <= '9');
  X = _X - Cifras * (EsGrande ? 16 : 7);
  Y = _Y;
  const TVLMFontGrafico* F = EsGrande ? Mundo.FuenteNumerosGrandes : Mundo.FuenteNumerosPeques;
  if (F) SetHeight(F->Height());
  SetZ(50);
}

std::string TPuntuacion::Formatear(int32_t Valor) {
  // Widened to 64 bits before llabs so INT32_MIN has a positive value.
  const std::string Cifras = std::to_string(std::llabs(int64_t{Valor}));
  std::string Texto;
  for (size_t i = 0; i < Cifras.size(); ++i) {
    // A dot goes before each digit that starts a group of three from the right: 1234567 becomes
    // "1.234.567".
    if (i > 0 && (Cifras.size() - i) % 3 == 0) Texto += '.';
    Texto += Cifras[i];
  }
  return Valor < 0 ? "-" + Texto : Texto;
}

void TPuntuacion::AlDibujar() {
  const TVLMFontGrafico* F = EsGrande ? FMundo.FuenteNumerosGrandes : FMundo.FuenteNumerosPeques;
  if (F && FMundo.MotorFuentes)
    FMundo.MotorFuentes->EscribirGrafico(F, static_cast<int32_t>(std::nearbyint(X)),
                                         static_cast<int32_t>(std::nearbyint(Y)), Formatear(Puntos), 0, Color);
  TVLMSprite::AlDibujar();
}

void TPuntuacion::AlMover(int32_t LagCount) {
  Lag += LagCount;
  // Large ones rise 0.25 px/ms for their whole life; small ones rise 1/16 px/ms only during the
  // first second.
  if (EsGrande)
    Y -= LagCount / 4.0;
  else if (Lag < 1000)
    Y -= LagCount / 16.0;
  if (Y < -Height()) Y = 480;
  if (Lag > (EsGrande ? 2000 : 3000)) Dead();
  TVLMSprite::AlMover(LagCount);
}
