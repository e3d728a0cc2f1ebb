// TEnemigo1: the walker and jumper; TEnemigo2, 6 and 7 add their shot through the hooks.
#include "actors/enemigo1.h"

#include <algorithm>

#include "world/flujo_fase.h"
#include "world/mundo.h"
#include "actors/jugador.h"

// Capsula is ignored: this builds a plain kind 1.
TEnemigo1::TEnemigo1(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool /*Capsula*/,
                     const std::string& SubTipo)
    : TEnemigo1(Motor, Mundo, ID, 1, SubTipo) {}

TEnemigo1::TEnemigo1(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, int32_t Tipo, const std::string& SubTipo)
    : TEnemigoAndante(Motor, Mundo, ID, "N", Tipo, SubTipo) {
  PonerAspectoDeTipo();
  // Shooters start walking at once and may shoot from their first moves.
  if (Tipo != 1) LagDisparos = 2000;
}

void TEnemigo1::Moverse(int32_t dt) {
  if (!FMundo.Flujo) return;
  const double XC = XCentro(), YC = YCentro();
  // The nearest player's slot is turned into a player; a slot outside 1..8 gives null and no move
  // this tick.
  JugadorSigo = JugadorDePuesto(FMundo.Flujo->JugadorMasCercano(XC, YC));
  if (TJugador* J = JugadorSigo.Get()) Mover(dt, *J);
}

void TEnemigo1::Mover(int32_t dt, TJugador& J) {
  const double v = VelocidadActual();
  if (!Saltando && !Cayendo) {
    // Disparar sets LagDisparos to 0, so a shooter stands still until it passes 1000 again.
    if (!Tirador() || LagDisparos > 1000) Andar(dt, v, J);
  } else if (Saltando) {
    Saltar(dt, v);
    // A shooter that fell off its jump also drops at walking speed.
    if (Tirador() && Cayendo) Y += v * dt;
  } else {
    Y += v * dt;
  }
  SensoresPies();
  Paredes(2 * v * dt);
  // Landing is tried only on the way down, so a rising jump never snaps to the platform it passes.
  if ((Saltando && BajandoSalto) || Cayendo) Aterrizar(J);
  if (!Saltando) {
    SaltoEnBorde(J);
    if (!AlgunoAbajo()) Cayendo = true;
  }
}

void TEnemigo1::Andar(int32_t dt, double v, TJugador& J) {
  // The enemy turns towards the player with a chance of 1 in 1000 per tick, so it often
  // overshoots.
  if (FMundo.Aleatorio(0, 999) == 1) {
    if (MirandoADerechas && X > J.X) MirandoADerechas = false;
    else if (!MirandoADerechas && X < J.X) MirandoADerechas = true;
  }
  X += MirandoADerechas ? v * dt : -v * dt;
  // When the player is above, there is a 1 in 100 chance per tick of a 95 px jump straight up.
  if (J.YCentro() < Y && FMundo.Aleatorio(0, 99) == 1) EmpezarSalto(95, 0);
  if (Tirador()) Disparar(J);
}

void TEnemigo1::Disparar(TJugador& J) {
  if (LagEntreDisparos >= LagDisparos) return;
  const bool Delante = (MirandoADerechas && J.X > X) || (!MirandoADerechas && J.X < X);
  // The player must be within 16 px in height and ahead, then there is a 1 in 100 chance.
  if (std::abs(Y - J.Y) >= 16 || !Delante) return;
  if (FMundo.Aleatorio(0, 99) != 1) return;
  LagDisparos = 0;
  CrearProyectil();
}

void TEnemigo1::Saltar(int32_t dt, double v) {
  const double f = dt * 0.8 * v;
  // The speed factor shrinks near the apex: 24 px below YAlturaSalto gives 1.5, and 8 px below
  // gives 0.5, raised to 1.
  const double k = std::clamp((Y - YAlturaSalto) / 16, 1.0, 1.5);
  // At the apex the jump turns down; below its starting height it becomes a fall.
  if (Y <= YAlturaSalto) BajandoSalto = true;
  if (BajandoSalto) {
    if (Y > YBaseSalto) {
      Saltando = false;
      Cayendo = true;
    } else {
      Y += f * k;
    }
  } else {
    Y -= f * k;
  }
  X += v * dt * DirSalto;
}

void TEnemigo1::Paredes(double w) {
  if (!Saltando) {
    ParedesAndando(w);
    return;
  }
  // A wall beside the feet during a jump pushes the enemy back by w and reverses both the jump and
  // the facing.
  if (DirSalto > 0 && ColArPiesD) {
    X -= w;
    MirandoADerechas = false;
    DirSalto = static_cast<int16_t>(-DirSalto);
  }
  if (DirSalto < 0 && ColArPiesI) {
    X += w;
    MirandoADerechas = true;
    DirSalto = static_cast<int16_t>(-DirSalto);
  }
}

void TEnemigo1::Aterrizar(TJugador& J) {
  if (Y <= 0 || !AlgunoAbajo() || AlgunoArriba()) return;
  Elevar();
  // A straight-up jump that lands 20 px or more above its base jumps again while the player is
  // still higher.
  if (Saltando && Y < YBaseSalto - 20 && DirSalto == 0 && J.YCentro() < Y) {
    EmpezarSalto(95, 0);
  } else {
    Saltando = false;
    Cayendo = false;
  }
}

void TEnemigo1::SaltoEnBorde(TJugador& J) {
  if (YCentro() <= J.Y) return;
  // The enemy hops 45 px off a ledge it faces, when the player is lower: the sensors under the
  // back and centre feel floor but the front one does not.
  if (MirandoADerechas && ColBaPiesI && ColBaPiesC && !ColBaPiesD) EmpezarSalto(45, 1);
  else if (!MirandoADerechas && !ColBaPiesI && ColBaPiesC && ColBaPiesD) EmpezarSalto(45, -1);
}

void TEnemigo1::EmpezarSalto(double Altura, int16_t Direccion) {
  Saltando = true;
  Cayendo = false;
  YAlturaSalto = Y - Altura;
  YBaseSalto = Y;
  DirSalto = Direccion;
  BajandoSalto = false;
}
