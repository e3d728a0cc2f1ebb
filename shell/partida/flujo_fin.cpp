// The stage events, the clear and its end fruit.
#include "actors/burbuja.h"
#include "actors/enemigo.h"
#include "actors/fabrica_enemigos.h"
#include "shell/partida/flujo_partida.h"
#include "actors/jugador.h"
#include "stage/mapa.h"
#include "actors/objetos_fase.h"
#include "shell/juego.h"
#include "shell/partida/ventana_partida.h"
#include "world/regalo_especial.h"

void TFlujoPartida::LanzarEvento(const TEvento& E) {
  const char Clase = E.ClaseEnemigo.empty() ? ' ' : E.ClaseEnemigo[0];
  if (Clase == 'B')
    LanzarRegaloEvento(FJuego.Mundo, E);
  else if (Clase == 'N' || Clase == 'M')
    CrearEnemigoDeEvento(FJuego.Mundo, E);
}

void TFlujoPartida::CrearEnemigos() {
  if (!FMapa) return;
  // A copy: creating an actor may not change the stage's list, but nothing relies on it.
  const std::vector<TEvento> Eventos = FMapa->ListaEventosEnemigos;
  for (const TEvento& E : Eventos) LanzarEvento(E);
}

void TFlujoPartida::ComprobarFinFase() {
  if (FJuego.Mundo.Tiempos.FaseAcabada) return;
  TEnemigo* Primero = nullptr;
  int Vivos = 0;
  for (TEnemigo* E : FJuego.Mundo.ListaEnemigos) {
    if (E->HeMuerto) continue;
    if (!Primero) Primero = E;
    ++Vivos;
  }
  if (Vivos == 0)
    FinalizarFase(false);
  else if (Vivos == 1)
    Primero->Enfadado = true;
}

void TFlujoPartida::ConvertirEnemigos(int16_t TipoA, int16_t TipoB) {
  // Killing an enemy may end the stage and change the list: walk a copy of handles.
  std::vector<TVLMSpriteRef<TEnemigo>> Enemigos(FJuego.Mundo.ListaEnemigos.begin(), FJuego.Mundo.ListaEnemigos.end());
  for (const auto& R : Enemigos) {
    TEnemigo* E = R.Get();
    if (!E) continue;
    if (TipoA == -1) {
      E->Dead();
    } else if (!E->HeMuerto) {
      E->TipoFruta = E->Emburbujado <= 0 ? TipoA : TipoB;
      E->Matar();
    }
  }
  FinalizarFase(TipoA == -1);
}

void TFlujoPartida::FinalizarFase(bool SinFruta) {
  auto& J = FJuego;
  // A second clear of the same stage (a gift during the clear wait, the pops below
  // checking the end again) neither restarts the wait nor gives a second end fruit.
  if (J.Mundo.Tiempos.FaseAcabada) return;
  J.Mundo.Tiempos.FaseAcabada = true;
  J.Mundo.Tiempos.TiempoFaseAcabada = 0;
  if (J.Mundo.Tiempos.TipoFrutaFinal >= 0) CrearFrutaFinal(J.Mundo, J.Mundo.Tiempos.TipoFrutaFinal);
  if (!SinFruta && J.Mundo.Tiempos.TipoFrutaFinal == -1) ElegirFrutaFinal();
  std::vector<TVLMSpriteRef<TBurbuja>> Burbujas(J.Mundo.ListaBurbujas.begin(), J.Mundo.ListaBurbujas.end());
  for (const auto& R : Burbujas) {
    TBurbuja* B = R.Get();
    if (!B || B->Deaded()) continue;
    if (SinFruta) {
      B->Visible = false;
      B->Dead();
    } else {
      ExplotarBurbuja(J.Mundo, B, nullptr, true);
    }
  }
}

void TFlujoPartida::ElegirFrutaFinal() {
  auto& J = FJuego;
  if (FMapa && FMapa->FrutasAlAcabar >= 0) {
    J.Mundo.Tiempos.TipoFrutaFinal = static_cast<int16_t>(FMapa->FrutasAlAcabar + 27);
    return;
  }
  std::vector<int32_t> Puntos;
  for (const TJugador* P : J.Mundo.ListaJugadores) Puntos.push_back(P->Puntos);
  J.Mundo.Tiempos.TipoFrutaFinal = FrutaFinalPorPuntos(Puntos.data(), static_cast<int>(Puntos.size()));
}
