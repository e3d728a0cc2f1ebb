// The bubble shot's flight.
#include "actors/disparo_burbuja.h"

#include <cmath>

#include "actors/burbuja.h"
#include "actors/enemigo.h"
#include "engine/orden.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "stage/mapa.h"

TDisparoBurbuja::TDisparoBurbuja(TVLMSpriteEngine* Motor, TMundo& Mundo, TJugador* _Padre, double _Velocidad,
                                 double _Dist)
    : TVLMSprite(Motor, Mundo.GraficosJuego ? Mundo.GraficosJuego->Get("DisparoBurbuja") : nullptr),
      FMundo(Mundo) {
  Padre = _Padre;
  Dist = _Dist;
  // With no Padre the shot flies right from X 0, Y 2, in white.
  const bool ADerechas = !_Padre || _Padre->MirandoADerechas;
  const double X0 = _Padre ? _Padre->X : 0;
  // From X 200 facing left with reach 100, XFin is 100 and the speed is made negative whatever its
  // sign.
  XFin = ADerechas ? X0 + _Dist : X0 - _Dist;
  Velocidad = ADerechas ? std::abs(_Velocidad) : -std::abs(_Velocidad);
  X = X0;
  Y = (_Padre ? _Padre->Y : 0) + 2;
  if (FMundo.MotorSonido) FMundo.MotorSonido->ReproducirSonido("Disparo");
  SetZ(10);
  FColor = _Padre ? _Padre->Color() : FMundo.ColorBlanco;
  SetColorMod(FColor);
  if (FMundo.Ajustes.CanalAlpha == 1) SetBlendMode(VLMbmAdd);
}

void TDisparoBurbuja::AlMover(int32_t LagCount) {
  if (Deaded()) return;
  // Half the speed per lag unit: speed 4 covers 32 pixels in 16 units.
  X += LagCount * Velocidad / 2;
  if (Velocidad >= 0 ? X >= XFin : X <= XFin) {
    // The full reach: the bubble rests exactly where the flight ends.
    X = XFin;
    Terminar();
    return;
  }
  // Frame by progress, 0 at the start to 7 before the end: halfway along with Dist 100 gives (100
  // - 50) * 8 / 100 = 4.
  AnimStart = Dist > 0 ? static_cast<int32_t>((Dist - std::abs(X - XFin)) * 8 / Dist) : 0;
  AnimPos = 0;
  if (AlcanzarEnemigo() || ChocaConPared()) {
    Terminar();
    return;
  }
  TVLMSprite::AlMover(LagCount);
}

bool TDisparoBurbuja::AlcanzarEnemigo() {
  for (size_t i = 0; i < FMundo.ListaEnemigos.size(); ++i) {
    TEnemigo* E = FMundo.ListaEnemigos[i];
    // Skips dead and already trapped enemies. The first within 30 pixels takes Hit from Padre, and
    // the flag keeps a free bubble from being left.
    if (E->HeMuerto || E->Deaded() || E->Emburbujado > 0 || DistanciaPuntos(X, Y, E->X, E->Y) >= 30) continue;
    EnemigoAlcanzado = true;
    E->Hit(Padre.Get(), 1);
    return true;
  }
  return false;
}

bool TDisparoBurbuja::ChocaConPared() const {
  const TMapa* Mapa = FMundo.Mapa;
  if (!Mapa) return false;
  // Probes the leading edge 6 pixels in from its top and bottom.
  const double Frente = std::nearbyint(Velocidad > 0 ? X + Width() : X);
  return Mapa->Solido(Frente, std::nearbyint(Y + 6)) || Mapa->Solido(Frente, std::nearbyint(Y + Height() - 6));
}

void TDisparoBurbuja::Terminar() {
  // Unless an enemy was hit, leaves a normal free bubble with no enemy where the flight stopped.
  if (!EnemigoAlcanzado && SpriteEngine)
    SpriteEngine->Crear<TBurbuja>(FMundo, X, Y, FColor, nullptr, int16_t{0});
  Dead();
}
