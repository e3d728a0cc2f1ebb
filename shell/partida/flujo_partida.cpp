/*
 * Connects the stage flow to its window and runs the play state. The constructor fills FContexto
 * with the engine, the graphics lists, the enemy tables and callbacks into the window, then
 * registers itself in Mundo.Flujo so actors can call back; the destructor undoes both. PasoJugar
 * is the tick of state 4: joins, then either the continue countdown, the clear wait or normal
 * play, then the engine's move and the drawing. The player-choice helpers only prefer players that
 * hold the stage and are not dying, and SubirRecord turns one local human's score into a record
 * for the window to send.
 */
#include "shell/partida/flujo_partida.h"
#include "shell/partida/red_partida.h"

#include <algorithm>
#include <cmath>

#include "actors/jugador.h"
#include "engine/log.h"
#include "stage/mapa.h"
#include "shell/partida/marcador.h"
#include "shell/juego.h"
#include "shell/partida/ventana_partida.h"
#include "web/record.h"
#include "world/regalo_especial.h"

TFlujoPartida::TFlujoPartida(TVentanaPartida& Ventana)
    : FVentana(Ventana), FJuego(Ventana.Juego()), FMarcador(std::make_unique<TMarcador>(Ventana)) {
  // Some of these may still be null before the loading state; Conectar reads them again.
  FContexto.MotorSprites = FJuego.MotorSprites.get();
  FContexto.GraficosFase = FJuego.GraficosFase.get();
  FContexto.GraficosEnemigos = FJuego.GraficosEnemigos.get();
  FContexto.InfoEnemigos = &FJuego.Mundo.InfoEnemigos;
  FContexto.InfoBosses = &FJuego.Mundo.InfoBosses;
  FContexto.CarpetaPrograma = FJuego.CarpetaPrograma;
  FContexto.Texto = [this](const std::string& Clave) { return FVentana.Texto(Clave); };
  FContexto.Mensaje = [this](const std::string&, const std::string& Texto) {
    // Marks that the stage explained its failure, so EmpezarFase does not show m32 on top of it.
    FMensajeMostrado = true;
    FVentana.Mensaje(Texto);
  };
  FContexto.TipoFrutaFinal = &FJuego.Mundo.Tiempos.TipoFrutaFinal;
  FContexto.NombreFase = &FJuego.Mundo.NombreFase;
  FContexto.LimpiarActores = [this] { LimpiarActores(); };
  // The demo skips a broken stage quietly: nobody is there to read the message.
  AvisarErrorCarga = [this] {
    if (!FJuego.Demo) FVentana.Mensaje(FVentana.Texto("m32"));
  };
  FJuego.Mundo.Flujo = this;
}

TFlujoPartida::~TFlujoPartida() {
  FMapa.reset();
  FJuego.Mundo.Mapa = nullptr;
  // Only cleared while it still points here, so a flow registered later is not unhooked.
  if (FJuego.Mundo.Flujo == this) FJuego.Mundo.Flujo = nullptr;
}

void TFlujoPartida::Conectar() {
  // The engine and the lists exist from the loading state on.
  FContexto.MotorSprites = FJuego.MotorSprites.get();
  FContexto.GraficosFase = FJuego.GraficosFase.get();
  FContexto.GraficosEnemigos = FJuego.GraficosEnemigos.get();
}

void TFlujoPartida::PasoJugar(int32_t MoveCount) {
  AtenderUniones(MoveCount);
  auto& Motor = *FJuego.MotorSprites;
  // With nobody in the game, the continue time grows; once it passes 20000 ms a demo goes to state
  // 1, and a game calls TerminarPartida, which here also just sets state 1.
  if (FJuego.Mundo.ListaJugadores.empty()) {
    FJuego.Mundo.Tiempos.TiempoContinue += MoveCount;
    if (FJuego.Mundo.Tiempos.TiempoContinue > 20000) {
      if (FJuego.MotorSonido) FJuego.MotorSonido->DetenerMusica(0);
      // The demo goes back to the menu; a game shows its final score first.
      if (FJuego.Demo) FJuego.EstadoJuego = 1;
      else FVentana.TerminarPartida(false);
    }
    // Nothing moves behind the continue panel, but the stage is still drawn.
    Motor.NoMove();
    PintarPantalla(MoveCount);
    return;
  }
  if (FJuego.Mundo.Tiempos.FaseAcabada) {
    Avanzar(FJuego.Mundo.Tiempos.TiempoFaseAcabada, MoveCount);
    // After more than 7000 ms of clear wait, results are stored, each local player's record is
    // sent as a win, and state 3 starts the transition. Timers and random bubbles do not run
    // during this wait.
    if (FJuego.Mundo.Tiempos.TiempoFaseAcabada > 7000) {
      FResultados.FaseSuperada(FJuego.Mundo);
      // Uploading may add chat lines; copy the list first.
      const std::vector<TJugador*> Jugadores = FJuego.Mundo.ListaJugadores;
      for (TJugador* J : Jugadores)
        if (J->Local) SubirRecord(J, true);
      FJuego.EstadoJuego = 3;
      return;
    }
  } else {
    Avanzar(FJuego.Mundo.Tiempos.TiempoJugado, MoveCount);
    ContarTemporizadores(MoveCount);
    SoltarBurbujasAlAzar();
  }
  // Time in stage counts in both the clear wait and normal play.
  Avanzar(FJuego.Mundo.Tiempos.TiempoEnFase, MoveCount);
  FResultados.Paso(FJuego.Mundo, MoveCount);
  Motor.Move(MoveCount);
  Motor.Dead();
  PintarPantalla(MoveCount);
}

void TVentanaPartida::TerminarPartida(bool) { Juego().EstadoJuego = 1; }

void TFlujoPartida::PintarPantalla(int32_t MoveCount) { FMarcador->PintarPantalla(MoveCount); }

void TFlujoPartida::Pausar(int32_t Milisegundos) {
  // The window stays responsive; a headless run only moves its clock on.
  FVentana.Dormir(static_cast<uint32_t>(std::max(0, Milisegundos)));
  FVentana.ProcesarMensajes();
}

bool TFlujoPartida::JuegoEnCurso() const { return FJuego.EstadoJuego == 4; }

int16_t TFlujoPartida::ElegirRegaloEspecial() { return ::ElegirRegaloEspecial(FJuego.Mundo); }

namespace {
// A player holds the loaded stage and is not in the middle of dying.
bool Jugando(const TJugador* J) { return J->TengoLaFase && J->LagMuriendo == 0; }
}  // namespace

int16_t TFlujoPartida::JugadorAlAzar() {
  const auto& L = FJuego.Mundo.ListaJugadores;
  if (L.empty()) return -1;
  const int N = static_cast<int>(L.size());
  int i = FJuego.Mundo.Aleatorio(0, N - 1);
  // Starts at a random player and steps forward at most N-1 times to the first that is playing.
  // With N = 3, a start at 1 and players 1 and 2 not playing, it checks 1 and 2 and returns player
  // 0 without checking it. Gives -1 with no players.
  for (int Pasos = 0; Pasos < N - 1 && !Jugando(L[static_cast<size_t>(i)]); ++Pasos) i = (i + 1) % N;
  return L[static_cast<size_t>(i)]->IndiceColor;
}

int16_t TFlujoPartida::JugadorMasCercano(double X, double Y) {
  const auto& L = FJuego.Mundo.ListaJugadores;
  if (L.empty()) return -1;
  int16_t Mejor = L.front()->IndiceColor;
  double Distancia = 9999999;
  for (const TJugador* J : L) {
    if (!Jugando(J)) continue;
    const double D = std::hypot(X - J->X, Y - J->Y);
    // With <= a tie goes to the later player in the list. If nobody is playing, the first player's
    // colour is returned.
    if (D <= Distancia) {
      Distancia = D;
      Mejor = J->IndiceColor;
    }
  }
  return Mejor;
}

void TFlujoPartida::SubirRecord(TJugador* Jugador, bool Victoria) {
  // In a network session every computer sends its own players' records only.
  if (!Jugador || Jugador->Bot || !Jugador->Local) return;
  // Only the player whose team is this computer's own in the session is sent.
  if (FJuego.Red && Jugador->Equipo != FJuego.Red->Sesion().Yo()) return;
  TRecord R;
  // Without a loaded map the record uses the stage name, with an empty version and CRC.
  R.Fase = FMapa ? FMapa->Identificador : FJuego.Mundo.NombreFase;
  R.VersionFase = FMapa ? FMapa->Version : "";
  R.CRCFase = FMapa ? FMapa->CRC : "";
  R.Nombre = Jugador->Nombre;
  R.ContrasenyaMD5 = Jugador->ContrasenyaMD5;
  R.Pais = Jugador->Pais;
  R.Puntos = Jugador->Puntos;
  R.PuntosFase = Jugador->PuntosFase;
  R.Victoria = Victoria;
  R.SubirOffline = Jugador->SubirOffline;
  FVentana.SubirRecord(R);
}
