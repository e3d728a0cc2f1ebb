// Players made for the game: their profile, their input, their bot.
#include "shell/partida/jugadores.h"

#include <algorithm>
#include <memory>

#include "actors/jugador.h"
#include "bots/bot.h"
#include "input/entrada.h"
#include "interface/perfil.h"
#include "replay/grabacion.h"
#include "shell/juego.h"

TJugador* CrearJugador(TJuego& Juego, int Puesto, const std::string& Nombre, bool Bot) {
  // A missing or damaged profile gives the defaults wherever a value cannot be used.
  TPerfil P;
  if (!Bot) LeerPerfil(RutaPerfil(Juego.Carpetas.Configuracion(), Nombre), P);
  TPerfilJugador Perfil;
  Perfil.ContrasenyaMD5 = P.ContrasenyaMD5;
  Perfil.Pais = P.Pais;
  Perfil.SubirOffline = !Bot && P.SubirOffline;
  Perfil.InvertirDireccion = P.InvertirDireccion;
  std::unique_ptr<TEntrada> Entrada;
  if (Juego.Teclado && Juego.Mandos) {
    Entrada = std::make_unique<TEntrada>(*Juego.Teclado, *Juego.Mandos);
    Entrada->TecladoActivo = P.Teclado;
    Entrada->JoystickActivo = P.Joystick;
    Entrada->Joystick.ID = P.IDJoystick;
    Entrada->AsignarTeclasJugador(static_cast<uint16_t>(P.TeclaIzquierda), static_cast<uint16_t>(P.TeclaDerecha),
                                  static_cast<uint16_t>(P.TeclaDisparo), static_cast<uint16_t>(P.TeclaSalto));
    Entrada->AsignarBotonesJugador(P.TeclaDisparoJoy, P.TeclaSaltoJoy);
  }
  if (Juego.Grabacion) Juego.Grabacion->JugadorCreado(Puesto, Perfil.InvertirDireccion, Entrada.get());
  return Juego.MotorSprites->Crear<TJugador>(Juego.Mundo, static_cast<int16_t>(Puesto), Nombre, std::move(Entrada),
                                             Perfil, true, Bot);
}

void UnirBots(TJuego& Juego) {
  if (!Juego.MotorSprites) return;
  for (int i = 1; i <= std::min(Juego.Bots, 8); ++i) {
    if (Juego.Mundo.Jugadores[static_cast<size_t>(i)]) continue;
    Juego.NombrePendiente[static_cast<size_t>(i)].clear();
    TJugador* P = CrearJugador(Juego, i, "BOT " + std::to_string(i), true);
    // A replay plays the slot's recorded states instead: the bot need not think again.
    if (P->Controles && !Juego.Repitiendo) P->Controles->PonerFuente(CrearBot(Juego.Mundo, i, Juego.EstiloBots));
  }
}
