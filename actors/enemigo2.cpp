#include "actors/enemigo2.h"

#include "actors/disparo_fantasma.h"
#include "engine/sprite_engine.h"

TEnemigo2::TEnemigo2(TVLMSpriteEngine* Motor, TJuego& Juego, int32_t ID, bool /*Capsula*/, const std::string& SubTipo)
    : TEnemigo1(Motor, Juego, ID, 2, SubTipo) {}

void TEnemigo2::CrearProyectil() {
  SpriteEngine->Crear<TDisparoFantasma>(FJuego, this);
}
