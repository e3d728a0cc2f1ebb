#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "stage/info_boss.h"
#include "stage/info_enemy.h"

class TVLMSpriteEngine;
class TVLMListaGraficos;

// What a stage needs from the running game. The game fills it once and passes it to
// every TMapa; the stage tool fills it with its own engine and lists.
struct TContextoFase {
  TVLMSpriteEngine* MotorSprites = nullptr;
  TVLMListaGraficos* GraficosFase = nullptr;
  TVLMListaGraficos* GraficosEnemigos = nullptr;
  TTablaInfoEnemigos* InfoEnemigos = nullptr;
  TTablaInfoBosses* InfoBosses = nullptr;
  // Program folder, holding Mapas and Enemigos.
  std::string CarpetaPrograma;
  // Folder of the stage folders; empty means CarpetaPrograma/Mapas.
  std::string CarpetaMapas;
  // Interface text of a language key ("m15"); empty leaves the key itself.
  std::function<std::string(const std::string& Clave)> Texto;
  // Shows a failure to the player (the message dialog with button b1).
  std::function<void(const std::string& Clave, const std::string& Texto)> Mensaje;
  // Stage flow state the stage sets: the end fruit (-1 on a new stage) and the
  // current stage name (emptied when the stage is freed). Either may be absent.
  int16_t* TipoFrutaFinal = nullptr;
  std::string* NombreFase = nullptr;
  // Kills the actors of a stage (enemies, shots, fruit, bubbles, effects, ...) and
  // empties the enemy and bubble lists; players and the menu cursor stay.
  std::function<void()> LimpiarActores;
};

// A problem found while loading a stage, with the file and line it comes from
// (line 0 when it concerns the whole file). The tool lists them for stage authors.
struct TAvisoFase {
  std::string Fichero;
  int Linea = 0;
  std::string Texto;
};
