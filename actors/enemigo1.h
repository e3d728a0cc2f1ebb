#pragma once
#include "actors/enemigo_andante.h"

// Kind 1: walks, turns towards its player now and then, jumps up to a higher player
// (95 pixels) and takes a side jump (45 pixels) off a ledge below one. Kinds 2, 6 and
// 7 are this walker plus a shot.
class TEnemigo1 : public TEnemigoAndante {
 public:
  TEnemigo1(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool Capsula, const std::string& SubTipo);

  double YAlturaSalto = 0;
  double YBaseSalto = 0;
  int16_t DirSalto = 0;
  bool BajandoSalto = false;
  bool Cayendo = false;

 protected:
  TEnemigo1(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, int32_t Tipo, const std::string& SubTipo);
  // Shooters (kinds 2, 6, 7) stand still after a shot and fall in the tick a jump ends.
  virtual bool Tirador() const { return false; }
  // Makes the kind's projectile; kind 7 has none.
  virtual void CrearProyectil() {}
  void Moverse(int32_t dt) override;

 private:
  void Mover(int32_t dt, TJugador& J);
  void Andar(int32_t dt, double v, TJugador& J);
  void Disparar(TJugador& J);
  void Saltar(int32_t dt, double v);
  void Paredes(double w);
  void Aterrizar(TJugador& J);
  void SaltoEnBorde(TJugador& J);
  void EmpezarSalto(double Altura, int16_t Direccion);
};
