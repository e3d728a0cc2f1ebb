#include "actors/fruta.h"

#include "world/mundo.h"
#include "actors/jugador.h"
#include "actors/elementos.h"
#include "engine/log.h"

namespace {

// Frames of FrutasEnemigos: one per kind 0..46.
constexpr int32_t kTiposFruta = 47;

}  // namespace

int32_t TFruta::PuntosDeTipo(int32_t Tipo) {
  if (Tipo == 0) return 500;
  if (Tipo >= 1 && Tipo <= 6) return 1000 * Tipo;
  if (Tipo >= 7 && Tipo <= 42) return 700;
  if (Tipo >= 43 && Tipo <= 46) return 7000 + 1000 * (Tipo - 43);
  return 0;
}

TFruta::TFruta(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, int32_t _TiempoFruta,
               int32_t _TipoFruta, int32_t _ForzarPuntosTipo)
    : TObjetoRecogible(Motor, Mundo, GraficoJuego(Mundo, "FrutasEnemigos")), TiempoFruta(_TiempoFruta) {
  X = _X;
  Y = _Y;
  SetZ(13);
  int32_t Frame = _TipoFruta;
  if (Frame < 0 || Frame >= kTiposFruta) {
    // An end fruit kind set by a hand-edited stage: shown as the plain fruit of kind 7,
    // and said once, as a clear may turn many bubbles into it.
    static bool Avisado = false;
    if (!Avisado)
      LogLine("Fruit kind " + std::to_string(_TipoFruta) + " is outside the sheet: shown as kind 7");
    Avisado = true;
    Frame = 7;
  }
  AnimStart = Frame;
  AnimSpeed = 0;
  if (_ForzarPuntosTipo != 0) {
    PuntosFruta = _ForzarPuntosTipo;
    TipoFruta = 7;
  } else {
    TipoFruta = static_cast<int16_t>(Frame == _TipoFruta ? _TipoFruta : 7);
    PuntosFruta = PuntosDeTipo(_TipoFruta);
  }
}

void TFruta::AlMover(int32_t LagCount) {
  Lag += LagCount;
  if (Lag > TiempoFruta) {
    Desvanecer();
    return;
  }
  Caer(LagCount, 4);
  if (TJugador* J = JugadorQueLoToca()) {
    Entregar(*J, PuntosFruta, false, "CogerComida");
    if (TipoFruta < 7) ++FMundo.Estadisticas.FrutasCogidas;
  }
}
