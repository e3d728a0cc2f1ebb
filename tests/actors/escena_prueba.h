#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/stage/fase_prueba.h"
#include "world/flujo_fase.h"
#include "shell/juego.h"
#include "input/mandos.h"
#include "stage/mapa.h"
#include "engine/sdl2_frame.h"
#include "input/teclado.h"

class TJugador;

// A stand-in for the stage flow that notes what the actors asked of it.
class TFlujoPrueba : public TFlujoFase {
 public:
  void ComprobarFinFase() override { ++FinesComprobados; }
  void FinalizarFase(bool) override { ++FasesFinalizadas; }
  void ConvertirEnemigos(int16_t, int16_t) override {}
  void PasoSiguienteFase() override { ++PasosSiguientes; }
  void CargarFase(const std::string& Id) override { FasesCargadas.push_back(Id); }
  void PintarPantalla(int32_t) override { ++Pintadas; }
  void SubirRecord(TJugador* Jugador, bool Victoria) override;
  int16_t ElegirRegaloEspecial() override { return 0; }
  int16_t JugadorAlAzar() override { return -1; }
  int16_t JugadorMasCercano(double, double) override { return -1; }
  bool JuegoEnCurso() const override { return EnCurso; }

  bool EnCurso = true;

  int FinesComprobados = 0, FasesFinalizadas = 0, PasosSiguientes = 0, Pintadas = 0;
  std::vector<std::string> FasesCargadas;
  std::vector<std::string> Records;  // "NAME:victory" per upload
};

// A game without a window for actor tests: the game's graphics, a sprite engine on an
// in-memory screen, a small stage written by the test, a keyboard that the test presses
// and the stand-in stage flow. The stage has run long enough for players to move.
class TEscenaPrueba {
 public:
  TEscenaPrueba();
  ~TEscenaPrueba();
  TEscenaPrueba(const TEscenaPrueba&) = delete;
  TEscenaPrueba& operator=(const TEscenaPrueba&) = delete;

  // False when the game's content has not been built (tests then skip).
  bool Lista() const { return FLista; }
  // Loads a stage made of map lines (see Bloque) and, optionally, corrientes.cbo and
  // [Datos] keys of Config.ini. True when it loaded.
  bool CargarFase(const std::string& LineasMapa, const std::string& Corrientes = "",
                  const std::string& Config = "");
  // The usual test stage: a floor with its top at Y 451 from X 0 to 640, walls left of
  // X 70 and from X 574.
  bool FaseConSuelo(const std::string& Mas = "");
  // A player joining in a slot, with a profile written first when Perfil is not empty.
  TJugador* Unir(int16_t Indice, const std::string& Nombre = "PRUEBA", const std::string& Perfil = "");
  // Presses or releases a key (SDL key code): the player reads it on its next step.
  void Tecla(SDL_Keycode Codigo, bool Abajo);
  // Runs the engine's move and dead passes N times with Dt ms each.
  void Pasos(int N, int32_t Dt = 15);

  TJuego Juego;
  TFlujoPrueba Flujo;
  TFasePrueba Programa;
  TTeclado Teclado;

 private:
  TSDL2Frame FFrame;
  std::unique_ptr<TMandos> FMandos;
  std::unique_ptr<TMapa> FMapa;
  TContextoFase FContexto;
  bool FLista = false;
  int FFases = 0;
};

// The live (not marked dead) sprites of one class, in the engine's order.
template <class T>
std::vector<T*> SpritesVivos(const TJuego& Juego) {
  std::vector<T*> R;
  for (const auto& S : Juego.MotorSprites->ListaSprites())
    if (auto* P = dynamic_cast<T*>(S.get()); P && !P->Deaded()) R.push_back(P);
  return R;
}

// A map line: Columnas x Lineas solid 16 x 16 blocks with the top-left corner at (X, Y).
std::string Bloque(int X, int Y, int Columnas, int Lineas);
