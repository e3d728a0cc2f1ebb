// The stage transition and the loading of a stage.
#include <SDL.h>

#include <filesystem>

#include "bot.h"
#include "flujo_partida.h"
#include "global.h"
#include "jugador.h"
#include "lista_fases.h"
#include "log.h"
#include "mapa.h"
#include "principal.h"
#include "puntuacion.h"
#include "ruta_fase.h"

// Moves play to the next stage that loads. When no map is loaded the bots join first. Music is
// INTRO then NORMAL when IndiceFase is still -1, otherwise NORMAL alone. Each TPuntuacion sprite
// is hidden and marked dead before the scroll. The stage index then advances until one loads.
// Running past the catalogue's end frees the map and sets EstadoJuego to 1. A loaded stage sets it
// to 4 and hides the mouse cursor.
void TFlujoPartida::PasoSiguienteFase() {
  auto& J = FJuego;
  // No stage loaded yet: a new game starts from the menu, and its bots join now.
  if (!FMapa) UnirBots(J);
  if (J.CursorMenu) J.CursorMenu->Visible = false;
  ++J.FasesIniciadas;
  ++J.FasesIniciadas2;
  if (J.MotorSonido) {
    if (J.IndiceFase == -1) {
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
  // Leaving here keeps IndiceFase and EstadoJuego as they were, so no stage is skipped or started.
  if (FPrincipal.Cerrando || FPrincipal.DemoInterrumpida()) return;
  // A stage that cannot be loaded is skipped; the game never runs without a map.
  for (;;) {
    // Starting from -1, the first pass tries stage 0; each failed EmpezarFase moves on to the next
    // entry.
    ++J.IndiceFase;
    if (J.IndiceFase >= static_cast<int32_t>(J.ListaFases.size())) {
      LiberarMapa();
      J.EstadoJuego = 1;
      return;
    }
    if (EmpezarFase()) break;
    if (FPrincipal.Cerrando) return;
  }
  J.EstadoJuego = 4;
  SDL_ShowCursor(SDL_DISABLE);
}

// Scrolls for 481 frames (f from 0 to 480). Each frame lowers the sprite engine's Y by one and
// raises each player's Y by one to match, then eases the player toward its target.
void TFlujoPartida::Desplazar() {
  auto& J = FJuego;
  auto& Motor = *J.MotorSprites;
  // Declared outside the player loop: a player with IndiceColor 0 keeps the target of the player
  // before it, or 70.
  double Objetivo = 70;
  for (int f = 0; f <= 480; ++f) {
    Motor.SetY(Motor.Y() - 1);
    for (TJugador* P : J.ListaJugadores) {
      P->Y += 1;
      if (P->IndiceColor > 0) Objetivo = P->IndiceColor % 2 ? 70 : 530;
      // The remaining distance is divided by the frames left, so at f = 480 the divisor is 1 and
      // the player lands exactly on the target. Example: X 300 toward 70 at f = 0 moves (70 - 300)
      // / 481, about -0.48.
      P->X += (Objetivo - P->X) / (481 - f);
      P->Y += (f + 410 - P->Y) / (481 - f);
      // Cycles through four poses, changing every 64 frames: 43, 44, 45, 46.
      P->AnimPos = 43 + (f / 64) % 4;
      P->Posicion = 43;
      P->SubPosicion = (f / 64) % 4;
    }
    FPrincipal.LimpiarLienzo();
    Motor.Move(4);
    Motor.Draw();
    FPrincipal.Plataforma().Presentar();
    FPrincipal.ProcesarMensajes();
    // The caller checks Cerrando and DemoInterrumpida again after an early return.
    if (FPrincipal.Cerrando || FPrincipal.Plataforma().Terminado() || FPrincipal.DemoInterrumpida()) return;
  }
}

// Returns false when the stage cannot load or the program closes while messages are handled. A
// load failure is logged, and AvisarErrorCarga is called unless FMensajeMostrado is set. On
// success the per-stage flags are reset, enemies and map objects are read, and the sprite engine
// starts again from its origin.
bool TFlujoPartida::EmpezarFase() {
  auto& J = FJuego;
  const std::string Id = J.ListaFases[static_cast<size_t>(J.IndiceFase)].Identificador;
  CargarFase(Id);
  if (!FMapa) {
    LogLine("Stage " + Id + " (catalogue position " + std::to_string(J.IndiceFase) +
            ") could not be loaded: skipped");
    if (!FMensajeMostrado && AvisarErrorCarga) AvisarErrorCarga();
    return false;
  }
  J.TiempoContinue = 0;
  J.HuboGameOver = false;
  J.FaseAcabada = false;
  J.TiempoFaseAcabada = 0;
  J.AguaActiva = J.SinDisparos = J.RelojActivo = false;
  J.TiempoReloj = 0;
  J.Tecleado.clear();
  FPrincipal.ProcesarMensajes();
  // The map is checked again after the messages are handled.
  if (FPrincipal.Cerrando || !FMapa) return false;
  FMapa->LeerEnemigos();
  CrearEnemigos();
  FMapa->LeerObjetosMapa();
  // A stage without enemies could never be cleared: it counts as cleared at once, and
  // the game moves on once its players have had the usual wait.
  if (J.ListaEnemigos.empty() && Mayusculas(Id) != NombreFaseExtend) {
    LogLine("Stage " + Id + " has no enemy: it counts as cleared");
    FinalizarFase(false);
  }
  FPrincipal.LimpiarLienzo();
  FPrincipal.Plataforma().Presentar();
  J.TiempoJugado = 0;
  auto& Motor = *J.MotorSprites;
  Motor.SetX(0);
  Motor.SetY(0);
  Motor.Move(1);
  Motor.Dead();
  Motor.Draw();
  return true;
}

// The previous map is freed first, so any failure leaves FMapa null and NombreFase empty. An
// exception also ends with no map. The hurry-up and whale counters are reset either way.
void TFlujoPartida::CargarFase(const std::string& Id) {
  auto& J = FJuego;
  FPrincipal.ProcesarMensajes();
  LiberarMapa();
  FMensajeMostrado = false;
  try {
    // The player's own copy of a stage comes before the shipped one.
    const std::string Carpeta = BuscarCarpetaFase(J.Carpetas.CarpetasFases(), Id);
    if (EsCarpetaDeFase(Carpeta)) {
      for (TJugador* P : J.ListaJugadores) {
        P->Reiniciar(false, false, false);
        P->TengoLaFase = true;
        P->PuntosFase = 0;
      }
      Conectar();
      // The maps folder given to TMapa is the parent of the stage's own folder.
      FContexto.CarpetaMapas = std::filesystem::path(Carpeta).parent_path().string();
      auto M = std::make_unique<TMapa>(FContexto, Id);
      // A map with MapaCorrecto false is dropped when M goes out of scope.
      if (M->MapaCorrecto) {
        J.MotorSprites->SetX(0);
        J.MotorSprites->SetY(0);
        FMapa = std::move(M);
        J.Mapa = FMapa.get();
        J.NombreFase = Id;
      }
    } else {
      LogLine("Stage " + Id + ": Info.ini, mapa.pmg or eventos.pme is missing");
    }
  } catch (const std::exception& E) {
    VLMLog().LogError(NombreClase(E), E.what(), "loading the stage " + Id);
    FMapa.reset();
    J.Mapa = nullptr;
  }
  if (!FMapa) J.NombreFase.clear();
  J.TiempoEnFase = 0;
  J.AcumHurryUp = J.AcumBallena = 0;
  J.HurryUpLanzado = J.BallenaLanzada = false;
}

void TFlujoPartida::LiberarMapa() {
  FJuego.Mapa = nullptr;
  FMapa.reset();
  FJuego.NombreFase.clear();
}

// Marks every sprite dead except the menu cursor, the chat frame and the players, then empties the
// enemy list, the enemy table and the bubble list. Nothing happens without a sprite engine.
void TFlujoPartida::LimpiarActores() {
  auto& J = FJuego;
  if (!J.MotorSprites) return;
  for (const auto& S : J.MotorSprites->ListaSprites()) {
    TVLMSprite* P = S.get();
    if (!P || P == J.CursorMenu || P == J.SpriteMarcoChat || dynamic_cast<TJugador*>(P)) continue;
    P->Dead();
  }
  J.ListaEnemigos.clear();
  J.TablaEnemigos.fill(nullptr);
  J.ListaBurbujas.clear();
}
