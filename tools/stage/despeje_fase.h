#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/stage/lector_traza.h"

// Whether bots clear a stage: the game runs headless as a child process with bots on a
// program folder of its own whose catalogue is that one stage, once per seed, and its
// trace says whether and when the stage was cleared. A run whose play stalls (no enemy
// lost, no point scored for a minute of game time) is stopped there and fails so.
class TDespejeFase {
 public:
  struct TOpciones {
    std::string Juego;          // program folder with the game's data
    std::string Ejecutable;     // the game when Juego holds none (an installed copy)
    int Semillas = 3;           // seeds 1..Semillas
    int Bots = 2;
    int32_t LimiteMs = 300000;  // game time a stage may take
    bool Invulnerables = true;  // the bots cannot die (the invulnerability code)
    bool BotsSencillos = false;  // plain bots, which do not read danger
    bool TodasLasSemillas = false;  // keep trying seeds after one clears
  };
  struct TIntento {
    uint32_t Semilla = 0;
    bool Despejada = false;
    int32_t TiempoMs = 0;  // game time to the clear (or played, when not cleared)
    int VidasPerdidas = 0;
    int64_t Puntos = 0;
    int32_t AtascoMs = -1;  // play stalled at this game time (see TLectorTraza); -1 for none
    bool SinVidas = false;  // every player lost every life
    int GolpesJefe = -1;    // hits the boss took, -1 when the stage has none
    std::string Error;      // the run itself failed
    // Why it was not cleared, in a few words ("" when it was).
    std::string Motivo() const;
  };
  struct TResultado {
    std::string Fase;
    bool Omitida = false;  // not a stage the catalogue plays
    std::vector<TIntento> Intentos;
    bool Despejada() const;
    // The fastest clear, or null.
    const TIntento* Mejor() const;
  };

  explicit TDespejeFase(TOpciones Opciones) : FOpciones(std::move(Opciones)) {}

  TResultado Probar(const std::string& CarpetaFase) const;
  // "clearability: 2 bots, seeds 1..3, ...": what the report lines were measured with.
  std::string Cabecera() const;
  // One report line: stage, cleared or not, game time and seed (and with several seeds
  // each one's time, and the boss's hits where there is one).
  static std::string Linea(const TResultado& R);

 private:
  TIntento Correr(const std::string& CarpetaFase, const std::string& Id, uint32_t Semilla) const;
  TOpciones FOpciones;
};

