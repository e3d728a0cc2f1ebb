#include "actors/enemigo7.h"

TEnemigo7::TEnemigo7(TVLMSpriteEngine* Motor, TJuego& Juego, int32_t ID, bool /*Capsula*/, const std::string& SubTipo)
    : TEnemigo1(Motor, Juego, ID, 7, SubTipo) {}

void TEnemigo7::CrearProyectil() {
  // No projectile: it only stops as if it had fired.
}
