/*
 * Builds one input's states each tick: a source, when set, replaces keyboard and joystick;
 * otherwise held keys set their states and the joystick reading is merged in. Update reads before
 * notifying AlActualizar, so listeners see this tick's states.
 */
#include "input/entrada.h"

void TEntrada::Update() {
  Leer();
  if (AlActualizar) AlActualizar(*this);
}

void TEntrada::Leer() {
  // Cleared first so nothing from the last tick or from EstablecerEstados survives, even when the
  // early returns below leave everything empty.
  FEstados.Limpiar();
  FEstadosJoystick.Limpiar();
  FEjes = {};
  if (FFuente) {
    FEstados = FFuente->Leer();
    FEstadosJoystick = FFuente->LeerJoystick();
    return;
  }
  // An inactive window gives no keyboard and no joystick state: the joystick block below is
  // skipped too.
  if (!FTeclado.Activa()) return;
  if (TecladoActivo)
    for (int Estado = 0; Estado < NumEstadosEntrada; ++Estado)
      for (uint16_t Tecla : FTeclas[Estado])
        if (Tecla && FTeclado.Pulsada(Tecla)) {
          FEstados.Incluir(Estado);
          break;
        }
  if (JoystickActivo) {
    FMandos.Actualizar();
    const TLecturaJoystick Lectura = FMandos.Leer(Joystick);
    FEstadosJoystick = Lectura.Estados;
    // Nonzero only after AsignarBotonesJugador, as BotonAEstado never gives 0; e.g. fire on pad
    // button 3 is state 6, reported here as button 1.
    if (FBotonDisparo) {
      // A player's pad: its directions as they are, its fire and jump buttons on buttons 1 and 2.
      FEstadosJoystick.Limpiar();
      for (int Estado : {EstArriba, EstAbajo, EstIzquierda, EstDerecha})
        if (Lectura.Estados.Contiene(Estado)) FEstadosJoystick.Incluir(Estado);
      if (Lectura.Estados.Contiene(FBotonDisparo)) FEstadosJoystick.Incluir(EstadoBoton(1));
      if (Lectura.Estados.Contiene(FBotonSalto)) FEstadosJoystick.Incluir(EstadoBoton(2));
    }
    FEjes = Lectura.Ejes;
    // The pad's states join the keyboard's, while FEstadosJoystick keeps the pad's alone.
    FEstados |= FEstadosJoystick;
  }
}

void TEntrada::AsignarTeclas(int Estado, std::initializer_list<uint16_t> Teclas) {
  if (Estado < 0 || Estado >= NumEstadosEntrada) return;
  TTeclas& T = FTeclas[Estado];
  // Reset first, so unused slots hold 0 (never pressed); keys past the third are dropped.
  T = {};
  int i = 0;
  for (uint16_t Tecla : Teclas)
    if (i < MaxTeclasPorEstado) T[i++] = Tecla;
}

const TEntrada::TTeclas& TEntrada::TeclasDe(int Estado) const {
  static const TTeclas Ninguna{};
  return Estado >= 0 && Estado < NumEstadosEntrada ? FTeclas[Estado] : Ninguna;
}

void TEntrada::AsignarTeclasPrincipales() {
  BorrarTeclas();
  AsignarTeclas(EstArriba, {'K', 38, 104});
  AsignarTeclas(EstAbajo, {'J', 40, 98});
  AsignarTeclas(EstIzquierda, {'H', 37, 100});
  AsignarTeclas(EstDerecha, {'L', 39, 102});
  AsignarTeclas(EstadoBoton(1), {'Z', 32});
  AsignarTeclas(EstadoBoton(2), {'X', 13});
  AsignarTeclas(EstadoBoton(9), {113});
}

void TEntrada::AsignarBotonesJugador(int Disparo, int Salto) {
  FBotonDisparo = BotonAEstado(Disparo);
  FBotonSalto = BotonAEstado(Salto);
}

void TEntrada::AsignarTeclasJugador(uint16_t Izquierda, uint16_t Derecha, uint16_t Disparo, uint16_t Salto) {
  BorrarTeclas();
  AsignarTeclas(EstIzquierda, {Izquierda});
  AsignarTeclas(EstDerecha, {Derecha});
  AsignarTeclas(EstadoBoton(1), {Disparo});
  AsignarTeclas(EstadoBoton(2), {Salto});
}
