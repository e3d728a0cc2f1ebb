#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "carpetas.h"
#include "chat.h"
#include "cliente_web.h"
#include "configuracion.h"
#include "estados_entrada.h"
#include "font_engine.h"
#include "font_grafico.h"
#include "info_boss.h"
#include "lista_fases.h"
#include "lista_graficos.h"
#include "sdl_pantalla.h"
#include "sonido_engine.h"
#include "sprite_engine.h"

class TJugador;
class TEnemigo;
class TBurbuja;
class TMapa;
class TFlujoFase;
class TTeclado;
class TMandos;

// The shared game state, reached through the main window by everything that needs it.
struct TJuego {
  std::string CarpetaPrograma;  // ends with '/'; the shipped data, Carpetas.Programa()
  TCarpetas Carpetas;           // where the player's own files go
  std::mt19937 Azar;            // every random draw of the game
  uint32_t Semilla = 0;         // what Azar was seeded with (--seed, or the clock)

  TConfiguracion FicheroConfiguracion;
  std::unique_ptr<TVLMSonidoEngine> MotorSonido;
  std::unique_ptr<TVLMListaGraficos> GraficosJuego, GraficosFase, GraficosEnemigos;
  std::unique_ptr<TVLMSpriteEngine> MotorSprites;
  std::unique_ptr<TVLMFontEngine> MotorFuentes;
  PTTF_Font FuenteTexto10 = nullptr, FuenteTexto20 = nullptr;
  std::unique_ptr<TVLMFontGrafico> FuenteLetras, FuenteNumerosPeques, FuenteNumerosGrandes, FuenteContinue;
  // Owned by the sprite engine; they live the whole run.
  TVLMSprite* CursorMenu = nullptr;
  TVLMSprite* SpriteMarcoChat = nullptr;

  uint8_t EstadoJuego = 0;
  bool GraficosCargados = false;
  // Slots 1..Bots of the next game are played by the computer (--bots, the menu's demo).
  int32_t Bots = 0;
  // The game running is the menu's demo: it uploads nothing and saves no profile,
  // configuration or statistics.
  bool Demo = false;
  TEstadosEntrada EstadosAntes;
  // A replay is playing: every input comes from the recording, nothing is sent or saved.
  bool Repitiendo = false;
  // Told of every player as it is made (recording a game follows its input; a replay plays it).
  std::function<void(TJugador&)> AlCrearJugador;
  // The keyboard and pads every player's own input reads (owned by the main window).
  const TTeclado* Teclado = nullptr;
  TMandos* Mandos = nullptr;

  std::vector<TInfoMapa> ListaFases;
  int32_t IndiceFase = -1;
  std::string NombreFase;

  // Actor lists only refer to their objects: each actor enters itself when created
  // and leaves when destroyed. Jugadores and TablaEnemigos are indexed 1..8.
  std::vector<TJugador*> ListaJugadores;
  std::array<TJugador*, 9> Jugadores{};
  std::vector<TEnemigo*> ListaEnemigos;
  std::array<TEnemigo*, 9> TablaEnemigos{};
  std::vector<TBurbuja*> ListaBurbujas;
  int32_t MejorPuntos = 0, MejorPuntosFase = 0;

  // The stage being played (owned by the main window); null outside play.
  TMapa* Mapa = nullptr;
  // Appearance and hits of each enemy and boss kind on the current stage; the stage
  // loader fills them (its TContextoFase points here), enemies read them when created.
  TTablaInfoEnemigos InfoEnemigos;
  TTablaInfoBosses InfoBosses;
  // Stage operations the actors call back into (implemented by the shell).
  TFlujoFase* Flujo = nullptr;
  std::array<std::string, 9> NombrePendiente;   // by slot 1..8
  std::array<int32_t, 9> EsperaPendiente{};
  int16_t PuestoChat = 0;

  std::vector<std::string> ListaPaises;
  std::vector<std::string> ListaPerfiles;
  int16_t IndicePerfil = 0;

  // Requests to the web service (record uploads, the password change).
  std::unique_ptr<TClienteWeb> ClienteWeb;

  TChat Chat;
  bool ChatVisible = false;  // the chat box e_chat
  std::string TextoChat;

  // Typed codes.
  std::string Tecleado;
  bool PowerUp = false, ElegirFase = false;

  // Stage state.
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

  // Special gift parameters.
  int32_t RegaloEspecialIni = 10, RegaloEspecialFin = 25, RegaloTiempoIni = 5, RegaloTiempoFin = 20;
  int32_t RegaloForzado = -1;
  bool CampanaActiva = false;

  // Play statistics that feed the special gift chooser.
  int32_t Saltos = 0, BurbujasSueltas = 0, Disparos = 0;
  double Distancia = 0;
  int32_t AguaExplotadas = 0, Regalo0Cogidos = 0, Regalo1Cogidos = 0, Regalo2Cogidos = 0;
  int32_t ParaguasCogidos = 0, EntradasBajas = 0, EntradasAltas = 0, RelojesCogidos = 0;
  int32_t RegalosCogidos = 0, RegalosPuntosCogidos = 0;
  std::array<int32_t, 6> LetrasExplotadas{};
  int32_t Regalo15Cogidos = 0, Regalo14Cogidos = 0, Regalo10Cogidos = 0, Regalo36Cogidos = 0;
  int32_t CaidasPorAbajo = 0, RayoExplotadas = 0, FuegoExplotadas = 0, HurryUps = 0;
  int32_t FrutasCogidas = 0, FasesIniciadas = 0, FasesIniciadas2 = 0, Ballenas = 0;
  int32_t Muertes = 0;
  int32_t Partidas = 0;

  TSDL_Color ColorBlanco{255, 255, 255, 0};

  // A random whole number in [Desde, Hasta].
  int Aleatorio(int Desde, int Hasta) { return std::uniform_int_distribution<int>(Desde, Hasta)(Azar); }
};
