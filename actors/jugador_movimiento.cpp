// The player's movement: wrap, input, walking, jumping, falling, the scenery probes and landing.
#include <algorithm>
#include <cmath>

#include "world/mundo.h"
#include "actors/jugador.h"
#include "stage/mapa.h"

namespace {

// Poses: first frame facing right, facing left.
constexpr int16_t AndandoD = 0, AndandoI = 16, QuietoD = 4, QuietoI = 20, SaltandoD = 8, SaltandoI = 24,
                  DisparandoD = 12, DisparandoI = 28;

// How fast a jump rises or falls: faster far from its top, never more than 1.5 times.
double FactorSalto(double Y, double YAltura) { return std::clamp((Y - YAltura) / 16, 1.0, 1.5); }

}  // namespace

void TJugador::Envolver() {
  if (Y < -Height()) {
    // Leaving by the top puts the player at the bottom, and YAlturaSalto moves by the same
    // distance so the jump keeps its top relative to the player: Y -50 moves both by 530.
    YAlturaSalto += 480 - Y;
    Y = 480;
  } else if (Y > 480) {
    // Falling past the bottom re-enters just above the top.
    Y = -Height();
    ++FMundo.Estadisticas.CaidasPorAbajo;
  }
}

void TJugador::LeerControles() {
  if (Controles) {
    // The states are saved before Update so ControlesAntes holds the previous frame, giving the
    // newly-pressed tests in Disparar and EmpezarSalto.
    ControlesAntes = Controles->Estados();
    Controles->Update();
  }
  // Without controls every input reads as released.
  const TEstadosEntrada Ahora = Controles ? Controles->Estados() : TEstadosEntrada{};
  const bool D = Ahora.Contiene(EstDerecha), I = Ahora.Contiene(EstIzquierda);
  FDerecha = InvertirDireccion ? I : D;
  FIzquierda = InvertirDireccion ? D : I;
  FDisparo = Ahora.Contiene(EstadoBoton(1));
  FSalto = Ahora.Contiene(EstadoBoton(2));
}

void TJugador::AndarEnSuelo(int32_t dt) {
  // Idle is judged on the raw states, so any held input, not just left or right, keeps the walking
  // pose.
  const bool Nada = !Controles || Controles->Estados().Vacio();
  if (!Disparando && Nada) PonerPose(QuietoD, QuietoI);
  const bool PuedeMoverse = Atontado < 200;
  // With both directions held both branches run: the step right is undone by the step left and the
  // player ends facing left.
  if (FDerecha) {
    MirandoADerechas = true;
    if (!Disparando) Posicion = AndandoD;
    if (!ColArPiesSD && X < XMaxima && PuedeMoverse) {
      X += dt * Velocidad;
      if (PuntosAlAndar) SumarPuntos(10);
      FMundo.Estadisticas.Distancia += dt * Velocidad / 450;
    }
  }
  if (FIzquierda) {
    MirandoADerechas = false;
    if (!Disparando) Posicion = AndandoI;
    if (!ColArPiesSI && X > XMinima && PuedeMoverse) {
      X -= dt * Velocidad;
      if (PuntosAlAndar) SumarPuntos(10);
      FMundo.Estadisticas.Distancia += dt * Velocidad / 450;
    }
  }
}

void TJugador::EmpezarSalto() {
  if (!FSalto) return;
  // A ground jump needs jump newly pressed; standing on a bubble (BurbujaEnLosPies) lets a held
  // button jump again in mid-air.
  const bool SaltoNuevo = !Cayendo && !Saltando && !ControlesAntes.Contiene(EstadoBoton(2));
  if (!SaltoNuevo && !BurbujaEnLosPies) return;
  ++FMundo.Estadisticas.Saltos;
  if (PuntosAlSaltar) SumarPuntos(500);
  Sonar("Salto");
  Saltando = true;
  Cayendo = BajandoSalto = false;
  // The top is 98 px above the start; the base is where the descent switches to constant speed.
  YAlturaSalto = Y - 98;
  YBaseSalto = Y;
  ContadorPosicion = 0;
  DireccionSalto = 0;
  if (FDerecha) {
    MirandoADerechas = true;
    // Sideways drift is Velocidad/1.6, 0.1 px/ms at the default 0.16; with both held, left wins,
    // and a solid head probe on that side gives no drift.
    if (!ColCabezaSD) DireccionSalto = Velocidad / 1.6;
  }
  if (FIzquierda) {
    MirandoADerechas = false;
    if (!ColCabezaSI) DireccionSalto = -Velocidad / 1.6;
  }
  SubPosicion = 0;
  PonerPose(SaltandoD, SaltandoI);
}

void TJugador::Saltar(int32_t dt) {
  if (Y <= YAlturaSalto) BajandoSalto = true;
  const bool PuedeMoverse = Atontado < 200;
  if (DireccionSalto > 0) {
    // Sideways movement is blocked only when all four probes on that side are solid.
    const bool Tapado = ColCabezaSD && ColCabezaC && ColPanzaSD && ColArPiesSD;
    if (!Tapado && X < XMaxima && PuedeMoverse) X += DireccionSalto * dt;
    // The drift shrinks towards zero by dt/32768 per step.
    DireccionSalto -= dt / 32768.0;
  }
  if (DireccionSalto < 0) {
    const bool Tapado = ColCabezaSI && ColCabezaC && ColPanzaSI && ColArPiesSI;
    if (!Tapado && X > XMinima && PuedeMoverse) X += DireccionSalto * dt;
    DireccionSalto += dt / 32768.0;
  }
  Dirigir(dt);
  if (!Disparando) PonerPose(SaltandoD, SaltandoI);
  if (!PuedeMoverse) return;
  if (!BajandoSalto) {
    // FactorSalto is (Y - top)/16 limited to 1..1.5: 1.5 while more than 24 px below the top, 1
    // within the last 16 px.
    Y -= dt * Velocidad * FactorSalto(Y, YAlturaSalto);
    if (!Disparando) SubPosicion = ContadorPosicion > 16 / Velocidad ? 1 : 0;
  } else {
    // Below the start point the fall is at plain Velocidad and the drift stops.
    if (Y > YBaseSalto) {
      Y += dt * Velocidad;
      DireccionSalto = 0;
    } else {
      Y += dt * Velocidad * FactorSalto(Y, YAlturaSalto);
    }
    // Descending frames are the rising ones plus 2.
    if (!Disparando && SubPosicion < 2) SubPosicion += 2;
  }
}

void TJugador::Caer(int32_t dt) {
  // A stunned player (Atontado 200 or more) does not sink but still turns.
  if (Atontado < 200) Y += dt * Velocidad;
  Dirigir(dt);
  if (!Disparando) {
    if (SubPosicion < 2) SubPosicion += 2;
    PonerPose(SaltandoD, SaltandoI);
  }
}

void TJugador::Dirigir(int32_t dt) {
  const bool PuedeMoverse = Atontado < 200;
  if (FDerecha) {
    MirandoADerechas = true;
    // In the air steering is a quarter of the walking speed.
    if (!ColArPiesSD && X < XMaxima && PuedeMoverse) X += Velocidad / 4 * dt;
  }
  if (FIzquierda) {
    MirandoADerechas = false;
    if (!ColArPiesSI && X > XMinima && PuedeMoverse) X -= Velocidad / 4 * dt;
  }
}

void TJugador::PoseDisparo() {
  const int32_t t = LagDisparos;
  if (t >= 100) {
    Disparando = false;
    PonerPose(QuietoD, QuietoI);
    return;
  }
  // Shooting frames 0..3 follow LagDisparos in 25 ms steps; at 100 the shot pose ends.
  SubPosicion = t / 25;
  PonerPose(DisparandoD, DisparandoI);
}

void TJugador::Sondear() {
  struct TSonda {
    bool TJugador::*Campo;
    int DX, DY;
  };
  // Offsets from the truncated top-left: SI/SD columns at x 1 and 39, other feet probes at 8, 20,
  // 32; feet rows 35 and 41, head row 11, belly row 24.
  static constexpr TSonda Sondas[13] = {
      {&TJugador::ColArPiesSI, 1, 38},  {&TJugador::ColArPiesI, 8, 35},   {&TJugador::ColBaPiesI, 8, 41},
      {&TJugador::ColArPiesC, 20, 35},  {&TJugador::ColBaPiesC, 20, 41},  {&TJugador::ColArPiesSD, 39, 38},
      {&TJugador::ColArPiesD, 32, 35},  {&TJugador::ColBaPiesD, 32, 41},  {&TJugador::ColCabezaSI, 1, 11},
      {&TJugador::ColCabezaSD, 39, 11}, {&TJugador::ColCabezaC, 20, 11},  {&TJugador::ColPanzaSI, 1, 24},
      {&TJugador::ColPanzaSD, 39, 24}};
  const double X0 = std::trunc(X), Y0 = std::trunc(Y);
  for (const TSonda& S : Sondas) this->*S.Campo = Solido(X0 + S.DX, Y0 + S.DY);
}

void TJugador::EmpujarFuera(int32_t dt) {
  // A solid upper-foot probe on one side moves the player one walking step towards the other side,
  // within the X limits.
  if (ColArPiesD && X > XMinima) X -= dt * Velocidad;
  if (ColArPiesI && X < XMaxima) X += dt * Velocidad;
}

bool TJugador::PiesEnSuelo(int Elevacion) const {
  // Elevacion counts up from row 41, the lower feet probes: PiesEnSuelo(1) tests row 40 under the
  // same three columns.
  const double X0 = std::trunc(X), Y0 = std::trunc(Y) + 41 - Elevacion;
  return Solido(X0 + 8, Y0) || Solido(X0 + 20, Y0) || Solido(X0 + 32, Y0);
}

void TJugador::Aterrizar() {
  // Landing needs descent (a jump past its top or a fall) and a lower-foot probe solid while all
  // three upper-foot probes are clear.
  if (!((Saltando && BajandoSalto) || Cayendo) || Y <= 0) return;
  if (!(ColBaPiesI || ColBaPiesC || ColBaPiesD) || ColArPiesI || ColArPiesC || ColArPiesD) return;
  Saltando = Cayendo = false;
  ContadorPosicion = 0;
  PonerPose(QuietoD, QuietoI);
  // Lift the feet out of the floor: up to five pixels.
  for (int k = 1; k <= 7; ++k) {
    // The player rises by one less than the first elevation with no solid foot: solid at 1 and 2
    // but not 3 lifts 2 px; solid through 7 leaves Y as it is.
    if (PiesEnSuelo(k)) continue;
    if (k <= 6) Y -= k - 1;
    break;
  }
}

void TJugador::EmpezarACaer() {
  // Walking off a ledge: no lower-foot probe touches ground and no jump is in progress.
  if (!Saltando && !ColBaPiesI && !ColBaPiesC && !ColBaPiesD) Cayendo = true;
}
