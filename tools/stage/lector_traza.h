#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Reads a play trace line by line, as the game writes it, and keeps per stage played what
// the clearability test and the rating need: whether and when it was cleared, the lives
// lost, the points scored, the boss's hits, and whether play stalled (no enemy lost and no point scored
// for a minute of game time).
class TLectorTraza {
 public:
  static constexpr int32_t SinProgresoMs = 60000;

  struct TFase {
    std::string Id;
    int Indice = -1;          // place in the catalogue
    bool Despejada = false;
    int32_t TiempoMs = 0;     // game time of the clear, or the last time seen
    int VidasPerdidas = 0;    // deaths of every player
    int64_t Puntos = 0;       // points scored by every player
    int32_t AtascoMs = -1;    // game time when the stall was noticed, -1 for none
    int GolpesJefe = -1;      // hits the boss took (by its death), -1 when no boss was seen
    bool JefeMuerto = false;
  };

  // One line of the trace (without its line break).
  void Linea(const std::string& L);
  // Whole lines of a chunk of the file; a partial last line waits for the next chunk.
  void Trozo(const std::string& Datos);

  const std::vector<TFase>& Fases() const { return FFases; }
  // The stage being played stalled (it is not cleared and nothing happened for a minute).
  bool Atascada() const { return !FFases.empty() && FFases.back().AtascoMs >= 0 && !FFases.back().Despejada; }
  // The last stage seen, or null before the first.
  const TFase* Actual() const { return FFases.empty() ? nullptr : &FFases.back(); }

 private:
  struct TJugadorVisto {
    long long Puesto, Puntos, Muriendo;
  };
  std::vector<TFase> FFases;
  std::vector<TJugadorVisto> FJugadores;
  std::string FResto;
  int FVivosMinimo = 0;
  int64_t FPuntosMaximo = 0;
  int32_t FUltimoProgreso = 0;
};

// The game time of the first clear of stage Id in a trace file, or -1 when it never was.
// Jugada tells whether the stage was played at all.
int32_t TiempoDespeje(const std::string& FicheroTraza, const std::string& Id, bool* Jugada = nullptr);
