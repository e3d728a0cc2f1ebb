/*
 * Predicts a player's course one 15 ms tick at a time. Empezar turns the current state and held
 * keys into a moving body in one of four phases. Avanzar moves it, and switches phase when a walk
 * leaves its floor, a rise reaches its top, or falling feet cross a solid row. Apoyado and
 * Aterriza test the feet at the centre and 12 px either side.
 */
#include "bots/bot_curso.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pies = 41;        // from the corner down to the feet
constexpr double MedioAncho = 20;  // from the corner to the centre
constexpr double Alcance = 12;     // the feet reach this far either side of the centre
constexpr double SubidaSalto = 98;

// A jump moves faster away from its top, as the player's own jump does.
double Factor(double Y, double YAltura) { return std::clamp((Y - YAltura) / 16, 1.0, 1.5); }

}  // namespace

bool TCursoBot::Apoyado(const TMapaBot& Mapa, double X, double Y) {
  const double F = (Y + Pies) / TMapaBot::Celda;
  const int r = static_cast<int>(std::lround(F));
  // Feet stand only within a quarter cell of a row boundary; e.g. Y = 279 gives F = 20.0 (row 20),
  // but Y = 287 gives F = 20.5 and no support.
  if (std::abs(F - r) > 0.25) return false;
  for (double dx : {-Alcance, 0.0, Alcance})
    if (Mapa.Solida(static_cast<int>(std::floor((X + MedioAncho + dx) / TMapaBot::Celda)), r)) return true;
  return false;
}

int TCursoBot::Aterriza(const TMapaBot& Mapa, double X, double Y0, double Y1) {
  // Starts one row past the row the feet begin in, so the floor just left is never landed on
  // again.
  const int Desde = static_cast<int>(std::floor((Y0 + Pies) / TMapaBot::Celda)) + 1;
  const int Hasta = static_cast<int>(std::floor((Y1 + Pies) / TMapaBot::Celda));
  for (int r = Desde; r <= Hasta; ++r) {
    if (r < 1 || r >= TMapaBot::Filas) continue;
    for (double dx : {-Alcance, 0.0, Alcance})
      if (Mapa.Solida(static_cast<int>(std::floor((X + MedioAncho + dx) / TMapaBot::Celda)), r)) return r;
  }
  return -1;
}

TCursoBot::TMovil TCursoBot::Empezar(const TEstado& J, int Dir, bool Salta) {
  TMovil M{J.X, J.Y, J.Velocidad, J.YAlturaSalto, Dir * J.Velocidad / 4, Dir * J.Velocidad, TFase::Suelo};
  if (J.EnSuelo && Salta) {
    M.Fase = TFase::Subiendo;
    // A new jump tops out 98 px up and adds V/1.6 of drift; e.g. at 0.16 px/ms to the right, the
    // air drift is 0.04 + 0.1 = 0.14 px/ms.
    M.YAltura = J.Y - SubidaSalto;
    M.VXAire += Dir * J.Velocidad / 1.6;
  } else if (!J.EnSuelo) {
    M.Fase = !J.Saltando ? TFase::Cayendo : J.BajandoSalto ? TFase::Bajando : TFase::Subiendo;
    M.VXAire += J.DireccionSalto;
  }
  return M;
}

void TCursoBot::Avanzar(const TMapaBot& Mapa, TMovil& M) {
  const double dt = Paso;
  switch (M.Fase) {
    case TFase::Suelo:
      M.X = std::clamp(M.X + M.VXSuelo * dt, double{TMapaBot::XMinima}, double{TMapaBot::XMaxima});
      // Off the edge: the fall keeps a little of the walk.
      if (!Apoyado(Mapa, M.X, M.Y)) {
        M.Fase = TFase::Cayendo;
        M.VXAire = M.VXSuelo / 4;
      }
      // Returning here keeps the air drift below from moving a walk a second time in the same
      // tick.
      return;
    case TFase::Subiendo:
      M.Y -= dt * M.V * Factor(M.Y, M.YAltura);
      if (M.Y <= M.YAltura) M.Fase = TFase::Bajando;
      break;
    case TFase::Bajando:
    case TFase::Cayendo: {
      const double Y0 = M.Y;
      M.Y += dt * M.V * (M.Fase == TFase::Bajando ? Factor(M.Y, M.YAltura) : 1.0);
      const int r = Aterriza(Mapa, M.X, Y0, M.Y);
      if (r >= 0) {
        M.Y = r * TMapaBot::Celda - Pies;
        M.Fase = TFase::Suelo;
      }
      break;
    }
  }
  M.X = std::clamp(M.X + M.VXAire * dt, double{TMapaBot::XMinima}, double{TMapaBot::XMaxima});
}
