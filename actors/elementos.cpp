/*
 * Helpers that special bubbles and gifts share: spawning fire, lightning and water sprites,
 * stunning players, killing enemies into fruit, recording which bosses an element has already hit,
 * probing for floors and playing sounds. The spawn and sound helpers do nothing without their
 * engine.
 */
#include "actors/elementos.h"

#include "actors/agua.h"
#include "actors/enemigo.h"
#include "world/flujo_fase.h"
#include "actors/fuego.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "actors/monstruo.h"
#include "stage/mapa.h"
#include "stage/objeto_mapa.h"
#include "actors/rayo.h"

void LanzarFuego(TMundo& Mundo, double X, double Y) {
  if (Mundo.MotorSprites) Mundo.MotorSprites->Crear<TFuego>(Mundo, X, Y, 1);
}

void LanzarRayo(TMundo& Mundo, double X, double Y, const TJugador* Jugador) {
  if (!Mundo.MotorSprites) return;
  // With no popping player the bolt runs right (Direccion 1).
  const int32_t Direccion = Jugador && Jugador->MirandoADerechas ? -1 : 1;
  Mundo.MotorSprites->Crear<TRayo>(Mundo, X, Y, Direccion);
}

void LanzarAgua(TMundo& Mundo, double X, double Y, const TJugador* Jugador) {
  if (!Mundo.MotorSprites || !Jugador || Mundo.Tiempos.AguaActiva) return;
  Mundo.MotorSprites->Crear<TAgua>(Mundo, X, Y, Jugador->MirandoADerechas);
}

bool AturdirJugador(TMundo& Mundo, double X, double Y) {
  for (TJugador* J : Mundo.ListaJugadores) {
    // The loop returns at the first match, so a call stuns one player at most.
    if (J->Atontado > 0 || DistanciaPuntos(X, Y, J->X, J->Y) >= 30) continue;
    J->Atontado = 500;
    SonarEfecto(Mundo, "Rayo");
    return true;
  }
  return false;
}

void MatarEnemigoConFruta(TMundo& Mundo, TEnemigo& Enemigo, int16_t Tipo) {
  Enemigo.TipoFruta = Tipo;
  Enemigo.Matar();
  if (Mundo.Flujo) Mundo.Flujo->ComprobarFinFase();
}

bool TAlcanceElemento::Cuenta(const TEnemigo& E) const {
  const auto* Jefe = dynamic_cast<const TMonstruo*>(&E);
  if (!Jefe) return true;
  // A dead boss, or one whose core is locked, ignores the element.
  if (Jefe->HeMuerto || Jefe->CoreBloqueado) return false;
  for (const auto& R : *FJefes)
    if (R.Get() == Jefe) return false;
  return true;
}

void TAlcanceElemento::Alcanzar(TMundo& Mundo, TEnemigo& E, int16_t Tipo) {
  auto* Jefe = dynamic_cast<TMonstruo*>(&E);
  if (!Jefe) {
    MatarEnemigoConFruta(Mundo, E, Tipo);
    return;
  }
  // The boss is recorded before the hit, so the next Cuenta from any copy answers false and the
  // boss takes one hit per element.
  FJefes->emplace_back(Jefe);
  // The boss's own hit rule: the red flash, and its death (with the stage check) at the last hit.
  Jefe->Hit(nullptr, 1);
}

bool CubreUnoSinOtro(const TMapa& Mapa, double X1, double Y1, double X2, double Y2) {
  if (!Mapa.Solido(X1, Y1)) return false;
  if (!Mapa.Solido(X2, Y2)) return true;
  // Both points solid: only where one object ends and another begins (inside a thick
  // platform an item keeps falling).
  for (const TObjetoMapa* O : Mapa.ListaColision)
    if (!O->Deaded() && O->ContienePunto(X1, Y1) && !O->ContienePunto(X2, Y2)) return true;
  return false;
}

void SonarEfecto(TMundo& Mundo, const char* Sonido) {
  if (Mundo.MotorSonido) Mundo.MotorSonido->ReproducirSonido(Sonido);
}

TVLMGrafico* GraficoJuego(const TMundo& Mundo, const char* Nombre) {
  return Mundo.GraficosJuego ? Mundo.GraficosJuego->Get(Nombre) : nullptr;
}
