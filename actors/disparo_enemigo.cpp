// TDisparoEnemigo: the appearing, flying and vanishing phases of an enemy's shot.
#include "actors/disparo_enemigo.h"

#include <algorithm>
#include <cmath>

#include "actors/enemigo.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "stage/mapa.h"

TDisparoEnemigo::TDisparoEnemigo(TVLMSpriteEngine* Motor, TMundo& Mundo, const char* Grafico, int Grupos,
                                 TEnemigo* Desde, double _Velocidad)
    : TVLMSprite(Motor, Mundo.GraficosJuego ? Mundo.GraficosJuego->Get(Grafico) : nullptr), Padre(Desde),
      Velocidad(_Velocidad), FMundo(Mundo) {
  SetZ(20);
  if (Desde) {
    X = Desde->X;
    Y = Desde->Y;
    FUltimaADerechas = Desde->MirandoADerechas;
  }
  // The sign comes from the facing and the magnitude is per unit of LagCount: at Velocidad 0.25, a
  // LagCount of 16 moves the shot 4 px in PasoVolando.
  IncX = FUltimaADerechas ? Velocidad : -Velocidad;
  // Frames per group, at least 1: a sheet of 18 frames in 6 groups gives 3, and a sheet with fewer
  // frames than groups still gives 1.
  AnimCount = Image() ? std::max<int32_t>(1, static_cast<int32_t>(Image()->PatternCount()) / Grupos) : 1;
  AnimLooped = true;
}

void TDisparoEnemigo::Empezar() {
  AnimStart = Grupo(Apareciendo, FUltimaADerechas);
  AnimSpeed = VelocidadAnimacion(Apareciendo);
  Paso = Apareciendo;
  Bucle1 = true;
}

bool TDisparoEnemigo::PadreADerechas() {
  if (const TEnemigo* E = Padre.Get()) FUltimaADerechas = E->MirandoADerechas;
  return FUltimaADerechas;
}

void TDisparoEnemigo::AlMover(int32_t LagCount) {
  switch (Paso) {
    case Apareciendo: PasoApareciendo(); break;
    case Volando: PasoVolando(LagCount); break;
    default: PasoDesapareciendo(); break;
  }
  TVLMSprite::AlMover(LagCount);
}

bool TDisparoEnemigo::UnaVuelta() {
  // With AnimCount 4 the middle is 2: a pass through 2.5 clears Bucle1, and the later wrap to 0.3
  // answers true, so one pass is one full sweep through the group.
  const bool Hecha = !Bucle1 && AnimPos < AnimCount / 2.0;
  if (AnimPos > AnimCount / 2.0) Bucle1 = false;
  return Hecha;
}

void TDisparoEnemigo::CambiarPaso(int16_t Nuevo, bool Derecha) {
  Paso = Nuevo;
  AnimStart = Grupo(Nuevo, Derecha);
  AnimPos = 0;
  AnimLooped = true;
  AnimSpeed = VelocidadAnimacion(Nuevo);
}

void TDisparoEnemigo::PasoApareciendo() {
  // A shot whose enemy is caught never leaves; one whose enemy is gone goes on.
  if (const TEnemigo* E = Padre.Get(); E && E->Emburbujado > 0) Dead();
  if (UnaVuelta()) CambiarPaso(Volando, PadreADerechas());
}

void TDisparoEnemigo::PasoVolando(int32_t dt) {
  X += dt * IncX;
  const double h = AlturaSonda();
  // The wall probe sits on the leading edge, the right edge when flying right and X when flying
  // left, AlturaSonda below Y.
  const double PX = IncX > 0 ? std::trunc(X + Width()) : std::trunc(X), PY = std::trunc(Y + h);
  if (FMundo.Mapa && FMundo.Mapa->Solido(PX, PY)) {
    CambiarPaso(Desapareciendo, PadreADerechas());
    // CambiarPaso leaves Bucle1 alone, and appearing left it false, so it is raised again or the
    // vanishing group would end at once.
    Bucle1 = true;
  }
  for (TJugador* J : FMundo.ListaJugadores) {
    // Only a player not yet dying, whose position lies within 30 px of the shot's, is killed; the
    // shot is removed and stops at the first such player.
    if (J->LagMuriendo == 0 && std::hypot(J->X - X, J->Y - Y) < 30) {
      J->LagMuriendo = 1;
      Dead();
      break;
    }
  }
}

void TDisparoEnemigo::PasoDesapareciendo() {
  if (UnaVuelta()) Dead();
}
