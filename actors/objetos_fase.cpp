/*
 * Creates the stage's gifts and its end fruit through the world's sprite engine; each answers
 * nullptr when there is no engine, and gift events of any kind but 1 or 2 create nothing.
 */
#include "actors/objetos_fase.h"

#include <algorithm>

#include "stage/evento.h"
#include "world/flujo_fase.h"
#include "actors/fruta_grande.h"
#include "world/mundo.h"
#include "actors/regalo.h"

TRegalo* LanzarRegaloEvento(TMundo& Mundo, const TEvento& E) {
  if (!Mundo.MotorSprites) return nullptr;
  if (E.TipoEnemigo == 1) {
    // With no stage flow the answer is -1, so no special gift is made.
    const int16_t Tipo = Mundo.Flujo ? Mundo.Flujo->ElegirRegaloEspecial() : -1;
    if (Tipo < 0) return nullptr;
    return Mundo.MotorSprites->Crear<TRegalo>(Mundo, double(E.XEnemigo), double(E.YEnemigo),
                                              Mundo.Tiempos.RegaloEspecialIni, Mundo.Tiempos.RegaloEspecialFin, int32_t{Tipo});
  }
  if (E.TipoEnemigo == 2) {
    // The sooner the stage before was cleared, the richer the time gift.
    const int32_t t = std::clamp(Mundo.Tiempos.TiempoJugado - 4000, 0, 59000);
    return Mundo.MotorSprites->Crear<TRegalo>(Mundo, double(E.XEnemigo), double(E.YEnemigo),
                                              Mundo.Tiempos.RegaloTiempoIni, Mundo.Tiempos.RegaloTiempoFin, 159 - t / 1000);
  }
  return nullptr;
}

TFrutaGrande* CrearFrutaFinal(TMundo& Mundo, int16_t Tipo) {
  if (!Mundo.MotorSprites) return nullptr;
  return Mundo.MotorSprites->Crear<TFrutaGrande>(Mundo, 10000, int32_t{Tipo});
}
