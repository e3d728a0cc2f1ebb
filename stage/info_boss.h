#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stage/info_enemy.h"

// An auxiliary graphic of a boss (indexes 2 to 6).
struct TInfoGfxAux {
  bool Enabled = false;
  std::string Grafico;
  int32_t FramesH = 0;
  int32_t FramesV = 0;
};

// Settings of one boss kind and subtype, from the program's Enemigos/Bosses.ini and the
// stage's Enemigos.ini (section Boss_04A and so on; missing keys stay zero). Usado is
// cleared by every stage load and set when the stage prepares the boss's graphics.
struct TInfoBoss {
  int32_t Laser1Width = 0, Laser1Height = 0, Laser1Delay = 0, Laser1Speed = 0, Laser1Power = 0;
  int32_t Laser2Width = 0, Laser2Height = 0, Laser2Delay = 0, Laser2Speed = 0, Laser2Power = 0;
  int32_t Laser3Delay = 0, Laser3Speed = 0, Laser3Power = 0;
  bool NormalShoot = false;
  int32_t NormalShootX = 0, NormalShootY = 0;
  std::string Grafico;
  int32_t FramesH = 0, FramesV = 0;
  float AnimSpeed = 0;
  bool Animado = false;
  std::array<TInfoGfxAux, 5> GfxAux{};  // auxiliary graphics 2..6 at positions 0..4
  int32_t ColisionX1 = 0, ColisionX2 = 0, ColisionY1 = 0, ColisionY2 = 0;
  int32_t NHits = 0;
  bool Usado = false;
};

using TTablaInfoBosses = TTablaPorTipo<TInfoBoss>;

class TLectorIni;

// Fills B from section Seccion: the stage's file (Fase) before the program's (General).
// Numbers that cannot be used are noted in Avisos and kept in range; Grafico and the
// auxiliary graphics' names come from the stage's file only.
void LeerInfoBoss(const TLectorIni& General, const TLectorIni& Fase, const std::string& Seccion, TInfoBoss& B,
                  std::vector<std::string>& Avisos);
