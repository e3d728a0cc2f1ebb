#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "configuracion.h"
#include "sdl_pantalla.h"

class TVLMSonidoEngine;
class TVLMListaGraficos;

// The shared game state, reached through the main window by everything that needs it.
struct TJuego {
  std::string CarpetaPrograma;  // ends with '/'
  std::mt19937 Azar;            // every random draw of the game

  TConfiguracion FicheroConfiguracion;
  std::unique_ptr<TVLMSonidoEngine> MotorSonido;
  std::unique_ptr<TVLMListaGraficos> GraficosJuego, GraficosFase, GraficosEnemigos;

  uint8_t EstadoJuego = 0;
  bool GraficosCargados = false;
  std::string NombreFase;
  int32_t IndiceFase = -1;

  std::vector<std::string> ListaPaises;
  std::vector<std::string> ListaPerfiles;
  int16_t IndicePerfil = 0;

  bool VerChatMapa = true;
  int32_t TiempoJugado = 0;
  int32_t RegaloForzado = -1;
  TSDL_Color ColorBlanco{255, 255, 255, 0};

  // A random whole number in [Desde, Hasta].
  int Aleatorio(int Desde, int Hasta) { return std::uniform_int_distribution<int>(Desde, Hasta)(Azar); }
};
