/*
 * Keeps the threats that TPeligroBot::Holgura measures against. Mirar, run each tick, rebuilds
 * them from the world's free enemies, then adds the view's shots and whales moved on at their
 * measured speed. Only MirarVista refreshes those shots and whales. Olvidar clears all sightings
 * and times, so the next look measures no speed.
 */
#include "bots/bot_peligro.h"

#include <cmath>

#include "actors/enemigo.h"
#include "world/mundo.h"

namespace {

// Faster than this is a wrap or a teleport, not a speed.
constexpr double VelocidadMaxima = 0.8;

}  // namespace

void TPeligroBot::Olvidar() {
  FAmenazas.clear();
  FLejanas.clear();
  FVistos.clear();
  FAntes.clear();
  FLejanasVistas.clear();
  FUltima = FUltimaVista = -1;
}

TPeligroBot::TAmenaza TPeligroBot::Seguir(const void* Quien, double X, double Y, const std::vector<TVisto>& Antes,
                                          int32_t Dt, double Radio) {
  TAmenaza A{X, Y, 0, 0};
  const TVisto* Mejor = nullptr;
  double MejorD = Radio;
  for (const TVisto& V : Antes) {
    if (V.Quien != Quien) continue;
    const double D = std::hypot(V.X - X, V.Y - Y);
    // Enemies match by pointer and take the first hit; view items carry nullptr and take the
    // nearest one within Radio.
    if (Quien || D < MejorD) {
      Mejor = &V;
      MejorD = D;
      if (Quien) break;
    }
  }
  if (Mejor && Dt > 0) {
    const double VX = (X - Mejor->X) / Dt, VY = (Y - Mejor->Y) / Dt;
    // A move of 0.8 px/ms or more, as across a wrap, gives no speed.
    if (std::abs(VX) < VelocidadMaxima && std::abs(VY) < VelocidadMaxima) {
      A.VX = VX;
      A.VY = VY;
    }
  }
  return A;
}

void TPeligroBot::MirarVista(const TVistaBot& Vista, int32_t Ahora) {
  const int32_t Dt = FUltimaVista >= 0 ? Ahora - FUltimaVista : 0;
  FUltimaVista = Ahora;
  std::vector<TVisto> Antes;
  Antes.swap(FLejanasVistas);
  FLejanas.clear();
  // Matched by place (each kind with its own): the view holds no identities.
  for (const auto* Lista : {&Vista.Disparos, &Vista.Ballenas})
    for (const auto& C : *Lista) {
      FLejanas.push_back(Seguir(nullptr, C.X, C.Y, Antes, Dt, 60));
      FLejanasVistas.push_back({nullptr, C.X, C.Y});
    }
}

void TPeligroBot::Mirar(const TMundo& Mundo, int32_t Ahora) {
  const int32_t Dt = FUltima >= 0 ? Ahora - FUltima : 0;
  FUltima = Ahora;
  FAntes.swap(FVistos);
  FVistos.clear();
  FAmenazas.clear();
  for (const TEnemigo* E : Mundo.ListaEnemigos) {
    if (E->Deaded() || E->HeMuerto || E->Emburbujado > 0) continue;
    FAmenazas.push_back(Seguir(E, E->X, E->Y, FAntes, Dt, 0));
    FVistos.push_back({E, E->X, E->Y});
  }
  // Moves far threats on by the time since the view; e.g. a shot at 0.2 px/ms seen 45 ms ago is
  // placed 9 px further on.
  const int32_t Desde = FUltimaVista >= 0 ? Ahora - FUltimaVista : 0;
  for (TAmenaza A : FLejanas) {
    A.X += A.VX * Desde;
    A.Y += A.VY * Desde;
    FAmenazas.push_back(A);
  }
}
