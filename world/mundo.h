#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/font_engine.h"
#include "engine/font_grafico.h"
#include "engine/lista_graficos.h"
#include "engine/sdl_pantalla.h"
#include "engine/sonido_engine.h"
#include "engine/sprite_engine.h"
#include "stage/info_boss.h"
#include "world/estadisticas_regalo.h"

class TJugador;
class TEnemigo;
class TBurbuja;
class TMapa;
class TFlujoFase;

// Play settings the actors read; the shell keeps them in step with the configuration
// and the codes typed.
struct TAjustesMundo {
  int16_t CanalAlpha = 0;     // 1: bubbles and shots are drawn additive, notices tinted
  bool Invulnerable = false;  // players do not die
  bool PowerUp = false;       // every player walks and shoots faster
};

// Moves on a clock that grows every tick: a run stuck for weeks stops at the largest value
// instead of wrapping round to a negative time.
inline void Avanzar(int32_t& Reloj, int32_t Ms) {
  Reloj = static_cast<int32_t>(std::clamp<int64_t>(int64_t{Reloj} + Ms, INT32_MIN, INT32_MAX));
}

// The clocks of the stage being played (milliseconds) and the effects running on it.
struct TTiemposFase {
  int32_t TiempoJugado = 0;
  int32_t TiempoEnFase = 0;
  int32_t TiempoContinue = 0;
  bool FaseAcabada = false;
  int32_t TiempoFaseAcabada = 0;
  int32_t AcumHurryUp = 0, AcumBallena = 0;
  bool HurryUpLanzado = false, BallenaLanzada = false;
  bool HuboGameOver = false;
  int16_t TipoFrutaFinal = -1;
  bool AguaActiva = false, SinDisparos = false, RelojActivo = false;
  int32_t TiempoReloj = 0;
  // When the special and the time gifts come (seconds into the stage), and the bell.
  int32_t RegaloEspecialIni = 10, RegaloEspecialFin = 25, RegaloTiempoIni = 5, RegaloTiempoFin = 20;
  bool CampanaActiva = false;
};

// What the actors live in: the random source, the engines they draw and sound with
// (borrowed from the shell), every actor list, the stage being played and its tables,
// and the stage flow they call back into.
struct TMundo {
  std::mt19937 Azar;     // every random draw of the game
  uint32_t Semilla = 0;  // what Azar was seeded with (--seed, or the clock)
  // A random whole number in [Desde, Hasta].
  int Aleatorio(int Desde, int Hasta) { return std::uniform_int_distribution<int>(Desde, Hasta)(Azar); }

  // Owned by the shell; null until its loading state made them.
  TVLMSonidoEngine* MotorSonido = nullptr;
  TVLMListaGraficos* GraficosJuego = nullptr;
  TVLMListaGraficos* GraficosFase = nullptr;
  TVLMListaGraficos* GraficosEnemigos = nullptr;
  TVLMSpriteEngine* MotorSprites = nullptr;
  TVLMFontEngine* MotorFuentes = nullptr;
  const TVLMFontGrafico* FuenteNumerosPeques = nullptr;
  const TVLMFontGrafico* FuenteNumerosGrandes = nullptr;

  // Actor lists only refer to their objects: each actor enters itself when created
  // and leaves when destroyed. Jugadores and TablaEnemigos are indexed 1..8.
  std::vector<TJugador*> ListaJugadores;
  std::array<TJugador*, 9> Jugadores{};
  std::vector<TEnemigo*> ListaEnemigos;
  std::array<TEnemigo*, 9> TablaEnemigos{};
  std::vector<TBurbuja*> ListaBurbujas;
  int32_t MejorPuntos = 0, MejorPuntosFase = 0;

  // The stage being played (owned by the stage flow); null outside play.
  TMapa* Mapa = nullptr;
  int32_t IndiceFase = -1;  // in the catalogue
  std::string NombreFase;
  // Appearance and hits of each enemy and boss kind on the current stage; the stage
  // loader fills them, enemies read them when created.
  TTablaInfoEnemigos InfoEnemigos;
  TTablaInfoBosses InfoBosses;
  // Stage operations the actors call back into (implemented by the shell).
  TFlujoFase* Flujo = nullptr;

  TAjustesMundo Ajustes;
  TTiemposFase Tiempos;
  TEstadisticasRegalo Estadisticas;

  TSDL_Color ColorBlanco{255, 255, 255, 0};
};
