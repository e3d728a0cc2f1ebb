#pragma once
#include <string>

struct TJuego;
class TJugador;

// Makes the player of slot Puesto (1..8): reads its profile (a bot has none), gives it
// its own input on the keyboard and pads (none in a game without them), and hands both
// to the run's recording, if any, before the player exists.
TJugador* CrearJugador(TJuego& Juego, int Puesto, const std::string& Nombre, bool Bot = false);

// A new game starts: slots 1..Juego.Bots that nobody holds get a bot, "BOT <slot>", at
// once. Bots have no profile and upload nothing.
void UnirBots(TJuego& Juego);
