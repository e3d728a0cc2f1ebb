#include "shell/partida/demo.h"

#include <cstdlib>

#include "actors/enemigo.h"
#include "actors/jugador.h"
#include "engine/log.h"
#include "shell/juego.h"
#include "shell/partida/ventana_partida.h"

namespace {
constexpr int EjeMinimo = 16000;  // a stick pushed at least half way
}  // namespace

TDemo::TDemo(TVentanaPartida& Ventana) : FVentana(Ventana), FJuego(Ventana.Juego()) {}

bool TDemo::EsEntrada(const SDL_Event& E) {
  switch (E.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_JOYBUTTONDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
      return true;
    case SDL_JOYAXISMOTION: return std::abs(E.jaxis.value) >= EjeMinimo;
    case SDL_CONTROLLERAXISMOTION: return std::abs(E.caxis.value) >= EjeMinimo;
    case SDL_JOYHATMOTION: return E.jhat.value != SDL_HAT_CENTERED;
    default: return false;
  }
}

bool TDemo::Evento(const SDL_Event& E) {
  if (!EsEntrada(E)) return false;
  FEntrada = true;
  if (!FJuego.Demo) return false;
  FInterrumpida = true;
  return true;
}

bool TDemo::AntesDelPaso(int32_t MoveCount) {
  // A key or button still held counts as input as well as the events that came.
  const bool Entrada = FEntrada || !FVentana.EstadosEntrada().Vacio();
  FEntrada = false;
  if (FJuego.Demo) {
    if (!Entrada && !FInterrumpida) return false;
    Terminar();
    return true;
  }
  if (FJuego.EstadoJuego != 2 || Entrada || FVentana.MensajeVisible()) {
    FInactivo = 0;
    return false;
  }
  FInactivo += MoveCount;
  if (FInactivo < EsperaMenu) return false;
  if (FTablaToca && MostrarTabla) {
    FInactivo = 0;
    FTablaToca = false;
    MostrarTabla();
    return true;
  }
  Empezar();
  FTablaToca = FJuego.Demo;
  return false;
}

void TDemo::Empezar() {
  auto& J = FJuego;
  FInactivo = 0;
  if (J.ListaFases.empty()) return;
  FEstadisticas = J.Mundo.Estadisticas;
  FMejorPuntos = J.Mundo.MejorPuntos;
  FMejorPuntosFase = J.Mundo.MejorPuntosFase;
  FPowerUp = J.Mundo.Ajustes.PowerUp;
  FElegirFase = J.ElegirFase;
  FIndiceFase = J.Mundo.IndiceFase;
  FBots = J.Bots;
  FCursorY = J.CursorMenu ? J.CursorMenu->Y : 0;
  // The demo plays the game as it ships, not with the codes typed in the menu.
  J.Mundo.Ajustes.PowerUp = false;
  J.ElegirFase = false;
  const int Fase = J.Mundo.Aleatorio(0, static_cast<int>(J.ListaFases.size()) - 1);
  J.Mundo.IndiceFase = Fase - 1;  // the next stage is the one drawn
  J.Bots = BotsDemo;
  J.Demo = true;
  FInterrumpida = FJugando = false;
  FSinAvance = 0;
  LogLine("Demo on the stage " + J.ListaFases[static_cast<size_t>(Fase)].Identificador);
  J.EstadoJuego = 3;
}

bool TDemo::AlgunoJuega() const {
  for (const TJugador* P : FJuego.Mundo.ListaJugadores)
    if (P->LagMuriendo == 0) return true;
  return false;
}

int TDemo::VivosEnFase() const {
  int N = 0;
  for (const TEnemigo* E : FJuego.Mundo.ListaEnemigos)
    if (!E->HeMuerto) ++N;
  return N;
}

void TDemo::DespuesDelPaso(int32_t MoveCount) {
  auto& J = FJuego;
  if (!J.Demo) return;
  if (!FJugando) {
    if (J.EstadoJuego == 4) {
      FJugando = true;
      FVivos = VivosEnFase();
      FSinAvance = FTrasFase = 0;
    } else if (J.EstadoJuego != 3) {
      Terminar();  // no stage could be played
    }
    return;
  }
  if (J.EstadoJuego != 4) {
    Terminar();  // the game left play on its own
    return;
  }
  if (J.Mundo.Tiempos.FaseAcabada) {
    // Counted here: the stage's own clear wait stands still while nobody is in the game.
    FTrasFase += MoveCount;
    if (FTrasFase >= EsperaTrasFase) Terminar();
    return;
  }
  if (J.Mundo.ListaJugadores.empty() && J.Mundo.Tiempos.HuboGameOver) {
    if (J.Mundo.Tiempos.TiempoContinue >= EsperaTrasDerrota) Terminar();
    return;
  }
  const int Vivos = VivosEnFase();
  if (Vivos < FVivos)
    FSinAvance = 0;
  else if (AlgunoJuega())
    FSinAvance += MoveCount;  // time spent dying or coming back is not the bots' fault
  FVivos = Vivos;
  if (FSinAvance >= EsperaSinAvance) Terminar();
}

void TDemo::Devolver() {
  auto& J = FJuego;
  if (!J.Demo) return;
  J.Demo = false;
  J.Bots = FBots;
  J.Mundo.Estadisticas = FEstadisticas;
  J.Mundo.MejorPuntos = FMejorPuntos;
  J.Mundo.MejorPuntosFase = FMejorPuntosFase;
  J.Mundo.Ajustes.PowerUp = FPowerUp;
  J.ElegirFase = FElegirFase;
  J.Mundo.IndiceFase = FIndiceFase;
  if (J.CursorMenu) J.CursorMenu->Y = FCursorY;
}

void TDemo::Terminar() {
  auto& J = FJuego;
  if (J.MotorSonido) J.MotorSonido->DetenerMusica(0);
  // Preparing the menu clears the game and counts a game played: what the demo
  // changed is put back after it.
  J.Demo = false;
  J.EstadoJuego = 1;
  FVentana.VolverAlMenu();
  J.Demo = true;
  Devolver();
  FInactivo = 0;
  FInterrumpida = FJugando = false;
}
