/*
 * Fills a TVistaBot from the game world each time the bot looks. Enemy and bubble boxes come from
 * the world's own lists. When asked, item, enemy-shot and whale boxes are sorted out of the sprite
 * engine's list by each sprite's dynamic type. The verdict for each type is remembered in FClases,
 * so later frames compare type_info pointers instead of casting again.
 */
#include "bots/bot_vista.h"

#include <algorithm>

#include "actors/ballena.h"
#include "actors/burbuja.h"
#include "actors/disparo_enemigo.h"
#include "actors/enemigo.h"
#include "world/mundo.h"
#include "actors/objeto_recogible.h"

namespace {

TVistaBot::TCosa Caja(const TVLMSprite& S) {
  return {S.X, S.Y, static_cast<double>(S.Width()), static_cast<double>(S.Height())};
}

}  // namespace

void TVistaBot::Mirar(const TMundo& Mundo, bool ConObjetos) {
  Enemigos.clear();
  Burbujas.clear();
  // Vivos counts every enemy not dead, trapped or free; only those whose Emburbujado is zero go
  // into Enemigos.
  Vivos = 0;
  for (const TEnemigo* E : Mundo.ListaEnemigos) {
    if (E->Deaded() || E->HeMuerto) continue;
    ++Vivos;
    if (E->Emburbujado == 0) Enemigos.push_back(Caja(*E));
  }
  for (const TBurbuja* B : Mundo.ListaBurbujas)
    if (!B->Deaded() && B->EnemigoVivo()) Burbujas.push_back(Caja(*B));
  // Returning here leaves Objetos, Disparos and Ballenas as the last full look filled them.
  if (!ConObjetos || !Mundo.MotorSprites) return;
  Objetos.clear();
  Disparos.clear();
  Ballenas.clear();
  for (const auto& S : Mundo.MotorSprites->ListaSprites()) {
    if (!S || S->Deaded() || !S->Visible) continue;
    const std::type_info* Tipo = &typeid(*S);
    auto It = std::find_if(FClases.begin(), FClases.end(), [&](const auto& C) { return C.first == Tipo; });
    if (It == FClases.end()) {
      // The casts are tried in this order, so a class that derives from more than one of these
      // types counts as the first that matches.
      const TClase C = dynamic_cast<const TObjetoRecogible*>(S.get())  ? Objeto
                       : dynamic_cast<const TDisparoEnemigo*>(S.get()) ? Disparo
                       : dynamic_cast<const TBallena*>(S.get())         ? Ballena
                                                                        : Otra;
      It = FClases.insert(FClases.end(), {Tipo, C});
    }
    if (It->second == Objeto) Objetos.push_back(Caja(*S));
    if (It->second == Disparo) Disparos.push_back(Caja(*S));
    if (It->second == Ballena) Ballenas.push_back(Caja(*S));
  }
}
