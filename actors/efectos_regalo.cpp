/*
 * Maps gift kinds to their worth and their effect: special gifts 0..49 through a fixed table of
 * points, bell flag and effect function, and time gifts 100..159 through a ladder of points.
 * AplicarRegalo is the entry point: it tries the special table first, counts the take and runs the
 * effect on the world and the taker. A time gift only counts and may force RegaloForzado. Effects
 * change the taker's shot and scoring fields or the world's timers and statistics, or they ask the
 * stage flow to skip stages or convert enemies; the flow parts do nothing when no flow is set.
 */
#include "actors/efectos_regalo.h"

#include <algorithm>
#include <array>

#include "actors/collar.h"
#include "actors/elementos.h"
#include "world/flujo_fase.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "stage/mapa.h"

namespace {

using TJ = TMundo;
using TP = TJugador;

// Shot and walking powers: they last until the player's next Reiniciar with speeds.
void Rafaga(TJ&, TP& J) { J.MinLagDisparos = 50; }
void DisparoRapido(TJ&, TP& J) { J.VelocidadDisparo = 1.6; }
void DisparoLargo(TJ&, TP& J) { J.LargoDisparo = 300; }
void TresDisparos(TJ& G, TP& J) {
  Rafaga(G, J);
  DisparoRapido(G, J);
  DisparoLargo(G, J);
}
// The chained assignment turns on all three scoring flags at once.
void TresPuntos(TJ&, TP& J) { J.PuntosAlSaltar = J.PuntosAlDisparar = J.PuntosAlAndar = true; }

// Stage skipping: each stage drawn once and held for a moment. Stops when the walk
// through the catalogue has ended (back to the menu).
void SaltarFases(TJ& G, int Veces, int32_t Pausa) {
  // Without a stage flow no stage can be skipped.
  if (!G.Flujo) return;
  for (int i = 0; i < Veces; ++i) {
    G.Flujo->PasoSiguienteFase();
    // The check comes after each advance and before painting, so a walk that ends midway paints
    // nothing more; entry 4, for example, shows up to three stages, each held for 500.
    if (!G.Flujo->JuegoEnCurso()) return;
    G.Flujo->PintarPantalla(0);
    G.Flujo->Pausar(Pausa);
  }
}

void TodosLosEnemigos(TJ& G, int16_t TipoA, int16_t TipoB) {
  if (G.Flujo) G.Flujo->ConvertirEnemigos(TipoA, TipoB);
}

void Bomba(TJ& G, int16_t TipoA, int16_t TipoB, int32_t* Contador) {
  // The counter is optional: entry 34 passes null and counts nothing.
  if (Contador) ++*Contador;
  TodosLosEnemigos(G, TipoA, TipoB);
  SonarEfecto(G, "Bomba");
}

void FrutaFinal(TJ& G, int16_t Tipo) { G.Tiempos.TipoFrutaFinal = Tipo; }

void Reloj(TJ& G) {
  ++G.Estadisticas.RelojesCogidos;
  G.Tiempos.RelojActivo = true;
  // While TiempoReloj is above 0, TEnemigo::PuedeMoverse is false, so every enemy stands still;
  // the hurry-up and whale flags and accumulators restart from zero.
  G.Tiempos.TiempoReloj = 10000;
  G.Tiempos.HurryUpLanzado = G.Tiempos.BallenaLanzada = false;
  G.Tiempos.AcumHurryUp = G.Tiempos.AcumBallena = 0;
}

void Nada(TJ&, TP&, double, double) {}

// Builds a captureless lambda that converts to the Aplicar function pointer; the void casts let a
// body ignore any of the four parameters.
#define EFECTO(Cuerpo) [](TJ & G, TP & J, double X, double Y) { (void)G, (void)J, (void)X, (void)Y; Cuerpo; }

const std::array<TEfectoRegalo, 50> kEfectos{{
    /* 0 */ {100, false, EFECTO(Rafaga(G, J); ++G.Estadisticas.Regalo0Cogidos)},
    /* 1 */ {100, false, EFECTO(DisparoRapido(G, J); ++G.Estadisticas.Regalo1Cogidos)},
    /* 2 */ {100, false, EFECTO(DisparoLargo(G, J); ++G.Estadisticas.Regalo2Cogidos)},
    /* 3 */ {100, false, EFECTO(J.Velocidad = 0.24)},
    /* 4 */ {200, false, EFECTO(++G.Estadisticas.ParaguasCogidos; SaltarFases(G, 3, 500))},
    /* 5 */ {200, false, EFECTO(++G.Estadisticas.ParaguasCogidos; SaltarFases(G, 5, 500))},
    /* 6 */ {200, false, EFECTO(++G.Estadisticas.ParaguasCogidos; SaltarFases(G, 7, 500))},
    /* 7 */ {1000, false, EFECTO(J.PuntosAlSaltar = true)},
    /* 8 */ {1000, false, EFECTO(J.PuntosAlDisparar = true)},
    /* 9 */ {1000, false, EFECTO(J.PuntosAlAndar = true)},
    /* 10 */ {2000, true, EFECTO(Bomba(G, 6, 6, &G.Estadisticas.Regalo10Cogidos))},
    /* 11 */ {2000, false, EFECTO(TresPuntos(G, J))},
    /* 12 */ {2000, false, EFECTO(TresDisparos(G, J))},
    /* 13 */ {2000, false, EFECTO(TresDisparos(G, J); TresPuntos(G, J))},
    /* 14 */ {3000, true, EFECTO(++G.Estadisticas.Regalo14Cogidos; TodosLosEnemigos(G, 43, 6))},
    /* 15 */ {3000, true, EFECTO(++G.Estadisticas.Regalo15Cogidos; TodosLosEnemigos(G, 44, 0))},
    /* 16 */ {3000, true, EFECTO(TodosLosEnemigos(G, 45, 0))},
    /* 17 */ {500, false, EFECTO(FrutaFinal(G, 16))},
    /* 18 */ {500, false, EFECTO(FrutaFinal(G, 30))},
    /* 19 */ {500, false, EFECTO(FrutaFinal(G, 1))},
    /* 20 */ {500, false, EFECTO(FrutaFinal(G, 3))},
    /* 21 */ {500, false, EFECTO(FrutaFinal(G, 12))},
    /* 22 */ {500, false, EFECTO(FrutaFinal(G, 11))},
    /* 23 */ {1000, false, EFECTO(FrutaFinal(G, 6))},
    /* 24 */ {1000, false, EFECTO(FrutaFinal(G, 43))},
    /* 25 */ {1000, false, EFECTO(FrutaFinal(G, 44))},
    /* 26 */ {1000, false, EFECTO(FrutaFinal(G, 45))},
    /* 27 */ {1000, false, EFECTO(FrutaFinal(G, 46))},
    /* 28 */ {500, false, EFECTO(TodosLosEnemigos(G, -1, -1))},
    /* 29 */ {500, false, EFECTO(TodosLosEnemigos(G, -1, -1))},
    /* 30 */ {500, false, EFECTO(TodosLosEnemigos(G, -1, -1))},
    /* 31 */ {500, false, EFECTO(TodosLosEnemigos(G, -1, -1))},
    /* 32 */ {500, false, EFECTO(TodosLosEnemigos(G, -1, -1))},
    /* 33 */ {200, false, EFECTO(Reloj(G))},
    /* 34 */ {200, true, EFECTO(Bomba(G, 46, 46, nullptr); G.Tiempos.SinDisparos = true)},
    /* 35 */ {1000, false, EFECTO(G.Tiempos.CampanaActiva = true)},
    /* 36 */ {3000, true, EFECTO(Bomba(G, 44, 6, &G.Estadisticas.Regalo36Cogidos))},
    /* 37 */ {3000, true, Nada},
    /* 38 */ {3000, true, Nada},
    /* 39 */ {5000, true, EFECTO(if (G.MotorSprites) G.MotorSprites->Crear<TCollar>(G, X, Y, -1, -1))},
    /* 40 */ {4000, true, Nada},
    /* 41 */ {5000, false, EFECTO(G.Tiempos.RegaloEspecialIni = 1; G.Tiempos.RegaloEspecialFin = 16; G.Tiempos.RegaloTiempoIni = 1;
                                   G.Tiempos.RegaloTiempoFin = 16)},
    /* 42 */ {100, false, Nada},
    /* 43 */ {1000, false, Nada},
    /* 44 */ {3000, false, EFECTO(SaltarFases(G, 20, 100))},
    /* 45 */ {10, false, EFECTO(if (G.Mapa) {
                  // Both accumulators are raised to at least the map's TiemHurryUp and never
                  // lowered.
                  G.Tiempos.AcumHurryUp = std::max(G.Tiempos.AcumHurryUp, G.Mapa->TiemHurryUp);
                  G.Tiempos.AcumBallena = std::max(G.Tiempos.AcumBallena, G.Mapa->TiemHurryUp);
                })},
    /* 46 */ {100000, false, Nada},
    /* 47 */ {1000, false, Nada},
    /* 48 */ {1000, false, Nada},
    /* 49 */ {1000, false, Nada},
}};

#undef EFECTO

}  // namespace

const TEfectoRegalo* EfectoRegalo(int32_t Tipo) {
  // Kinds outside 0..49, including the time kinds 100..159, get null.
  return Tipo >= 0 && Tipo < static_cast<int32_t>(kEfectos.size()) ? &kEfectos[Tipo] : nullptr;
}

int32_t PuntosRegaloTiempo(int32_t Tipo) {
  if (Tipo < 100 || Tipo > 159) return -1;
  // For example 100 gives 10 and 109 gives 100; from 110 the step is 50, so 111 gives 200 and 127
  // gives 1000.
  if (Tipo <= 109) return 10 * (Tipo - 99);
  if (Tipo <= 127) return 150 + 50 * (Tipo - 110);
  if (Tipo <= 129) return 1000;
  if (Tipo <= 131) return 2000;
  if (Tipo == 132) return 200;
  if (Tipo == 133) return 2000;
  if (Tipo <= 137) return 3000;
  if (Tipo <= 141) return 4000;
  if (Tipo <= 145) return 5000;
  if (Tipo <= 148) return 6000;
  if (Tipo <= 151) return 7000;
  if (Tipo <= 155) return 8000;
  if (Tipo <= 157) return 9000;
  return 10000;
}

// Kinds 50..99, negatives and anything above 159 are invalid.
bool TipoRegaloValido(int32_t Tipo) { return EfectoRegalo(Tipo) || PuntosRegaloTiempo(Tipo) >= 0; }

void AplicarRegalo(TMundo& Mundo, TJugador& Jugador, int32_t Tipo, double X, double Y) {
  // The two ranges never overlap, so at most one branch applies and an invalid kind changes
  // nothing.
  if (const TEfectoRegalo* E = EfectoRegalo(Tipo)) {
    ++Mundo.Estadisticas.RegalosCogidos;
    E->Aplicar(Mundo, Jugador, X, Y);
  } else if (PuntosRegaloTiempo(Tipo) >= 0) {
    ++Mundo.Estadisticas.RegalosPuntosCogidos;
    // Time gifts 154..159 also set Estadisticas.RegaloForzado to 41.
    if (Tipo >= 154) Mundo.Estadisticas.RegaloForzado = 41;
  }
}
