#include "actors/objetos_fase.h"

#include <algorithm>

#include "stage/evento.h"
#include "actors/flujo_fase.h"
#include "actors/fruta_grande.h"
#include "shell/juego.h"
#include "actors/regalo.h"

TRegalo* LanzarRegaloEvento(TJuego& Juego, const TEvento& E) {
  if (!Juego.MotorSprites) return nullptr;
  if (E.TipoEnemigo == 1) {
    const int16_t Tipo = Juego.Flujo ? Juego.Flujo->ElegirRegaloEspecial() : -1;
    if (Tipo < 0) return nullptr;
    return Juego.MotorSprites->Crear<TRegalo>(Juego, double(E.XEnemigo), double(E.YEnemigo),
                                              Juego.RegaloEspecialIni, Juego.RegaloEspecialFin, int32_t{Tipo});
  }
  if (E.TipoEnemigo == 2) {
    // The sooner the stage before was cleared, the richer the time gift.
    const int32_t t = std::clamp(Juego.TiempoJugado - 4000, 0, 59000);
    return Juego.MotorSprites->Crear<TRegalo>(Juego, double(E.XEnemigo), double(E.YEnemigo),
                                              Juego.RegaloTiempoIni, Juego.RegaloTiempoFin, 159 - t / 1000);
  }
  return nullptr;
}

TFrutaGrande* CrearFrutaFinal(TJuego& Juego, int16_t Tipo) {
  if (!Juego.MotorSprites) return nullptr;
  return Juego.MotorSprites->Crear<TFrutaGrande>(Juego, 10000, int32_t{Tipo});
}
