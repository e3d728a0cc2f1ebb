// The enemy parts of a play trace line.
#include "ballena.h"
#include "disparo_enemigo.h"
#include "enemigo.h"
#include "juego.h"
#include "traza.h"

namespace {

// Counts the sprite engine's entries that are set, not Deaded and whose dynamic type is T or
// derives from it; with no engine the count is 0.
template <class T>
int ContarVivos(const TJuego& Juego) {
  int N = 0;
  if (Juego.MotorSprites)
    for (const auto& S : Juego.MotorSprites->ListaSprites())
      if (S && !S->Deaded() && dynamic_cast<const T*>(S.get())) ++N;
  return N;
}

}  // namespace

void TrazaEnemigos(const TJuego& Juego, TJsonTraza& J) {
  J.AbrirLista("enemies");
  // Deaded enemies are left out, so the list has one object per remaining enemy in ListaEnemigos
  // order; "dead" comes from HeMuerto, which can still be true here.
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
