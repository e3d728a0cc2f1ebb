// The stage transition and the loading of a stage.
#include <SDL.h>

#include <filesystem>

#include "shell/partida/flujo_partida.h"
#include "shell/partida/jugadores.h"
#include "engine/texto_utf8.h"
#include "actors/jugador.h"
#include "stage/lista_fases.h"
#include "engine/log.h"
#include "stage/mapa.h"
#include "shell/juego.h"
#include "shell/partida/ventana_partida.h"
#include "actors/puntuacion.h"
#include "stage/ruta_fase.h"

void TFlujoPartida::PasoSiguienteFase() {
  auto& J = FJuego;
  // After the last stage the game is over: the ending, not a scroll into nothing.
  if (FMapa && !J.Demo && J.Mundo.IndiceFase + 1 >= static_cast<int32_t>(J.ListaFases.size())) {
    LiberarMapa();
    FVentana.TerminarPartida(true);
    return;
  }
  // No stage loaded yet: a new game starts from the menu, and its bots join now.
  if (!FMapa) {
    FResultados.Empezar();
    UnirBots(J);
  }
  if (J.CursorMenu) J.CursorMenu->Visible = false;
  ++J.Mundo.Estadisticas.FasesIniciadas;
  ++J.Mundo.Estadisticas.FasesIniciadas2;
  if (J.MotorSonido) {
    if (J.Mundo.IndiceFase == -1) {
      J.MotorSonido->ReproducirMusica("INTRO", 0, 0);
      J.MotorSonido->ProximaMusica("NORMAL", -1, 0);
    } else {
      J.MotorSonido->ReproducirMusica("NORMAL", -1, 0);
    }
  }
  for (const auto& S : J.MotorSprites->ListaSprites()) {
    if (auto* P = dynamic_cast<TPuntuacion*>(S.get())) {
      P->Visible = false;
      P->Dead();
    }
  }
  Desplazar();
  if (FVentana.SeCierra() || FVentana.DemoInterrumpida()) return;
  // A stage that cannot be loaded is skipped; the game never runs without a map.
  for (;;) {
    ++J.Mundo.IndiceFase;
    if (J.Mundo.IndiceFase >= static_cast<int32_t>(J.ListaFases.size())) {
      LiberarMapa();
      // The stages left could not be loaded: a game that was played ends as a whole one.
      if (!J.Demo && !FResultados.Vacia()) FVentana.TerminarPartida(true);
      else J.EstadoJuego = 1;
      return;
    }
    if (EmpezarFase()) break;
    if (FVentana.SeCierra()) return;
  }
  J.EstadoJuego = 4;
  SDL_ShowCursor(SDL_DISABLE);
}

void TFlujoPartida::Desplazar() {
  auto& J = FJuego;
  auto& Motor = *J.MotorSprites;
  double Objetivo = 70;
  for (int f = 0; f <= 480; ++f) {
    Motor.SetY(Motor.Y() - 1);
    for (TJugador* P : J.Mundo.ListaJugadores) {
      P->Y += 1;
      if (P->IndiceColor > 0) Objetivo = P->IndiceColor % 2 ? 70 : 530;
      P->X += (Objetivo - P->X) / (481 - f);
      P->Y += (f + 410 - P->Y) / (481 - f);
      P->AnimPos = 43 + (f / 64) % 4;
      P->Posicion = 43;
      P->SubPosicion = (f / 64) % 4;
    }
    FVentana.LimpiarLienzo();
    Motor.Move(4);
    Motor.Draw();
    FVentana.EsperarTick();
    FVentana.Presentar();
    FVentana.ProcesarMensajes();
    if (FVentana.SeCierra() || FVentana.Terminado() || FVentana.DemoInterrumpida()) break;
  }
  FVentana.ReiniciarTemporizador();
}

bool TFlujoPartida::EmpezarFase() {
  auto& J = FJuego;
  const std::string Id = J.ListaFases[static_cast<size_t>(J.Mundo.IndiceFase)].Identificador;
  CargarFase(Id);
  if (!FMapa) {
    LogLine("Stage " + Id + " (catalogue position " + std::to_string(J.Mundo.IndiceFase) +
            ") could not be loaded: skipped");
    if (!FMensajeMostrado && AvisarErrorCarga) AvisarErrorCarga();
    return false;
  }
  J.Mundo.Tiempos.TiempoContinue = 0;
  J.Mundo.Tiempos.HuboGameOver = false;
  J.Mundo.Tiempos.FaseAcabada = false;
  J.Mundo.Tiempos.TiempoFaseAcabada = 0;
  J.Mundo.Tiempos.AguaActiva = J.Mundo.Tiempos.SinDisparos = J.Mundo.Tiempos.RelojActivo = false;
  J.Mundo.Tiempos.TiempoReloj = 0;
  J.Tecleado.clear();
  FVentana.ProcesarMensajes();
  if (FVentana.SeCierra() || !FMapa) return false;
  FMapa->LeerEnemigos();
  CrearEnemigos();
  FMapa->LeerObjetosMapa();
  // A stage without enemies could never be cleared: it counts as cleared at once, and
  // the game moves on once its players have had the usual wait.
  if (J.Mundo.ListaEnemigos.empty() && Mayusculas(Id) != NombreFaseExtend) {
    LogLine("Stage " + Id + " has no enemy: it counts as cleared");
    FinalizarFase(false);
  }
  FVentana.LimpiarLienzo();
  FVentana.Presentar();
  J.Mundo.Tiempos.TiempoJugado = 0;
  auto& Motor = *J.MotorSprites;
  Motor.SetX(0);
  Motor.SetY(0);
  Motor.Move(1);
  Motor.Dead();
  Motor.Draw();
  return true;
}

void TFlujoPartida::CargarFase(const std::string& Id) {
  auto& J = FJuego;
  FVentana.ProcesarMensajes();
  LiberarMapa();
  FMensajeMostrado = false;
  try {
    // The player's own copy of a stage comes before the shipped one.
    const std::string Carpeta = BuscarCarpetaFase(J.Carpetas.CarpetasFases(), Id);
    if (EsCarpetaDeFase(Carpeta)) {
      for (TJugador* P : J.Mundo.ListaJugadores) {
        P->Reiniciar(false, false, false);
        P->TengoLaFase = true;
        P->PuntosFase = 0;
      }
      Conectar();
      FContexto.CarpetaMapas = std::filesystem::path(Carpeta).parent_path().string();
      auto M = std::make_unique<TMapa>(FContexto, Id);
      if (M->MapaCorrecto) {
        J.MotorSprites->SetX(0);
        J.MotorSprites->SetY(0);
        FMapa = std::move(M);
        J.Mundo.Mapa = FMapa.get();
        J.Mundo.NombreFase = Id;
      }
    } else {
      LogLine("Stage " + Id + ": Info.ini, mapa.pmg or eventos.pme is missing");
    }
  } catch (const std::exception& E) {
    VLMLog().LogError(NombreClase(E), E.what(), "loading the stage " + Id);
    FMapa.reset();
    J.Mundo.Mapa = nullptr;
  }
  if (!FMapa) J.Mundo.NombreFase.clear();
  J.Mundo.Tiempos.TiempoEnFase = 0;
  J.Mundo.Tiempos.AcumHurryUp = J.Mundo.Tiempos.AcumBallena = 0;
  J.Mundo.Tiempos.HurryUpLanzado = J.Mundo.Tiempos.BallenaLanzada = false;
}

void TFlujoPartida::LiberarMapa() {
  FJuego.Mundo.Mapa = nullptr;
  FMapa.reset();
  FJuego.Mundo.NombreFase.clear();
}

void TFlujoPartida::LimpiarActores() {
  auto& J = FJuego;
  if (!J.MotorSprites) return;
  for (const auto& S : J.MotorSprites->ListaSprites()) {
    TVLMSprite* P = S.get();
    if (!P || P == J.CursorMenu || P == J.SpriteMarcoChat || dynamic_cast<TJugador*>(P)) continue;
    P->Dead();
  }
  J.Mundo.ListaEnemigos.clear();
  J.Mundo.TablaEnemigos.fill(nullptr);
  J.Mundo.ListaBurbujas.clear();
}
