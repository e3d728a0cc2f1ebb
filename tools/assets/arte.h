// The drawing code of every graphic, one function per family.
#pragma once

#include "tools/assets/catalogo.h"

namespace assets {

bool DibujarFuentes(Catalogo& Cat);
bool DibujarJugadores(Catalogo& Cat);
bool DibujarBurbujas(Catalogo& Cat);
bool DibujarEfectos(Catalogo& Cat);
bool DibujarDisparos(Catalogo& Cat);
bool DibujarMarcador(Catalogo& Cat);
bool DibujarLogo(Catalogo& Cat);
bool DibujarEnemigos(Catalogo& Cat);
bool DibujarBallenaYJefe(Catalogo& Cat);
// Item sheets (fruits, gifts) that no other drawing code has made; runs last.
bool DibujarObjetosReserva(Catalogo& Cat);

// A player's creature for title art: Pose 0 standing, 1 in a bubble, 2 blowing.
Lienzo MascotaJugador(Catalogo& Cat, int Slot, int Pose);

// Runs every family in a fixed order; failures are recorded in the catalogue.
void DibujarTodo(Catalogo& Cat);

}  // namespace assets
