#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/stage/lector_traza.h"

// One headless, undrawn game played by bots as a child process, on a throw-away program
// folder whose catalogue is the given stage folders (copied: the game follows no links in
// stages), read through its trace while it runs.
struct TPartidaBots {
  std::string Juego;         // program folder with the game and its data
  std::string Ejecutable;    // the game when Juego holds none (an installed copy)
  std::vector<std::string> Fases;  // stage folders, each under its folder's name
  int Bots = 2;
  uint32_t Semilla = 1;
  int32_t Ticks = 0;         // the game closes after this many ticks
  bool Invulnerables = true;  // the invulnerability code
  bool BotsSencillos = false;  // plain bots (--bot-style plain) instead of careful ones

  struct TFin {
    std::string Error;     // the run could not be made or the game failed
    bool Parada = false;   // stopped by Parar before it ended
  };
  // Plays the game; Parar, asked whenever new trace lines came, stops it early.
  TFin Jugar(TLectorTraza& Lector, const std::function<bool(const TLectorTraza&)>& Parar) const;
};

// The stage identifier the game gives a stage folder: its name in upper case.
std::string IdDeFase(const std::string& Carpeta);
