#pragma once
#include "actors/enemigo.h"
#include "stage/info_boss.h"

// Base of the bosses: a core that ignores hits for the first ten seconds, then dies at
// its data-given hits (Enemigos/Bosses.ini) with a spinning fall that ends the stage.
// Every hit that counts flashes the boss. An element counts as one hit (see
// TAlcanceElemento): none kills the boss at a touch.
class TMonstruo : public TEnemigo {
 public:
  static constexpr int32_t LagCoreBloqueado = 10000;
  static constexpr int32_t LagDestello = 160;

  TMonstruo(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, int32_t Tipo, const std::string& SubTipo);

  void AlMover(int32_t LagCount) override;
  int16_t Hit(TJugador* Jugador, int32_t Potencia) override;

  float DireccionX = 0, DireccionY = 0;
  TInfoBoss InfoBoss;
  bool CoreBloqueado = true;
  int32_t Destello = 0;  // ms left of the flash of the last hit that counted

 private:
  void Destellar(int32_t dt);
  TSDL_Color FColorNormal{};
};
