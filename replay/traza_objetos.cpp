// The items' and elements' part of a trace line.
#include "actors/agua.h"
#include "actors/collar.h"
#include "actors/fruta.h"
#include "actors/fruta_grande.h"
#include "actors/fuego.h"
#include "world/mundo.h"
#include "actors/rayo.h"
#include "actors/regalo.h"
#include "replay/traza.h"

namespace {

void Objeto(TJsonTraza& J, const char* Que, int32_t Tipo, const TVLMSprite& S) {
  J.AbrirObjeto();
  J.Texto("what", Que);
  J.Entero("kind", Tipo);
  J.Numero("x", S.X);
  J.Numero("y", S.Y);
  J.CerrarObjeto();
}

}  // namespace

// Items in the sprite engine's order; a gift only once it shows. A fruit shows the kind
// it was made with: a clear's bubble fruit keeps TipoFruta 7 for the statistics but
// shows (and reports) the stage's end fruit kind.
void TrazaObjetos(const TMundo& Mundo, TJsonTraza& J) {
  J.AbrirLista("items");
  if (Mundo.MotorSprites)
    for (const auto& S : Mundo.MotorSprites->ListaSprites()) {
      if (!S || S->Deaded()) continue;
      if (const auto* F = dynamic_cast<const TFruta*>(S.get()))
        Objeto(J, "fruit", F->AnimStart, *F);
      else if (const auto* G = dynamic_cast<const TFrutaGrande*>(S.get()))
        Objeto(J, "bigfruit", G->TipoFruta, *G);
      else if (const auto* R = dynamic_cast<const TRegalo*>(S.get()); R && R->Mostrado())
        Objeto(J, "gift", R->Tipo, *R);
    }
  J.CerrarLista();
}

// Live sprites of each element; water counts the segments of its streams.
void TrazaElementos(const TMundo& Mundo, TJsonTraza& J) {
  int Fuego = 0, Agua = 0, Rayo = 0, Collar = 0;
  if (Mundo.MotorSprites)
    for (const auto& S : Mundo.MotorSprites->ListaSprites()) {
      if (!S || S->Deaded()) continue;
      if (dynamic_cast<const TFuego*>(S.get()))
        ++Fuego;
      else if (const auto* A = dynamic_cast<const TAgua*>(S.get()))
        Agua += A->Largo;
      else if (dynamic_cast<const TRayo*>(S.get()))
        ++Rayo;
      else if (dynamic_cast<const TCollar*>(S.get()))
        ++Collar;
    }
  J.AbrirObjeto("elements");
  J.Entero("fire", Fuego);
  J.Entero("water", Agua);
  J.Entero("lightning", Rayo);
  J.Entero("necklace", Collar);
  J.CerrarObjeto();
}
