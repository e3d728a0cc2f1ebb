// TEnemigo3: the diagonal bouncer.
#include "actors/enemigo3.h"

#include <algorithm>

#include "world/mundo.h"

TEnemigo3::TEnemigo3(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool /*Capsula*/,
                     const std::string& SubTipo)
    : TEnemigo3(Motor, Mundo, ID, 3, SubTipo) {}

TEnemigo3::TEnemigo3(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, int32_t Tipo, const std::string& SubTipo)
    : TEnemigo(Motor, Mundo, ID, "N", Tipo, SubTipo) {
  PonerAspectoDeTipo();
  HaciaArriba = false;
}

void TEnemigo3::Moverse(int32_t dt) {
  const double v = VelocidadActual();
  // Horizontal motion only happens while Y lies strictly between 20 and 465, the same band outside
  // which Rebotar skips ceiling and floor bounces.
  if (Y > 20 && Y < 465) X += MirandoADerechas ? v * dt : -v * dt;
  PasoVertical(dt, v);
  Rebotar(v, dt);
}

void TEnemigo3::PasoVertical(int32_t dt, double v) { Y += HaciaArriba ? -v * dt : v * dt; }

void TEnemigo3::RebotarVertical(bool Arriba, double w) {
  HaciaArriba = Arriba;
  Y += Arriba ? -w : w;
}

void TEnemigo3::Rebotar(double v, int32_t dt) {
  // Sensors are read from the truncated position. A hit pushes the sprite back by w, twice this
  // tick's step; e.g. v 0.2 and dt 16 give w 6.4 pixels.
  const double x = static_cast<int32_t>(X), y = static_cast<int32_t>(Y), w = 2 * v * dt;
  if (Solido(x + 8, y + 20) || Solido(x + 12, y + 8) || Solido(x + 12, y + 32)) {
    MirandoADerechas = true;
    X += w;
  }
  if (Solido(x + 32, y + 20) || Solido(x + 28, y + 8) || Solido(x + 28, y + 32)) {
    MirandoADerechas = false;
    X -= w;
  }
  // Outside the 20..465 band no vertical bounce is taken, so vertical motion goes on unchecked
  // there.
  if (Y <= 20 || Y >= 465) return;
  // If the top and bottom sensors both fire in one tick, the floor bounce runs second and leaves
  // it heading up.
  if (Solido(x + 20, y + 8) || Solido(x + 8, y + 12) || Solido(x + 32, y + 12)) RebotarVertical(false, w);
  if (Solido(x + 20, y + 32) || Solido(x + 8, y + 28) || Solido(x + 32, y + 28)) RebotarVertical(true, w);
}
