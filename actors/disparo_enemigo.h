#pragma once
#include <cstdint>

#include "engine/sprite.h"

struct TMundo;
class TEnemigo;

// A projectile an enemy fires: it appears on the enemy, flies straight ahead until a
// wall, vanishes there, and kills the players it touches while flying. It reads its
// enemy only through a handle: once the enemy is gone the shot finishes its flight
// with the last facing it saw.
class TDisparoEnemigo : public TVLMSprite {
 public:
  enum : int16_t { Apareciendo = 0, Volando = 1, Desapareciendo = 2 };

  // Starts on the enemy's top-left corner, ahead of where it faces. The graphic's frames
  // form Grupos equal groups.
  TDisparoEnemigo(TVLMSpriteEngine* Motor, TMundo& Mundo, const char* Grafico, int Grupos, TEnemigo* Desde,
                  double _Velocidad);

  void AlMover(int32_t LagCount) override;

  TVLMSpriteRef<TEnemigo> Padre;
  double Velocidad = 0;
  double IncX = 0;
  int16_t Paso = Apareciendo;
  bool Bucle1 = true;

 protected:
  // Frame group of a phase (0 appearing, 1 flying, 2 vanishing) for the facing.
  virtual int32_t Grupo(int16_t _Paso, bool Derecha) const = 0;
  virtual double VelocidadAnimacion(int16_t _Paso) const = 0;
  // Height of the wall probe below Y.
  virtual double AlturaSonda() const = 0;
  // Shows the appearing group; the kind's constructor calls it last.
  void Empezar();
  // The facing of the enemy now, or the last one seen once it is gone.
  bool PadreADerechas();

  TMundo& FMundo;

 private:
  void PasoApareciendo();
  void PasoVolando(int32_t dt);
  void PasoDesapareciendo();
  void CambiarPaso(int16_t Nuevo, bool Derecha);
  // One pass of the current group is done (it wrapped after passing its middle).
  bool UnaVuelta();
  bool FUltimaADerechas = true;
};
