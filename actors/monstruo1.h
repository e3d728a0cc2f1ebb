#pragma once
#include "actors/monstruo.h"

// The boss: flies in legs of four to six seconds towards a random player, hovering for
// the first two seconds of each, dives at a player below and to its left, and roars
// when it fires (a ghost from its shoot point when its table entry says NormalShoot).
// Sheet: 0..5 flapping, 6..8 roaring, 9 diving.
class TMonstruo1 : public TMonstruo {
 public:
  TMonstruo1(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool _FinalNivel, const std::string& SubTipo);
  void AlMover(int32_t LagCount) override;

  bool Cazando = false;

 private:
  bool CercaDelBorde() const;
  void NuevoTramo();
  void Picado(const TJugador& J);
  void Volar(int32_t dt, double v);
  void Animar(bool Dispara);
  void Disparar();
};
