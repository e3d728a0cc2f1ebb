// The enemy parts of a play trace line.
#include "actors/ballena.h"
#include "actors/disparo_enemigo.h"
#include "actors/enemigo.h"
#include "shell/juego.h"
#include "shell/traza.h"

void TrazaEnemigos(const TJuego& Juego, TJsonTraza& J) {
  J.AbrirLista("enemies");
  for (const TEnemigo* E : Juego.ListaEnemigos) {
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

int ContarDisparosEnemigos(const TJuego& Juego) { return ContarVivos<TDisparoEnemigo>(Juego); }

int ContarBallenas(const TJuego& Juego) { return ContarVivos<TBallena>(Juego); }
