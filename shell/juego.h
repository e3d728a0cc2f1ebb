#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chat.h"
#include "configuracion.h"
#include "estados_entrada.h"
#include "font_engine.h"
#include "font_grafico.h"
#include "lista_fases.h"
#include "lista_graficos.h"
#include "sdl_pantalla.h"
#include "sonido_engine.h"
#include "sprite_engine.h"

class TJugador;

// The shared game state, reached through the main window by everything that needs it.
struct TJuego {
  std::string CarpetaPrograma;  // ends with '/'
  std::mt19937 Azar;            // every random draw of the game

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
  TEstadosEntrada EstadosAntes;

  std::vector<TInfoMapa> ListaFases;
  int32_t IndiceFase = -1;
  std::string NombreFase;

  std::vector<TJugador*> ListaJugadores;
  std::array<std::string, 9> NombrePendiente;   // by slot 1..8
  std::array<int32_t, 9> EsperaPendiente{};
  int16_t PuestoChat = 0;

  std::vector<std::string> ListaPaises;
  std::vector<std::string> ListaPerfiles;
  int16_t IndicePerfil = 0;

  TChat Chat;
  bool ChatVisible = false;  // the chat box e_chat
  std::string TextoChat;

  // Typed codes.
  std::string Tecleado;
  bool PowerUp = false, ElegirFase = false;

  // Stage state kept across the menu.
  int32_t TiempoJugado = 0;
  int32_t RegaloForzado = -1;
  bool CampanaActiva = false;
  std::array<int32_t, 4> ParametrosRegalos{10, 25, 5, 20};
  int32_t MuertesPartida = 0;
  int32_t Partidas = 0;

  TSDL_Color ColorBlanco{255, 255, 255, 0};

  // A random whole number in [Desde, Hasta].
  int Aleatorio(int Desde, int Hasta) { return std::uniform_int_distribution<int>(Desde, Hasta)(Azar); }
};
