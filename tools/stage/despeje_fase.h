#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Whether bots clear a stage: the game runs headless as a child process with bots on a
// program folder of its own whose catalogue is that one stage, once per seed, and its
// trace says whether and when the stage was cleared.
class TDespejeFase {
 public:
  struct TOpciones {
    std::string Juego;          // program folder with the game's data
    std::string Ejecutable;     // the game when Juego holds none (an installed copy)
    int Semillas = 3;           // seeds 1..Semillas
    int Bots = 2;
    int32_t LimiteMs = 300000;  // game time a stage may take
    bool Invulnerables = true;  // the bots cannot die (the invulnerability code)
    bool TodasLasSemillas = false;  // keep trying seeds after one clears
  };
  struct TIntento {
    uint32_t Semilla = 0;
    bool Despejada = false;
    int32_t TiempoMs = 0;  // game time to the clear
    std::string Error;     // the run itself failed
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
  // One report line: stage, cleared or not, game time and seed.
  static std::string Linea(const TResultado& R);

 private:
  TIntento Correr(const std::string& CarpetaFase, const std::string& Id, uint32_t Semilla) const;
  TOpciones FOpciones;
};

// Reads a play trace: the game time of the stage Id when the first line with it cleared
// was written, or -1 when it never was. Jugada tells whether the stage was played at all.
int32_t TiempoDespeje(const std::string& FicheroTraza, const std::string& Id, bool* Jugada = nullptr);
