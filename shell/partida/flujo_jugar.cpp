// Players joining, the stage timers and the bubbles a stage releases at random.
#include "actors/aviso.h"
#include "actors/ballena.h"
#include "actors/burbuja.h"
#include "actors/enemigo.h"
#include "shell/partida/flujo_partida.h"
#include "shell/partida/jugadores.h"
#include "actors/jugador.h"
#include "engine/log.h"
#include "stage/mapa.h"
#include "shell/juego.h"
#include "shell/partida/ventana_partida.h"

// Only seats 1 to 8 are looked at. A free seat with a pending name loses the tick's ms from its
// wait and joins once the wait drops below zero: a wait of 100 with ticks of 60 goes to 40, then
// to -20, and the player joins on the second tick.
void TFlujoPartida::AtenderUniones(int32_t MoveCount) {
  for (int i = 1; i <= 8; ++i) {
    if (FJuego.Mundo.Jugadores[static_cast<size_t>(i)] || FJuego.NombrePendiente[static_cast<size_t>(i)].empty()) continue;
    FJuego.EsperaPendiente[static_cast<size_t>(i)] -= MoveCount;
    if (FJuego.EsperaPendiente[static_cast<size_t>(i)] < 0) Unirse(i);
  }
}

void TFlujoPartida::Unirse(int Puesto) {
  auto& J = FJuego;
  const auto i = static_cast<size_t>(Puesto);
  if (J.PuestoChat == 0) {
    J.PuestoChat = static_cast<int16_t>(Puesto);
    // The profile of the first player becomes the one the options open with (not a bot's).
    if (!J.Demo && J.IndicePerfil >= 0 && J.IndicePerfil < static_cast<int>(J.ListaPerfiles.size())) {
      J.FicheroConfiguracion.Ini().SetValue("Perfil", "Nombre", J.ListaPerfiles[static_cast<size_t>(J.IndicePerfil)].c_str());
      if (!J.FicheroConfiguracion.Guardar()) LogLine("ERROR writing the current profile to the configuration");
    }
  }
  // The name is copied before the pending slot is cleared, so CrearJugador still gets it.
  const std::string Nombre = J.NombrePendiente[i];
  J.NombrePendiente[i].clear();
  CrearJugador(J, Puesto, Nombre);
  // Seats 1 to 4 count as low entries, 5 to 8 as high ones.
  if (Puesto <= 4)
    ++J.Mundo.Estadisticas.EntradasBajas;
  else
    ++J.Mundo.Estadisticas.EntradasAltas;
  // Only the first player in the list starts the music; if INTRO is playing it is left alone,
  // since the transition already queued NORMAL after it.
  if (J.Mundo.ListaJugadores.size() == 1 && J.MotorSonido && J.MotorSonido->MusicaSonando() != "INTRO")
    J.MotorSonido->ReproducirMusica("NORMAL", -1, 0);
}

void TFlujoPartida::ContarTemporizadores(int32_t MoveCount) {
  auto& J = FJuego;
  // While the clock gift runs, only its countdown moves, floored at 0, and the hurry-up and whale
  // waits stand still.
  if (J.Mundo.Tiempos.RelojActivo) {
    J.Mundo.Tiempos.TiempoReloj = std::max(0, J.Mundo.Tiempos.TiempoReloj - MoveCount);
    return;
  }
  if (!FMapa) return;
  // Each of the two events fires once per stage, when its total goes strictly above the map's
  // limit; CargarFase resets the flags and totals for the next stage.
  if (!J.Mundo.Tiempos.HurryUpLanzado) {
    J.Mundo.Tiempos.AcumHurryUp += MoveCount;
    if (J.Mundo.Tiempos.AcumHurryUp > FMapa->TiemHurryUp) {
      J.Mundo.Tiempos.HurryUpLanzado = true;
      J.Mundo.Tiempos.AcumHurryUp = 0;
      ++J.Mundo.Estadisticas.HurryUps;
      for (TEnemigo* E : J.Mundo.ListaEnemigos) E->Enfadado = true;
      J.MotorSprites->Crear<TAviso>(J.Mundo, std::string("HurryUp"), int16_t{0}, 120.0, 470.0, J.Mundo.ColorBlanco);
      if (J.MotorSonido) {
        J.MotorSonido->ReproducirMusica("HURRYUP", 0, 0);
        J.MotorSonido->ProximaMusica("RAPIDA", -1, 0);
      }
    }
  }
  if (!J.Mundo.Tiempos.BallenaLanzada) {
    J.Mundo.Tiempos.AcumBallena += MoveCount;
    if (J.Mundo.Tiempos.AcumBallena > FMapa->TiemBallena) {
      J.Mundo.Tiempos.BallenaLanzada = true;
      J.Mundo.Tiempos.AcumBallena = 0;
      ++J.Mundo.Estadisticas.Ballenas;
      // The loop walks a copy of the player list, and only players that are not dying get a whale.
      const std::vector<TJugador*> Jugadores = J.Mundo.ListaJugadores;
      for (TJugador* P : Jugadores)
        if (P->LagMuriendo == 0) J.MotorSprites->Crear<TBallena>(J.Mundo, P);
      if (J.MotorSonido) J.MotorSonido->ReproducirSonido("BallenaBlanca");
    }
  }
}

void TFlujoPartida::SoltarBurbujasAlAzar() {
  if (!FMapa) return;
  auto& J = FJuego;
  const TMapa& M = *FMapa;
  // One chance in (800 div rate) per tick and release point; a rate above 800 always hits.
  auto Toca = [&](int Tasa) {
    // Integer division: a rate of 200 gives n = 4, one chance in four; a rate of 500 gives n = 1
    // and 801 gives n = 0, both always hit.
    const int n = 800 / Tasa;
    return n <= 1 || J.Mundo.Aleatorio(0, n - 1) == 0;
  };
  auto Soltar = [&](int X, int Y, int16_t Tipo) {
    J.MotorSprites->Crear<TBurbuja>(J.Mundo, double(X), double(Y), J.Mundo.ColorBlanco, nullptr, Tipo);
  };
  // Fire, lightning, water and normal map to types 1, 2, 3 and 0, and each one with a positive
  // rate is tried at both release points.
  const std::pair<int16_t, int16_t> Tasas[] = {
      {M.BurbujasFuego, 1}, {M.BurbujasRayo, 2}, {M.BurbujasAgua, 3}, {M.BurbujasNormal, 0}};
  for (const auto& [Tasa, Tipo] : Tasas) {
    if (Tasa <= 0) continue;
    for (int Punto = 1; Punto <= 2; ++Punto) {
      if (!Toca(Tasa)) continue;
      int16_t T = Tipo;
      if (Tipo == 0) {
        // A normal bubble becomes special 6 times in 20: r = 3 gives type 7, while r from 6 to 19
        // keeps type 0.
        const int r = J.Mundo.Aleatorio(0, 19);
        if (r < 6) T = static_cast<int16_t>(r + 4);
      }
      if (Punto == 1)
        Soltar(M.Burbujas_X1, M.Burbujas_Y1, T);
      else
        Soltar(M.Burbujas_X2, M.Burbujas_Y2, T);
    }
  }
  // Apart from the map's rates, one tick in 65536 releases a type 10 bubble at the first point.
  if (J.Mundo.Aleatorio(0, 65535) == 15) Soltar(M.Burbujas_X1, M.Burbujas_Y1, 10);
}
