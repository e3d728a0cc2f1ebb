/*
 * Turns the game's lists into boxes (X, Y, width, height) that a bot can read: loose enemies,
 * bubbles holding a live enemy and, when asked for, visible pickups and enemy shots.
 */
#include "bot_vista.h"

#include "burbuja.h"
#include "disparo_enemigo.h"
#include "enemigo.h"
#include "juego.h"
#include "objeto_recogible.h"

namespace {

TVistaBot::TCosa Caja(const TVLMSprite& S) {
  return {S.X, S.Y, static_cast<double>(S.Width()), static_cast<double>(S.Height())};
}

}  // namespace

// Objetos and Disparos are cleared only when they are refilled, so a call without ConObjetos, or
// without an engine, leaves the previous call's boxes in them.
void TVistaBot::Mirar(const TJuego& Juego, bool ConObjetos) {
  Enemigos.clear();
  Burbujas.clear();
  Vivos = 0;
  for (const TEnemigo* E : Juego.ListaEnemigos) {
    if (E->Deaded() || E->HeMuerto) continue;
    // Vivos also counts trapped enemies.
    ++Vivos;
    if (E->Emburbujado == 0) Enemigos.push_back(Caja(*E));
  }
  for (const TBurbuja* B : Juego.ListaBurbujas)
    if (!B->Deaded() && B->EnemigoVivo()) Burbujas.push_back(Caja(*B));
  if (!ConObjetos || !Juego.MotorSprites) return;
  Objetos.clear();
  Disparos.clear();
  for (const auto& S : Juego.MotorSprites->ListaSprites()) {
    if (!S || S->Deaded() || !S->Visible) continue;
    if (dynamic_cast<const TObjetoRecogible*>(S.get()))
      Objetos.push_back(Caja(*S));
    else if (dynamic_cast<const TDisparoEnemigo*>(S.get()))
      Disparos.push_back(Caja(*S));
  }
}
