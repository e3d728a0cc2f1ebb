/*
 * Builds kind 6 on the kind 1 walker and gives it a hairball shot, created through the sprite
 * engine.
 */
#include "actors/enemigo6.h"

#include "actors/disparo_pelut.h"
#include "engine/sprite_engine.h"

TEnemigo6::TEnemigo6(TVLMSpriteEngine* Motor, TMundo& Mundo, int32_t ID, bool /*Capsula*/, const std::string& SubTipo)
    : TEnemigo1(Motor, Mundo, ID, 6, SubTipo) {}

void TEnemigo6::CrearProyectil() {
  SpriteEngine->Crear<TDisparoPelut>(FMundo, this);
}
