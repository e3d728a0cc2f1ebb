#pragma once
#include <array>
#include <cstdint>

#include "actors/agua_aux.h"
#include "actors/elementos.h"
#include "engine/sprite.h"

struct TMundo;

// A water stream: the head pours down and runs along the platforms on an 18-pixel grid,
// turning at walls and falling off edges, with ten segments trailing it. It drowns
// enemies (kind 43) and carries players, each on the segment of its slot number. Only
// one stream runs at a time (AguaActiva).
class TAgua : public TVLMSprite {
 public:
  static constexpr int kSegmentos = 10;
  // _ADerechas is the popping player's facing: the stream runs the other way.
  TAgua(TVLMSpriteEngine* Motor, TMundo& Mundo, double _X, double _Y, bool _ADerechas);
  void AlMover(int32_t LagCount) override;
  void Dead() override;

  // Segment i (1..10), or nullptr when not made yet or gone.
  TAguaAux* Segmento(int i) const { return (i >= 1 && i <= kSegmentos) ? VectorS[i - 1].Get() : nullptr; }

  int32_t Lag = 0;
  bool ADerechas = false;
  bool Cayendo = true;
  std::array<TVLMSpriteRef<TAguaAux>, kSegmentos> VectorS{};
  int16_t Largo = 0;
  bool AcaboDeCaer = false;
  TAlcanceElemento Alcance;  // one hit on a boss per stream

 private:
  void Paso();
  bool Correr();  // false when the stream has left the screen
  void Arrastrar();
  void Ahogar();
  void Llevar();
  int32_t Frame() const;
  void PonerFrame(int32_t F);
  TMundo& FMundo;
  int32_t FPasos = 0;
};
