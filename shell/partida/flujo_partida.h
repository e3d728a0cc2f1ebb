#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "stage/contexto_fase.h"
#include "shell/partida/resultados.h"
#include "stage/evento.h"
#include "world/flujo_fase.h"

class TVentanaPartida;
class TMarcador;
class TMapa;
struct TJuego;

// A game's walk through the stage catalogue: the scrolling transition and the loading
// of a stage, players joining, the continue countdown, the stage timers, the random
// bubbles, the stage events, the clear and its end fruit. One per main window; the
// actors reach it through TMundo::Flujo.
//   flujo_partida.cpp    construction, the play tick, player choice helpers
//   flujo_transicion.cpp the transition and CargarFase
//   flujo_jugar.cpp      joins, continue, timers and random bubbles
//   flujo_fin.cpp        the clear, the end fruit, the records and the stage events
class TFlujoPartida : public TFlujoFase {
 public:
  explicit TFlujoPartida(TVentanaPartida& Ventana);
  ~TFlujoPartida() override;
  // Takes the sprite engine and the graphics lists once the loading state made them.
  void Conectar();
  TFlujoPartida(const TFlujoPartida&) = delete;
  TFlujoPartida& operator=(const TFlujoPartida&) = delete;

  // Stage operations the actors call.
  void ComprobarFinFase() override;
  void FinalizarFase(bool SinFruta) override;
  void ConvertirEnemigos(int16_t TipoA, int16_t TipoB) override;
  void PasoSiguienteFase() override;
  void CargarFase(const std::string& Id) override;
  void PintarPantalla(int32_t MoveCount) override;
  void Pausar(int32_t Milisegundos) override;
  void SubirRecord(TJugador* Jugador, bool Victoria) override;
  int16_t ElegirRegaloEspecial() override;
  int16_t JugadorAlAzar() override;
  int16_t JugadorMasCercano(double X, double Y) override;
  bool JuegoEnCurso() const override;

  // State 4, in the order of the play tick.
  void PasoJugar(int32_t MoveCount);
  void AtenderUniones(int32_t MoveCount);
  void ContarTemporizadores(int32_t MoveCount);
  void SoltarBurbujasAlAzar();
  // Creates the enemy or gift an event describes; CrearEnemigos does it for every
  // event of the loaded stage.
  void LanzarEvento(const TEvento& E);
  void CrearEnemigos();
  // Frees the loaded stage (and its actors); NombreFase becomes empty.
  void LiberarMapa();
  // Kills every actor of the stage (players, the menu cursor and the chat frame stay)
  // and empties the enemy and bubble lists.
  void LimpiarActores();

  TMapa* Mapa() const { return FMapa.get(); }
  TMarcador& Marcador() { return *FMarcador; }
  // What each player did in the game being played (or just ended).
  TResultadosPartida& Resultados() { return FResultados; }
  // Shows the message of a stage that cannot be loaded (m32). Tests may replace it.
  std::function<void()> AvisarErrorCarga;

 private:
  void Desplazar();  // the 481-frame scroll of the transition
  bool EmpezarFase();  // steps 6 to 10 of the transition; false when the stage did not load
  void ElegirFrutaFinal();
  void Unirse(int Puesto);

  TVentanaPartida& FVentana;
  TJuego& FJuego;
  TContextoFase FContexto;
  bool FMensajeMostrado = false;  // the stage itself told the player why it failed
  std::unique_ptr<TMapa> FMapa;
  std::unique_ptr<TMarcador> FMarcador;
  TResultadosPartida FResultados;
};
