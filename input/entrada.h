#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "input/estados_entrada.h"
#include "input/mandos.h"
#include "input/teclado.h"

// Something other than the keyboard and a joystick that plays an input: a bot, a replay.
// It is asked once a tick, when the input updates, and may read the game but never change it.
class TFuenteEntrada {
 public:
  virtual ~TFuenteEntrada() = default;
  virtual TEstadosEntrada Leer() = 0;
  // Of the states Leer gave, those a joystick stands for (its function buttons); asked right after Leer.
  virtual TEstadosEntrada LeerJoystick() { return {}; }
};

// One input of the game (the main window's, or a player's): its states are read once a
// tick from the keyboard, through up to three keys per state, and from one joystick.
class TEntrada {
 public:
  static constexpr int MaxTeclasPorEstado = 3;
  using TTeclas = std::array<uint16_t, MaxTeclasPorEstado>;

  TEntrada(const TTeclado& Teclado, TMandos& Mandos) : FTeclado(Teclado), FMandos(Mandos) {}

  // Reads keyboard and joystick now (or the source, when one plays this input). While the
  // window is not active, keyboard and joystick give no state.
  void Update();

  // Hands this input to a source from now on; null gives it back to keyboard and joystick.
  void PonerFuente(std::unique_ptr<TFuenteEntrada> Fuente) { FFuente = std::move(Fuente); }
  TFuenteEntrada* Fuente() const { return FFuente.get(); }

  const TEstadosEntrada& Estados() const { return FEstados; }
  // What the joystick alone reported at the last update.
  const TEstadosEntrada& EstadosJoystick() const { return FEstadosJoystick; }
  // Overrides the states until the next update (a dialog marks the button that closed it).
  void EstablecerEstados(const TEstadosEntrada& Estados) { FEstados = Estados; }
  // Joystick axes scaled to their ranges, 0 inside the dead zones.
  const std::array<int, 3>& Ejes() const { return FEjes; }

  // Keys of a state, up to three (virtual-key codes; 0 for none, unknown codes never press).
  void AsignarTeclas(int Estado, std::initializer_list<uint16_t> Teclas);
  const TTeclas& TeclasDe(int Estado) const;
  void BorrarTeclas() { FTeclas = {}; }
  // The main window's keys: K J H L and the arrows and numeric pad for the directions,
  // Z or space for button 1, X or Enter for button 2, F2 for button 9.
  void AsignarTeclasPrincipales();
  // A player's keys: left, right, button 1 to shoot and button 2 to jump.
  void AsignarTeclasJugador(uint16_t Izquierda, uint16_t Derecha, uint16_t Disparo, uint16_t Salto);
  // A player's joystick buttons (1-based; 0, 1 and numbers above 32 mean button 1): once
  // given, the pad's buttons reach only these two states and its directions pass as they are.
  void AsignarBotonesJugador(int Disparo, int Salto);

  // Told after every update, with the states it read (recording a game follows its inputs so).
  std::function<void(const TEntrada&)> AlActualizar;

  bool TecladoActivo = true;
  bool JoystickActivo = true;
  TAjustesJoystick Joystick;

 private:
  void Leer();

  const TTeclado& FTeclado;
  TMandos& FMandos;
  std::unique_ptr<TFuenteEntrada> FFuente;
  std::array<TTeclas, NumEstadosEntrada> FTeclas{};
  TEstadosEntrada FEstados;
  TEstadosEntrada FEstadosJoystick;
  std::array<int, 3> FEjes{};
  // Pad button states that stand for buttons 1 and 2 of a player's input; 0 leaves the pad as it is.
  int FBotonDisparo = 0, FBotonSalto = 0;
};
