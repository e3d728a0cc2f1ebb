#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "bots/bot_mapa.h"

// Where a player would be over the next moments on one choice of keys, moving as the
// player moves: walking, walking off an edge and falling, a jump's rise and fall and its
// landing on a floor, and the slow steering in the air. A bot rates its choices by how
// close these courses come to what can kill it, so it does not leap or step off into a
// danger it could have waited out on the ground.
class TCursoBot {
 public:
  // The player as it is now: its top-left corner, speed and the state of its jump.
  struct TEstado {
    double X = 0, Y = 0, Velocidad = 0.16;
    bool EnSuelo = true;
    bool Saltando = false, BajandoSalto = false;  // in a jump, and past its top
    double YAlturaSalto = 0;    // the top of that jump
    double DireccionSalto = 0;  // a jump's own drift, px per ms
  };
  static constexpr int32_t Paso = 15;  // ms a step, one play tick

  // Dir -1, 0 or 1 held; Salta: the jump starts now (only from the ground). Positions at the
  // given moments (ms from now, rising).
  template <std::size_t N>
  static std::array<std::pair<double, double>, N> Calcular(const TMapaBot& Mapa, const TEstado& J, int Dir, bool Salta,
                                                           const int32_t (&Momentos)[N]) {
    std::array<std::pair<double, double>, N> R{};
    TMovil M = Empezar(J, Dir, Salta);
    int32_t t = 0;
    for (std::size_t i = 0; i < N; ++i) {
      for (; t < Momentos[i]; t += Paso) Avanzar(Mapa, M);
      R[i] = {M.X, M.Y};
    }
    return R;
  }

 private:
  enum class TFase : uint8_t { Suelo, Subiendo, Bajando, Cayendo };
  struct TMovil {
    double X, Y, V, YAltura, VXAire, VXSuelo;
    TFase Fase;
  };
  static TMovil Empezar(const TEstado& J, int Dir, bool Salta);
  static void Avanzar(const TMapaBot& Mapa, TMovil& M);
  // Whether the feet of a player at (X, Y) stand on a floor; and the floor row its feet
  // cross going down from Y0 to Y1, or -1.
  static bool Apoyado(const TMapaBot& Mapa, double X, double Y);
  static int Aterriza(const TMapaBot& Mapa, double X, double Y0, double Y1);
};
