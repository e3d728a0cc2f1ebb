/*
 * Runs the eleven drawing families in the listed order on one catalogue. When a family returns
 * false, a failure is recorded through Fallo and the loop goes on to the next family.
 */
#include "tools/assets/arte.h"
#include "tools/assets/arte_objetos.h"

namespace assets {

void DibujarTodo(Catalogo& Cat) {
  using Familia = bool (*)(Catalogo&);
  const Familia Familias[] = {DibujarFuentes, DibujarJugadores, DibujarBurbujas, DibujarEfectos, DibujarDisparos,
                              DibujarMarcador, DibujarLogo, DibujarEnemigos, DibujarBallenaYJefe,
                              DibujarObjetos, DibujarObjetosReserva};
  for (Familia F : Familias) {
    if (!F(Cat)) Cat.Fallo("a family of graphics could not be drawn");
  }
}

}  // namespace assets
