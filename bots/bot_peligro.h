#pragma once
#include <cstdint>
#include <iterator>
#include <vector>

#include "bots/bot_vista.h"

struct TMundo;

// What can kill a bot in the next moments, as a person watching the screen sees it: free
// enemies, enemy shots and whales, each with the speed it showed since the last look.
// A course the bot considers (where its corner would be at each moment) is rated by how
// close it comes to any of them.
class TPeligroBot {
 public:
  // Touching closer than this (between top-left corners) kills; the margin covers turns.
  static constexpr double Contacto = 25, Margen = 14;
  // Moments of a course looked at, in ms from now.
  static constexpr int32_t Momentos[] = {0, 60, 150, 270, 420, 600, 800};

  struct TAmenaza {
    double X = 0, Y = 0;    // top-left corner
    double VX = 0, VY = 0;  // px per ms
  };

  // Looks at the enemies every tick (Ahora in ms of game time), and at the shots and whales
  // of the view when it was renewed (MirarVista), carried on at the speed they showed.
  void Mirar(const TMundo& Mundo, int32_t Ahora);
  void MirarVista(const TVistaBot& Vista, int32_t Ahora);
  void Olvidar();

  // The smallest distance between a course and any threat over the moments above up to
  // Hasta ms; Curso(t) gives the corner at t ms as {X, Y}.
  template <class F>
  double Holgura(F Curso, int32_t Hasta = Momentos[std::size(Momentos) - 1]) const {
    double Minima = 1e9;
    for (int32_t t : Momentos) {
      if (t > Hasta) break;
      const auto [PX, PY] = Curso(t);
      for (const TAmenaza& A : FAmenazas) {
        const double DX = A.X + A.VX * t - PX, DY = A.Y + A.VY * t - PY;
        const double D2 = DX * DX + DY * DY;
        if (D2 < Minima) Minima = D2;
      }
    }
    return Minima >= 1e9 ? 1e9 : __builtin_sqrt(Minima);
  }
  static bool Segura(double Holgura) { return Holgura >= Contacto + Margen; }

  const std::vector<TAmenaza>& Amenazas() const { return FAmenazas; }

 private:
  struct TVisto {
    const void* Quien;
    double X, Y;
  };
  // Speed from the last sighting of the same thing (enemies) or the nearest one (shots and
  // whales, matched within Radio); none across a wrap or a jump of the view.
  static TAmenaza Seguir(const void* Quien, double X, double Y, const std::vector<TVisto>& Antes, int32_t Dt,
                         double Radio);

  std::vector<TAmenaza> FAmenazas, FLejanas;  // every threat; the shots and whales of the view
  std::vector<TVisto> FVistos, FAntes, FLejanasVistas;
  int32_t FUltima = -1, FUltimaVista = -1;
};
