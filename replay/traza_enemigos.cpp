// The enemy parts of a play trace line.
#include "actors/ballena.h"
#include "actors/disparo_enemigo.h"
#include "actors/enemigo.h"
#include "world/mundo.h"
#include "replay/traza.h"

// Writes one object per enemy in Mundo.ListaEnemigos that the engine has not marked dead; an enemy
// with HeMuerto set but not yet Deaded is still listed, with "dead" true.
void TrazaEnemigos(const TMundo& Mundo, TJsonTraza& J) {
  J.AbrirLista("enemies");
  for (const TEnemigo* E : Mundo.ListaEnemigos) {
    if (E->Deaded()) continue;
    J.AbrirObjeto();
    J.Entero("id", E->IDEnemigo);
    J.Texto("class", E->ClaseEnemigo);
    J.Entero("kind", E->TipoEnemigo);
    J.Texto("sub", E->SubTipoEnemigo);
    J.Numero("x", E->X);
    J.Numero("y", E->Y);
    J.Entero("trapped", E->Emburbujado);
    J.Booleano("dead", E->HeMuerto);
    J.Booleano("angry", E->Enfadado);
    J.Entero("hits", E->Toques);
    J.CerrarObjeto();
  }
  J.CerrarLista();
}

// Both counts come from ContarVivos over the sprite engine, so they are 0 when the world has no
// engine.
int ContarDisparosEnemigos(const TMundo& Mundo) { return ContarVivos<TDisparoEnemigo>(Mundo); }

int ContarBallenas(const TMundo& Mundo) { return ContarVivos<TBallena>(Mundo); }
