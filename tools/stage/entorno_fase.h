#pragma once
#include <memory>
#include <string>
#include <vector>

#include "stage/contexto_fase.h"
#include "engine/lista_graficos.h"
#include "stage/mapa.h"
#include "engine/sdl2_frame.h"
#include "engine/sprite_engine.h"

// What the game provides to a stage, made up without a window: an in-memory
// 640 x 480 renderer, the stage and enemy graphics lists, the sprite engine and
// the appearance tables. The tool loads stages through it exactly as the game does.
class TEntornoFase {
 public:
  // CarpetaPrograma holds Enemigos (the enemy graphics and appearance).
  explicit TEntornoFase(const std::string& CarpetaPrograma);
  ~TEntornoFase();

  bool Correcto() const { return FCorrecto; }
  // Loads a stage folder (any path) and reads its events. The messages the player
  // would see are kept in Mensajes as "mNN: text".
  std::unique_ptr<TMapa> Cargar(const std::string& CarpetaFase);

  TContextoFase& Contexto() { return FContexto; }
  TSDL2Frame& Frame() { return FFrame; }
  TVLMSpriteEngine& Motor() { return *FMotor; }
  TVLMListaGraficos& GraficosFase() { return *FGraficosFase; }
  TVLMListaGraficos& GraficosEnemigos() { return *FGraficosEnemigos; }
  std::vector<std::string> Mensajes;

 private:
  TSDL2Frame FFrame;
  std::unique_ptr<TVLMListaGraficos> FGraficosFase, FGraficosEnemigos;
  std::unique_ptr<TVLMSpriteEngine> FMotor;
  TTablaInfoEnemigos FInfoEnemigos;
  TTablaInfoBosses FInfoBosses;
  TContextoFase FContexto;
  bool FCorrecto = false;
};

// Built-in text of a language key, on one line.
std::string TextoDeClave(const std::string& Clave);
