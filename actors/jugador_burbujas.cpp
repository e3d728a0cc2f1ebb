// The player's score, its contact with bubbles, its poses over the movement and its shots.
#include <algorithm>
#include <cmath>

#include "actors/burbuja.h"
#include "actors/disparo_burbuja.h"
#include "engine/orden.h"
#include "world/mundo.h"
#include "actors/jugador.h"

namespace {

constexpr int16_t DisparandoD = 12, DisparandoI = 28, EmpujandoD = 32, EmpujandoI = 48,
                  Atontada = 59;

}  // namespace

// Raises the world's best overall and best stage score to this player's totals, keeping the higher
// of each.
void TJugador::AnotarRecords() {
  FMundo.MejorPuntos = std::max(FMundo.MejorPuntos, Puntos);
  FMundo.MejorPuntosFase = std::max(FMundo.MejorPuntosFase, PuntosFase);
}

void TJugador::ComprobarVidaExtra() {
  // Once the last threshold has given its life, no more lives come from the score.
  if (FSinMasVidas || Puntos < ProximaVida) return;
  Sonar("Vida");
  if (Vidas < INT16_MAX) ++Vidas;
  // Thresholds advance 30000, 100000, 400000, 9999999; reaching the last one still gives its life
  // and only then sets FSinMasVidas, so the score gives four lives in all.
  if (ProximaVida < VidaExtra2)
    ProximaVida = VidaExtra2;
  else if (ProximaVida < VidaExtra3)
    ProximaVida = VidaExtra3;
  else if (ProximaVida < SinMasVidas)
    ProximaVida = SinMasVidas;
  else
    FSinMasVidas = true;
}

void TJugador::TocarBurbujas(int32_t dt) {
  // Index walk: popping never adds or removes list entries, and it ends the walk.
  for (size_t i = 0; i < FMundo.ListaBurbujas.size(); ++i) {
    TBurbuja* B = FMundo.ListaBurbujas[i];
    // Distance is measured between top-left corners; dead bubbles waiting for removal are skipped.
    if (B->Deaded() || DistanciaPuntos(X, Y, B->X, B->Y) >= 40) continue;
    if (TocarBurbuja(B, dt)) return;
  }
}

bool TJugador::TocarBurbuja(TBurbuja* B, int32_t dt) {
  // Bounce: a bubble below the feet, within 30 px sideways, while airborne with jump held.
  // BurbujaEnLosPies lets EmpezarSalto start another jump in mid-air.
  if (B->Y > Y + Height() / 1.5 && FSalto && (Saltando || Cayendo) && std::abs(B->X - X) < 30) {
    BurbujaEnLosPies = true;
    B->Aplastar(1, 128);
    return false;
  }
  // Pop when the bubble is not more than a third of our width ahead of our X in the facing
  // direction; otherwise it is pushed.
  const bool Explota = MirandoADerechas ? B->X <= X + Width() / 3.0 : B->X >= X - Width() / 3.0;
  if (Explota) {
    ExplotarBurbuja(FMundo, B, this, true);
    return true;
  }
  B->Aplastar(2, 128);
  if (!Saltando) B->Y -= dt / 8.0;
  // Each touching frame adds 6; PoseEmpujar turns this count into the push animation.
  BurbujaEmpujando += 6;
  const bool Direccion = FDerecha || FIzquierda;
  if (MirandoADerechas) {
    // The bubble moves at walking speed unless it is against a wall; a player standing still on
    // open ground is instead moved back from it.
    if (ColArPiesSI || X <= XMinima || Direccion || Saltando) {
      if (!B->ParedDerecha) B->X += dt * Velocidad;
    } else {
      X -= dt * Velocidad;
    }
  } else {
    if (ColArPiesSD || X >= XMaxima || Direccion || Saltando) {
      if (!B->ParedIzquierda) B->X -= dt * Velocidad;
    } else {
      X += dt * Velocidad;
    }
  }
  return false;
}

void TJugador::PoseEmpujar() {
  if (BurbujaEmpujando <= 0) return;
  if (Saltando || Disparando || Cayendo) {
    BurbujaEmpujando = 0;
    return;
  }
  // Frames alternate every 12 units once past 19: 20..31 gives 1, 32..43 gives 2, 44..55 gives 1
  // again.
  SubPosicion = BurbujaEmpujando > 19 ? 1 + ((BurbujaEmpujando - 20) / 12) % 2 : 0;
  PonerPose(EmpujandoD, EmpujandoI);
}

void TJugador::PoseAtontado(int32_t dt) {
  if (Atontado <= 0) return;
  Atontado -= dt;
  if (!Saltando && !Disparando && !Cayendo) Posicion = Atontada;
}

void TJugador::Disparar() {
  if (FDisparo) TengoQueDisparar = false;
  // A shot needs the button newly pressed this frame (not held in ControlesAntes), no shot in
  // progress and at least MinLagDisparos since the last one.
  if (Disparando || !FDisparo || LagDisparos < MinLagDisparos || ControlesAntes.Contiene(EstadoBoton(1))) return;
  LagDisparos = 0;
  HeDisparado = Disparando = true;
  SubPosicion = 0;
  PonerPose(DisparandoD, DisparandoI);
  if (!FMundo.Tiempos.SinDisparos && SpriteEngine)
    SpriteEngine->Crear<TDisparoBurbuja>(FMundo, this, VelocidadDisparo, static_cast<double>(LargoDisparo));
  if (PuntosAlDisparar) SumarPuntos(100);
  ++FMundo.Estadisticas.Disparos;
}

void TJugador::Proteccion(int32_t dt) {
  // Negative LagMuriendo counts protection time up to zero; reaching it restores full opacity and
  // normal drawing.
  if (LagMuriendo >= 0) return;
  LagMuriendo += dt;
  if (LagMuriendo >= 0) {
    LagMuriendo = 0;
    SetAlpha(255);
    SetBlendMode(VLMbmDraw);
  }
}
