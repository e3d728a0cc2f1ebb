/*
 * Makes the big stage-clear fruit: a requested kind becomes a frame of the FrutasBaston sheet by
 * its position in kTipoDeFrame, and that frame picks the points. It appears at the top centre with
 * a sound, falls a third of a pixel per ms to Y 364, goes to the first player touching it, and
 * fades once TiempoFruta ms have passed.
 */
#include "actors/fruta_grande.h"

#include <array>
#include <utility>

#include "actors/elementos.h"
#include "world/mundo.h"
#include "actors/jugador.h"

namespace {

// Requested kind -> frame of FrutasBaston; the frame decides the points.
constexpr std::array<int32_t, 11> kTipoDeFrame{16, 30, 1, 3, 12, 11, 6, 43, 44, 45, 46};
constexpr std::array<int32_t, 11> kPuntosDeFrame{10000, 10000, 20000, 20000, 30000, 30000,
                                                 40000, 50000, 60000, 70000, 80000};

}  // namespace

// Linear search: kind 12 sits at index 4, giving frame 4 and 30000 points; an unknown kind falls
// back to frame 0 and 10000 points.
int16_t TFrutaGrande::FrameDeTipo(int32_t Tipo) {
  for (size_t f = 0; f < kTipoDeFrame.size(); ++f)
    if (kTipoDeFrame[f] == Tipo) return static_cast<int16_t>(f);
  return 0;
}

int32_t TFrutaGrande::PuntosDeFrame(int16_t Frame) {
  return Frame >= 0 && Frame < static_cast<int16_t>(kPuntosDeFrame.size()) ? kPuntosDeFrame[Frame] : 10000;
}

TFrutaGrande::TFrutaGrande(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t _TiempoFruta, int32_t _TipoFruta)
    : TObjetoRecogible(Motor, Mundo, GraficoJuego(Mundo, "FrutasBaston")),
      TiempoFruta(_TiempoFruta),
      TipoFruta(FrameDeTipo(_TipoFruta)),
      PuntosFruta(PuntosDeFrame(TipoFruta)) {
  AnimStart = TipoFruta;
  AnimSpeed = 0;
  SetZ(13);
  X = 272;
  Y = -96;
  SonarEfecto(Mundo, "FrutaBaston");
}

void TFrutaGrande::AlMover(int32_t LagCount) {
  Lag += LagCount;
  if (Lag > TiempoFruta) {
    Desvanecer();
    return;
  }
  // The clamp after the step keeps a long tick from carrying the fruit below 364.
  if (Y < 364) Y += LagCount / 3.0;
  if (Y > 364) Y = 364;
  if (TJugador* J = JugadorQueLoToca()) Entregar(*J, PuntosFruta, true, "CogerComida");
}
