#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bots/bot.h"
#include "engine/font_engine.h"
#include "engine/font_grafico.h"
#include "engine/lista_graficos.h"
#include "engine/sdl_pantalla.h"
#include "engine/sonido_engine.h"
#include "engine/sprite_engine.h"
#include "input/estados_entrada.h"
#include "shell/carpetas.h"
#include "shell/chat.h"
#include "shell/configuracion.h"
#include "stage/lista_fases.h"
#include "web/cliente_web.h"
#include "world/mundo.h"

class TTeclado;
class TMandos;
class TGrabacion;
class TRedPartida;

// The shell's state: the engines it owns, the world the actors live in, and what the
// menu, the chat, the typed codes and the run's options keep between frames.
struct TJuego {
  std::string CarpetaPrograma;  // ends with '/'; the shipped data, Carpetas.Programa()
  TCarpetas Carpetas;           // where the player's own files go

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

  // Everything play happens in. Its engines are the ones above, lent by PrestarMotores.
  TMundo Mundo;
  // Lends the engines above to the world (again after they were made or freed).
  void PrestarMotores() {
    Mundo.MotorSonido = MotorSonido.get();
    Mundo.GraficosJuego = GraficosJuego.get();
    Mundo.GraficosFase = GraficosFase.get();
    Mundo.GraficosEnemigos = GraficosEnemigos.get();
    Mundo.MotorSprites = MotorSprites.get();
    Mundo.MotorFuentes = MotorFuentes.get();
    Mundo.FuenteNumerosPeques = FuenteNumerosPeques.get();
    Mundo.FuenteNumerosGrandes = FuenteNumerosGrandes.get();
  }
  // The play settings the world reads, as the configuration has them now.
  void AjustarMundo() {
    Mundo.Ajustes.CanalAlpha = FicheroConfiguracion.CanalAlpha;
    Mundo.Ajustes.Invulnerable = FicheroConfiguracion.Invulnerable;
  }

  uint8_t EstadoJuego = 0;
  bool GraficosCargados = false;
  // Slots 1..Bots of the next game are played by the computer (--bots, the menu's demo).
  int32_t Bots = 0;
  // How they play (--bot-style).
  TEstiloBot EstiloBots = TEstiloBot::Prudente;
  // The game running is the menu's demo: it uploads nothing and saves no profile,
  // configuration or statistics.
  bool Demo = false;
  TEstadosEntrada EstadosAntes;
  // A replay is playing: every input comes from the recording, nothing is sent or saved.
  bool Repitiendo = false;
  // The run being recorded or replayed (owned by the main window); null for neither.
  // Every player made is handed to it.
  TGrabacion* Grabacion = nullptr;
  // The network session this game is played in (owned by the main window); null offline.
  TRedPartida* Red = nullptr;
  // The keyboard and pads every player's own input reads (owned by the main window).
  const TTeclado* Teclado = nullptr;
  TMandos* Mandos = nullptr;

  std::vector<TInfoMapa> ListaFases;

  // Players waiting to join, by slot 1..8: the name and the milliseconds left.
  std::array<std::string, 9> NombrePendiente;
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
  bool ElegirFase = false;
};
