#pragma once
#include <cstdint>
#include <string>

// Small helpers shared across the game.

// Display name of a virtual-key code ("left", "f12", "P"); 0 gives an empty name.
std::string NombreTecla(uint16_t Tecla);

// True when the text (the upper-case chat speaker) is the game's reserved name.
bool EsNombreReservado(const std::string& Texto);
