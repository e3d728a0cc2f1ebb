// The items' and elements' part of a trace line; the item code fills it.
#include "juego.h"
#include "traza.h"

void TrazaObjetos(const TJuego&, TJsonTraza& J) {
  J.AbrirLista("items");
  J.CerrarLista();
}

void TrazaElementos(const TJuego&, TJsonTraza& J) {
  J.AbrirObjeto("elements");
  J.Entero("fire", 0);
  J.Entero("water", 0);
  J.Entero("lightning", 0);
  J.Entero("necklace", 0);
  J.CerrarObjeto();
}
