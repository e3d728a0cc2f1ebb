// A bubble's life: creation, life phases, walls, currents, velocity, pushing and edges.
#include "actors/burbuja.h"

#include <algorithm>
#include <cmath>

#include "actors/enemigo.h"
#include "actors/explosion.h"
#include "world/mundo.h"
#include "stage/mapa.h"

namespace {

// Chooses the sheet by kind. The six letters share one sheet and differ by starting frame, and any
// other kind gets the plain bubble sheet.
TVLMGrafico* GraficoDeTipo(const TMundo& Mundo, int16_t Tipo) {
  if (!Mundo.GraficosJuego) return nullptr;
  const char* Nombre = "Burbuja";
  if (Tipo == 1) Nombre = "BurbujaFuego";
  if (Tipo == 2) Nombre = "BurbujaRayo";
  if (Tipo == 3) Nombre = "BurbujaAgua";
  if (Tipo >= 4 && Tipo <= 9) Nombre = "Extend";
  if (Tipo == 10) Nombre = "Regalos";
  return Mundo.GraficosJuego->Get(Nombre);
}

// Rounds to the nearest whole number, halves to even.
double Redondear(double V) { return std::nearbyint(V); }

}  // namespace

TBurbuja::TBurbuja(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, TSDL_Color _Color,
                   TEnemigo* _Enemigo, int16_t _Tipo)
    : TVLMSprite(Motor, GraficoDeTipo(Mundo, _Tipo)), Tipo(_Tipo), FMundo(Mundo) {
  // Kinds 1..3 loop their animation; a letter shows frame Tipo - 4 (kind 6 shows frame 2); the
  // gift starts at frame 46.
  if (Tipo >= 1 && Tipo <= 3) {
    AnimSpeed = 0.008;
    AnimLooped = true;
  } else if (Tipo >= 4 && Tipo <= 9) {
    AnimStart = Tipo - 4;
  } else if (Tipo == 10) {
    AnimStart = 46;
  }
  X = _X;
  Y = _Y;
  Color = _Color;
  if (FMundo.Ajustes.CanalAlpha == 1) SetBlendMode(VLMbmAdd);
  SetZ(10);
  Enemigo = _Enemigo;
  IndiceEnemigo = _Enemigo ? static_cast<int16_t>(_Enemigo->IDEnemigo) : -1;
  const TMapa* Mapa = FMundo.Mapa;
  const int64_t VidaBurbujas = Mapa ? Mapa->VidaBurbujas : 20;
  // A stage may ask for any life: keep it within what a bubble can count.
  auto Segundos = [](int64_t S) { return static_cast<int32_t>(std::clamp<int64_t>(S * 1000, 0, VidaEterna)); };
  if (!_Enemigo || Tipo != 0) {
    Visible = true;
    // A free normal bubble lives the stage life plus a random few seconds, e.g. 20 + 3 gives 23000
    // ms. Only one above 5 s takes its tint.
    Vida = Tipo == 0 ? Segundos(FMundo.Aleatorio(0, 9) + VidaBurbujas) : VidaEterna;
    if (Tipo == 0 && Vida > 5000) SetColorMod(Color);
  } else {
    // The trapped enemy draws itself inside the bubble.
    Visible = false;
    Vida = Segundos(VidaBurbujas);
  }
  // Listed here and unlisted in the destructor, so the list keeps dead bubbles until the engine
  // frees them; the cap is checked after joining.
  FMundo.ListaBurbujas.push_back(this);
  AplicarLimite();
}

TBurbuja::~TBurbuja() {
  auto& L = FMundo.ListaBurbujas;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
}

void TBurbuja::AplicarLimite() {
  // Bubbles already bursting this frame stay listed until the engine frees them: only
  // the live ones count, and the one that bursts is among the live ones.
  const auto& L = FMundo.ListaBurbujas;
  size_t Vivas = 0;
  for (const TBurbuja* B : L) Vivas += !B->Deaded();
  if (Vivas <= MaxBurbujas) return;
  const int Elegida = 1 + FMundo.Aleatorio(0, 2);  // second, third or fourth newest
  // A bubble holding an enemy keeps it: the next older empty one bursts instead, and only
  // when every one holds an enemy does the chosen one let its enemy go. The cap always holds.
  int Puesto = 0;
  TBurbuja* Llena = nullptr;
  for (auto It = L.rbegin(); It != L.rend(); ++It) {
    // Puesto counts only live bubbles from the newest, which is the one just made: with Elegida 2
    // the two newest are passed over and the search starts at the third.
    if ((*It)->Deaded() || Puesto++ < Elegida) continue;
    if (!(*It)->EnemigoVivo()) {
      (*It)->Reventar();
      return;
    }
    if (!Llena) Llena = *It;
  }
  if (Llena) Llena->Reventar();
}

TEnemigo* TBurbuja::EnemigoVivo() const {
  TEnemigo* E = Enemigo.Get();
  return E && !E->HeMuerto && !E->Deaded() ? E : nullptr;
}

void TBurbuja::Aplastar(int16_t Pose, int32_t Ms) {
  Posicion = Pose;
  LagPos = Ms;
}

void TBurbuja::Reventar() {
  if (Deaded()) return;
  if (SpriteEngine) SpriteEngine->Crear<TExplosion>(FMundo, X, Y, int16_t{1});
  if (TEnemigo* E = EnemigoVivo()) {
    E->Enfadado = true;
    E->Emburbujado = 0;
    E->Saltando = false;
    E->Burbuja.Reset();
  }
  Enemigo.Reset();
  Dead();
}

void TBurbuja::AlMover(int32_t LagCount) {
  const int32_t dt = LagCount;
  // Only normal bubbles age, squash, change phase and time out; other kinds just float.
  if (Tipo == 0) PasoNormal(dt);
  if (Deaded()) return;
  Paredes();
  Corriente();
  Acelerar(dt);
  X += dt * VelocidadX / 16;
  Y += dt * VelocidadY / 16;
  // Past the top or bottom the bubble leaves or wraps, and it pushes no others that frame.
  if (Y < -Height() || Y > 480)
    FueraDePantalla();
  else
    EmpujarOtras(dt);
  if (Deaded()) return;
  LimitarBordes(dt);
  TVLMSprite::AlMover(LagCount);
}

void TBurbuja::PasoNormal(int32_t dt) {
  // A trapped bubble whose enemy has gone goes with it.
  if (IndiceEnemigo >= 0 && !Enemigo.Get()) {
    Dead();
    return;
  }
  Vida -= dt;
  // Unsquashed, the idle frame cycles 0..7, one step per 128 lag units; while LagPos lasts it
  // shows pose + 7, so 8 or 9.
  if (LagPos < 1) {
    Posicion = 0;
    SubPosicion += dt / 128.0;
    while (SubPosicion >= 8) SubPosicion -= 8;
  } else {
    LagPos -= dt;
    SubPosicion = 0;
  }
  const int32_t c = Posicion != 0 ? Posicion + 7 : static_cast<int32_t>(SubPosicion);
  int32_t Frame = c;
  // Above 5 s it keeps its tint and frame. Below, it turns white and its frame moves on ten per
  // phase past 1: idle frame 4 at 1500 ms (phase 3) shows 24.
  if (Vida > 5000) {
    FFase = 1;
  } else if (Vida > 0) {
    SetColorMod(FMundo.ColorBlanco);
    if (Vida > 2000) {
      FFase = 2;
    } else if (Vida > 1000) {
      FFase = 3;
    } else {
      FFase = static_cast<int16_t>(2 + FMundo.Aleatorio(0, 1));  // blinking
    }
    Frame = c + (FFase - 1) * 10;
  } else {
    Reventar();
    return;
  }
  AnimStart = Frame;
  AnimPos = 0;
  // Copies the phase to the enemy; while that is above zero, the water stream and bubble shots
  // skip it.
  if (TEnemigo* E = EnemigoVivo()) E->Emburbujado = FFase;
}

void TBurbuja::Paredes() {
  ParedDerecha = ParedIzquierda = false;
  const TMapa* Mapa = FMundo.Mapa;
  if (!Mapa || Mapa->ListaColision.Count() == 0) return;
  const double YMedio = Redondear(Y + Height() / 2.0);
  // Past X 534 or short of 70 is always a wall; otherwise a probe 6 pixels inside that side, at
  // mid height.
  ParedDerecha = X > 534 || Mapa->Solido(Redondear(X + Width() - 6), YMedio);
  ParedIzquierda = X < 70 || Mapa->Solido(Redondear(X + 6), YMedio);
}

void TBurbuja::Corriente() {
  const TMapa* Mapa = FMundo.Mapa;
  if (!Mapa) return;
  // A 17 by 13 grid of 36-pixel cells from X 30, rounded to the nearest cell and clamped: X 102
  // gives column 2, and Y 450 is 12.5, which rounds to even, 12.
  const int Columna = static_cast<int>(std::clamp(Redondear((X - 30) / 36), 0.0, 16.0));
  const int Fila = static_cast<int>(std::clamp(Redondear(Y / 36), 0.0, 12.0));
  const double VB = Mapa->VelocidadBurbujas;
  char16_t Celda = Mapa->Corrientes[Columna][Fila];
  // A sideways current into a wall turns the bubble up; an unknown character keeps the last
  // direction and base speeds.
  if ((Celda == u'<' && ParedIzquierda) || (Celda == u'>' && ParedDerecha)) Celda = u'^';
  switch (Celda) {
    case u'<':
      Direccion = 4, VelocidadBaseY = 0, VelocidadBaseX = -VB;
      break;
    case u'>':
      Direccion = 2, VelocidadBaseY = 0, VelocidadBaseX = VB;
      break;
    case u'^':
      Direccion = 1, VelocidadBaseY = -VB, VelocidadBaseX = 0;
      break;
    case u'v':
      Direccion = 3, VelocidadBaseY = VB, VelocidadBaseX = 0;
      break;
    default:
      break;
  }
}

void TBurbuja::Acelerar(int32_t dt) {
  const double a = dt / 64.0;
  // Eases toward the base speed by dt/64 (0.25 at dt 16). Sideways easing stops while a wall
  // blocks that side, and vertical speed always steps, down when equal.
  if (VelocidadBaseX > VelocidadX && !ParedDerecha) VelocidadX += a;
  if (VelocidadX > VelocidadBaseX && !ParedIzquierda) VelocidadX -= a;
  if (VelocidadBaseY > VelocidadY)
    VelocidadY += a;
  else
    VelocidadY -= a;
}

void TBurbuja::FueraDePantalla() {
  if (!EnemigoVivo()) {
    Dead();
    return;
  }
  // A bubble with a live enemy wraps: above the top it reappears at 480, below the bottom just
  // above the top.
  Y = Y < -Height() ? 480 : -Height();
}

void TBurbuja::EmpujarOtras(int32_t dt) {
  for (TBurbuja* P : FMundo.ListaBurbujas)
    if (P != this && !P->Deaded()) Empujar(*P, dt);
}

void TBurbuja::Empujar(const TBurbuja& P, int32_t dt) {
  // The probes lie inside this bubble: one that is not near P cannot touch it.
  if (std::abs(X - P.X) >= Width() + P.Width() || std::abs(Y - P.Y) >= Height() + P.Height()) return;
  const double W = Width(), H = Height();
  const double dX = std::abs(X - P.X), dY = std::abs(Y - P.Y);
  auto Toca = [&](double PX, double PY) { return P.Collision(Redondear(PX), Redondear(PY)); };
  auto Arriba = [&] { return Toca(X + W / 2, Y + 6); };
  auto Derecha = [&] { return Toca(X + W - 6, Y + H / 2); };
  auto Abajo = [&] { return Toca(X + W / 2, Y + H - 6); };
  auto Izquierda = [&] { return Toca(X + 6, Y + H / 2); };
  auto Tope = [&] { return 3.0 + FMundo.Aleatorio(0, 3); };
  // Pushes grow as the gap closes, up to a random cap: at dt 16 and dY 0, a push along the current
  // changes speed by 0.5, a sideways one by 0.25.
  auto SubirPor = [&](double k) { VelocidadY = std::max(VelocidadY - dt / (dY + k), -Tope()); };
  auto BajarPor = [&](double k) { VelocidadY = std::min(VelocidadY + dt / (dY + k), Tope()); };
  auto IzquierdaPor = [&](double k) { VelocidadX = std::max(VelocidadX - dt / (dX + k), -Tope()); };
  auto DerechaPor = [&](double k) { VelocidadX = std::min(VelocidadX + dt / (dX + k), Tope()); };
  // Only a bubble behind along the current pushes it forward; bubbles at either side push it
  // across, away from them.
  switch (Direccion) {
    case 1:
      if (Abajo()) SubirPor(32);
      if (Derecha()) IzquierdaPor(64);
      if (Izquierda()) DerechaPor(64);
      break;
    case 3:
      if (Arriba()) BajarPor(32);
      if (Derecha()) IzquierdaPor(64);
      if (Izquierda()) DerechaPor(64);
      break;
    case 2:
      if (Izquierda()) DerechaPor(32);
      if (Arriba()) BajarPor(64);
      if (Abajo()) SubirPor(64);
      break;
    case 4:
      if (Derecha()) IzquierdaPor(32);
      if (Arriba()) BajarPor(64);
      if (Abajo()) SubirPor(64);
      break;
    default:
      break;
  }
}

void TBurbuja::LimitarBordes(int32_t dt) {
  // Past 60 or 580 it drifts back in by dt/8, two pixels at dt 16.
  if (X < 60) X += dt / 8.0;
  if (X > 580) X -= dt / 8.0;
}
