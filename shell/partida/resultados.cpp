/*
 * Keeps one row per player instance, matched by the player's sprite reference. Fila creates a row
 * the first time Paso or FaseSuperada sees a player. Those calls then add time and stages and copy
 * score and stage. Ordenadas returns a sorted copy, leaving the stored order intact.
 */
#include "shell/partida/resultados.h"

#include <algorithm>

#include "actors/jugador.h"
#include "world/mundo.h"

TResultadoJugador& TResultadosPartida::Fila(TJugador& J) {
  for (TResultadoJugador& F : FFilas)
    if (F.Jugador.Get() == &J) return F;
  TResultadoJugador F;
  F.Puesto = J.IndiceColor;
  F.Nombre = J.Nombre;
  F.Color = J.Color();
  F.Bot = J.Bot;
  F.Local = J.Local;
  F.Jugador = &J;
  FFilas.push_back(std::move(F));
  return FFilas.back();
}

void TResultadosPartida::Paso(const TMundo& Mundo, int32_t MoveCount) {
  for (TJugador* J : Mundo.ListaJugadores) {
    TResultadoJugador& F = Fila(*J);
    F.TiempoMs += MoveCount;
    F.Puntos = J->Puntos;
    if (!Mundo.NombreFase.empty() && Mundo.IndiceFase >= 0) {
      F.Fase = Mundo.NombreFase;
      F.NumeroFase = Mundo.IndiceFase + 1;
    }
  }
}

void TResultadosPartida::FaseSuperada(const TMundo& Mundo) {
  for (TJugador* J : Mundo.ListaJugadores) {
    TResultadoJugador& F = Fila(*J);
    ++F.Fases;
    F.Puntos = J->Puntos;
  }
}

std::vector<TResultadoJugador> TResultadosPartida::Ordenadas() const {
  std::vector<TResultadoJugador> R = FFilas;
  // A stable sort, so equal scores keep the order in which the players joined.
  std::stable_sort(R.begin(), R.end(), [](const auto& A, const auto& B) { return A.Puntos > B.Puntos; });
  return R;
}
