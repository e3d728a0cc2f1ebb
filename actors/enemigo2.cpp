/*
 * Builds kind 2 on the kind 1 walker and gives it a ghost shot, created through the sprite engine.
 */
#include "actors/enemigo2.h"

#include "actors/disparo_fantasma.h"
#include "engine/sprite_engine.h"

TEnemigo2::TEnemigo2(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool /*Capsula*/, const std::string& SubTipo)
    : TEnemigo1(Motor, Mundo, ID, 2, SubTipo) {}

void TEnemigo2::CrearProyectil() {
  SpriteEngine->Crear<TDisparoFantasma>(FMundo, this);
}
