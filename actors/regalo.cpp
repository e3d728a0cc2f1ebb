#include "actors/regalo.h"

#include <set>

#include "actors/efectos_regalo.h"
#include "actors/elementos.h"
#include "world/mundo.h"
#include "actors/jugador.h"
#include "engine/log.h"

TRegalo::TRegalo(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _TiempoIni,
                 int32_t _TiempoFin, int32_t _Tipo)
    : TObjetoRecogible(Motor, Mundo, GraficoJuego(Mundo, _Tipo < 100 ? "Regalos" : "Frutas")),
      Tipo(_Tipo),
      TiempoIni(_TiempoIni * 1000),
      TiempoFin(_TiempoFin * 1000) {
  X = _X;
  Y = _Y;
  SetZ(13);
  Visible = false;
  AnimSpeed = 0;
  const TEfectoRegalo* Efecto = EfectoRegalo(Tipo);
  if (!Efecto && PuntosRegaloTiempo(Tipo) < 0) {
    // A hand-edited stage may repeat it at every event: said once per kind.
    static std::set<int32_t> Avisados;
    if (Avisados.insert(Tipo).second) LogLine("Gift kind " + std::to_string(Tipo) + " is unknown: not created");
    Dead();
    return;
  }
  AnimStart = Tipo < 100 ? Tipo : Tipo - 100;
  PuntosRegalo = Efecto ? Efecto->Puntos : PuntosRegaloTiempo(Tipo);
  if (Efecto && Efecto->Campana && Mundo.Tiempos.CampanaActiva) SonarEfecto(Mundo, "Campana");
}

void TRegalo::AlMover(int32_t LagCount) {
  if (Deaded()) return;
  if (EsEspecial() && FMundo.Tiempos.FaseAcabada) {
    Dead();
    return;
  }
  Lag += LagCount;
  if (Lag < TiempoIni) {
    Visible = false;
    return;
  }
  Visible = true;
  if (Lag > TiempoFin) {
    Desvanecer();
    return;
  }
  TJugador* J = JugadorQueLoToca();
  if (!J) return;
  // Taken before its effect runs: a stage-skipping effect moves every sprite again while
  // it scrolls, and this gift must not be taken twice.
  Dead();
  TVLMSpriteRef<TJugador> Tomador(J);
  AplicarRegalo(FMundo, *J, Tipo, X, Y);
  if (TJugador* T = Tomador.Get()) Entregar(*T, PuntosRegalo, false, "CogerRegalo");
}
