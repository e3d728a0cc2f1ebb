#pragma once
#include <cstdint>

#include "engine/sprite.h"

struct TMundo;
class TJugador;
class TEnemigo;

// A bubble: a free one left by a shot or released by the stage, or one holding a trapped
// enemy. It floats with the air currents, keeps off the walls and off other bubbles, and
// runs through three life phases before it bursts. Kinds: 0 normal, 1 fire, 2 lightning,
// 3 water, 4..9 the letters of EXTEND, 10 the gift bubble.
class TBurbuja : public TVLMSprite {
 public:
  static constexpr int MaxBurbujas = 64;
  // Life of the kinds that never time out.
  static constexpr int32_t VidaEterna = 1410065407;

  // Enemigo is the trapped enemy, or nullptr for none.
  TBurbuja(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, TSDL_Color _Color, TEnemigo* _Enemigo,
           int16_t _Tipo);
  ~TBurbuja() override;

  void AlMover(int32_t LagCount) override;
  // Squash pose 1 (stood on) or 2 (pushed) for Ms milliseconds.
  void Aplastar(int16_t Pose, int32_t Ms);
  // Bursts without points: an explosion, a trapped enemy freed angry, the bubble gone.
  void Reventar();
  // The trapped enemy while it lives and is not dead.
  TEnemigo* EnemigoVivo() const;
  // The life phase shown (1..3).
  int16_t Fase() const { return FFase; }

  int16_t Direccion = 1;  // 1 up, 2 right, 3 down, 4 left
  double VelocidadBaseX = 0, VelocidadBaseY = -1;  // px per 16 ms
  double VelocidadX = 0, VelocidadY = -1;
  bool ParedDerecha = false, ParedIzquierda = false;
  int32_t Vida = 0;
  int16_t Posicion = 0;  // squash pose: 0 none, 1 stood on, 2 pushed
  double SubPosicion = 0;
  int32_t LagPos = 0;
  TVLMSpriteRef<TEnemigo> Enemigo;
  int16_t IndiceEnemigo = -1;  // the trapped enemy's IDEnemigo, -1 for none
  TSDL_Color Color{};
  int16_t Tipo = 0;

 private:
  void PasoNormal(int32_t dt);
  void Paredes();
  void Corriente();
  void Acelerar(int32_t dt);
  void FueraDePantalla();
  void EmpujarOtras(int32_t dt);
  void Empujar(const TBurbuja& P, int32_t dt);
  void LimitarBordes(int32_t dt);
  void AplicarLimite();

  TMundo& FMundo;
  int16_t FFase = 1;
};

// Pops bubble B for player J (nullptr for none) and, in a chain, every bubble touching it.
// Primera marks the first bubble of a chain: it resets J's count of kills, gives the
// chain bonus and checks the end of the stage. Returns the enemies killed.
int ExplotarBurbuja(TMundo& Mundo, TBurbuja* B, TJugador* J, bool Primera);
