#pragma once
#include <cstdint>
#include <string>

#include "engine/sprite.h"

struct TMundo;

// A floating score: large ones rise for two seconds, small ones rise for one second and
// stay for two more. Drawn as text with the number fonts, thousands grouped with '.'.
class TPuntuacion : public TVLMSprite {
 public:
  TPuntuacion(TVLMSpriteEngine* Motor, TMundo& Mundo, bool _EsGrande, int32_t _Puntos, double _X, double _Y,
              TSDL_Color _Color);
  void AlMover(int32_t LagCount) override;
  void AlDibujar() override;

  // "#,##0" with '.' between groups: 12345 -> "12.345", -1500 -> "-1.500".
  static std::string Formatear(int32_t Valor);

  TSDL_Color Color{};
  bool EsGrande = false;
  int32_t Lag = 0;
  int32_t Puntos = 0;

 private:
  TMundo& FMundo;
};
