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
#include "shell/partida/red_partida.h"

namespace {

// An input reading the keys and joystick of a profile.
std::unique_ptr<TEntrada> EntradaDePerfil(TJuego& Juego, const TPerfil& P) {
  if (!Juego.Teclado || !Juego.Mandos) return nullptr;
  auto Entrada = std::make_unique<TEntrada>(*Juego.Teclado, *Juego.Mandos);
  Entrada->TecladoActivo = P.Teclado;
  Entrada->JoystickActivo = P.Joystick;
  Entrada->Joystick.ID = P.IDJoystick;
  Entrada->AsignarTeclasJugador(static_cast<uint16_t>(P.TeclaIzquierda), static_cast<uint16_t>(P.TeclaDerecha),
                                static_cast<uint16_t>(P.TeclaDisparo), static_cast<uint16_t>(P.TeclaSalto));
  Entrada->AsignarBotonesJugador(P.TeclaDisparoJoy, P.TeclaSaltoJoy);
  return Entrada;
}

}  // namespace

TJugador* CrearJugador(TJuego& Juego, int Puesto, const std::string& Nombre, bool Bot) {
  // In a session, another computer's player has no profile here: it plays with the defaults
  // and the direction setting its computer sent.
  const bool Ajeno = Juego.Red && !Juego.Red->EsLocal(Puesto);
  // A missing or damaged profile gives the defaults wherever a value cannot be used.
  TPerfil P;
  if (!Bot && !Ajeno) LeerPerfil(RutaPerfil(Juego.Carpetas.Configuracion(), Nombre), P);
  if (Ajeno) P.InvertirDireccion = Juego.Red->Invertir(Puesto);
  TPerfilJugador Perfil;
  Perfil.ContrasenyaMD5 = P.ContrasenyaMD5;
  Perfil.Pais = P.Pais;
  Perfil.SubirOffline = !Bot && !Ajeno && P.SubirOffline;
  Perfil.InvertirDireccion = P.InvertirDireccion;
  std::unique_ptr<TEntrada> Entrada = EntradaDePerfil(Juego, P);
  if (Juego.Grabacion) Juego.Grabacion->JugadorCreado(Puesto, Perfil.InvertirDireccion, Entrada.get());
  TJugador* J = Juego.MotorSprites->Crear<TJugador>(Juego.Mundo, static_cast<int16_t>(Puesto), Nombre,
                                                    std::move(Entrada), Perfil, true, Bot);
  if (Juego.Red) {
    // This computer's own player is read from its keys (or its bot) and sent ahead.
    std::unique_ptr<TEntrada> Real = Ajeno ? nullptr : EntradaDePerfil(Juego, P);
    if (Real && Bot) Real->PonerFuente(CrearBot(Juego.Mundo, Puesto));
    Juego.Red->Conectar(*J, Puesto, std::move(Real));
  }
  return J;
}

void UnirBots(TJuego& Juego) {
  if (!Juego.MotorSprites) return;
  const int Bots = Juego.Red ? Juego.Red->TotalBots() : Juego.Bots;
  for (int i = 1; i <= std::min(Bots, 8); ++i) {
    if (Juego.Mundo.Jugadores[static_cast<size_t>(i)]) continue;
    Juego.NombrePendiente[static_cast<size_t>(i)].clear();
    TJugador* P = CrearJugador(Juego, i, "BOT " + std::to_string(i), true);
    // A replay plays the slot's recorded states instead: the bot need not think again.
    if (P->Controles && !Juego.Repitiendo && !Juego.Red) P->Controles->PonerFuente(CrearBot(Juego.Mundo, i, Juego.EstiloBots));
  }
}
