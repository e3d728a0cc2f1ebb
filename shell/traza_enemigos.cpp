// The enemies' part of a trace line; the enemy code fills it.
#include "juego.h"
#include "traza.h"

void TrazaEnemigos(const TJuego&, TJsonTraza& J) {
  J.AbrirLista("enemies");
  J.CerrarLista();
}

int ContarDisparosEnemigos(const TJuego&) { return 0; }

int ContarBallenas(const TJuego&) { return 0; }
