#include "actors/enemigo7.h"

TEnemigo7::TEnemigo7(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool /*Capsula*/, const std::string& SubTipo)
    : TEnemigo1(Motor, Mundo, ID, 7, SubTipo) {}

void TEnemigo7::CrearProyectil() {
  // No projectile: it only stops as if it had fired.
}
