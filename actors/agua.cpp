#include "actors/agua.h"

#include <cmath>
#include <vector>

#include "actors/elementos.h"
#include "actors/enemigo.h"
#include "actors/explosion.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "stage/mapa.h"

namespace {

// Frames of the Agua sheet: 0..7 flowing right, 8..15 the same flowing left.
constexpr int32_t kGiroPared = 1, kCorriendo = 2, kEmpiezaACaer = 3, kCayendo = 6, kAterrizando = 7;
constexpr int32_t kIzquierda = 8;
// The stream lives until its head falls below this, or (caught in a closed pocket)
// for at most this many steps, about twenty seconds.
constexpr double kFondo = 680;
constexpr int32_t kMaxPasos = 600;

int32_t Redondo(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

}  // namespace

TAgua::TAgua(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, bool _ADerechas)
    : TVLMSprite(Motor, GraficoJuego(Mundo, "Agua")), ADerechas(!_ADerechas), FMundo(Mundo) {
  // Streams run on an 18-pixel grid.
  X = 18 * ((Redondo(_X) - 14) / 18) + 14;
  Y = 18 * ((Redondo(_Y) - 12) / 18) + 12;
  FMundo.Tiempos.AguaActiva = true;
  SetZ(10);
  AnimSpeed = 0;
}

int32_t TAgua::Frame() const { return AnimStart; }
void TAgua::PonerFrame(int32_t F) {
  AnimStart = F;
  AnimPos = 0;
}

void TAgua::Dead() {
  for (auto& S : VectorS)
    if (TAguaAux* A = S.Get()) A->Dead();
  if (!Deaded()) {
    FMundo.Tiempos.AguaActiva = false;
    // Nobody rides a stream that has gone (riders are spared by enemies).
    for (TJugador* J : FMundo.ListaJugadores) J->SobreAgua = false;
  }
  TVLMSprite::Dead();
}

void TAgua::AlMover(int32_t LagCount) {
  if (Deaded()) return;
  Lag += LagCount;
  if (Lag > 32) {
    Lag -= 33;
    Paso();
    if (Deaded()) return;
  }
  if (Largo > 0) {
    Ahogar();
    Llevar();
  }
}

void TAgua::Paso() {
  if (++FPasos > kMaxPasos || !Correr()) {
    Dead();
    return;
  }
  if (!ADerechas) PonerFrame(Frame() + kIzquierda);
  if (Largo < kSegmentos) {
    auto* S = SpriteEngine->Crear<TAguaAux>(Image());
    S->SetZ(10);
    S->AnimSpeed = 0;
    S->Visible = Largo > 0;
    S->X = std::nearbyint(X);
    S->Y = std::nearbyint(Y);
    VectorS[Largo] = TVLMSpriteRef<TAguaAux>(S);
    ++Largo;
  }
  Arrastrar();
}

// Moves the head one step; false once it has fallen off the bottom.
bool TAgua::Correr() {
  const TMapa* M = FMundo.Mapa;
  auto Cx = [&] { return static_cast<int32_t>(X) + Width() / 2; };
  auto B = [&] { return static_cast<int32_t>(Y) + Height(); };
  if (Cayendo) {
    PonerFrame(kCayendo);
    if (M && CubreUnoSinOtro(*M, Cx(), B() + 9, Cx(), B() - 9)) {
      Cayendo = false;
      AcaboDeCaer = true;
      PonerFrame(kAterrizando);
      return true;
    }
    Y += 18;
    return Y <= kFondo;
  }
  if (AcaboDeCaer) {
    AcaboDeCaer = false;
    PonerFrame(kAterrizando);
  } else {
    PonerFrame(kCorriendo);
    X += ADerechas ? 18 : -18;
  }
  if (M && M->Solido(Cx(), B() + 9)) {
    const double y = static_cast<int32_t>(Y) + Height() / 2;
    const double Fuera = static_cast<int32_t>(ADerechas ? X + Width() + 9 : X - 9);
    const double Dentro = static_cast<int32_t>(ADerechas ? X + Width() - 9 : X + 9);
    if (CubreUnoSinOtro(*M, Fuera, y, Dentro, y)) {
      ADerechas = !ADerechas;
      PonerFrame(kGiroPared);
    }
  } else {
    Cayendo = true;
    PonerFrame(kEmpiezaACaer);
  }
  return true;
}

// Each segment takes the place of the one before it; the first takes the head's.
void TAgua::Arrastrar() {
  for (int i = Largo; i >= 2; --i) {
    TAguaAux* S = Segmento(i);
    const TAguaAux* Antes = Segmento(i - 1);
    if (!S || !Antes) continue;
    S->X = Antes->X;
    S->Y = Antes->Y;
    int32_t F = Antes->AnimStart;
    if (i == Largo && F % 4 == 1) F -= 1;  // the tail end
    S->AnimStart = F;
  }
  if (TAguaAux* Primero = Segmento(1)) {
    Primero->X = std::nearbyint(X);
    Primero->Y = std::nearbyint(Y);
    int32_t F = Frame();
    if (F % 4 == 2) F -= 1;
    Primero->AnimStart = F;
  }
}

void TAgua::Ahogar() {
  std::vector<TVLMSpriteRef<TEnemigo>> Ahogados;
  for (TEnemigo* E : FMundo.ListaEnemigos) {
    if (E->HeMuerto || E->Emburbujado > 0) continue;
    for (int i = 1; i <= Largo; ++i) {
      const TAguaAux* S = Segmento(i);
      if (S && DistanciaPuntos(S->X, S->Y, E->X, E->Y) < E->Width()) {
        Ahogados.emplace_back(E);
        break;
      }
    }
  }
  // Killing ends the stage when none is left, which may pop bubbles: the list is walked first.
  for (auto& R : Ahogados) {
    TEnemigo* E = R.Get();
    if (!E || E->HeMuerto || !Alcance.Cuenta(*E)) continue;
    SpriteEngine->Crear<TExplosion>(FMundo, E->X, E->Y, int16_t{2});
    Alcance.Alcanzar(FMundo, *E, 43);
  }
}

// Each player rides the segment of its own slot number.
void TAgua::Llevar() {
  for (TJugador* J : FMundo.ListaJugadores) {
    J->SobreAgua = false;
    if (J->Saltando || J->IndiceColor < 1 || Largo < J->IndiceColor) continue;
    const TAguaAux* S = Segmento(J->IndiceColor);
    if (!S || DistanciaPuntos(S->X, S->Y, J->X, J->Y) >= 1.2 * J->Width()) continue;
    J->Y = S->Y + S->Height() - J->Height();
    J->X = S->X + S->Width() / 2.0 - J->Width() / 2.0;
    J->SobreAgua = true;
  }
}
