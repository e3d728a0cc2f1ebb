#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/stage/despeje_fase.h"

// How hard the stages are for bots that can die: each stage is played with seeds 1..N
// and rated by its clear rate, the median and 90th-percentile game time to the clear, the
// lives lost and the points scored, which make one difficulty figure. Over a catalogue in
// play order it also says where the curve falls back, and it can play whole games over
// the catalogue to see how far bots get.
class TCalificacion {
 public:
  struct TOpciones {
    std::string Juego;          // program folder with the game and its data
    std::string Ejecutable;     // the game when Juego holds none (an installed copy)
    int Semillas = 5;
    int Bots = 2;
    int32_t LimiteMs = 120000;  // game time a stage may take
    double Tolerancia = 0.25;   // how far below the five before it a stage may rate
    bool BotsSencillos = false;  // plain bots, which do not read danger
  };
  struct TNota {
    std::string Fase;
    int Jugadas = 0, Despejadas = 0;
    int32_t MedianaMs = 0, P90Ms = 0;  // runs not cleared count as the limit
    double Vidas = 0;                  // lives lost per run
    int64_t Puntos = 0;                // median of the points scored
    double Dificultad = 0;
    std::string Fallo;                 // a run that could not be played, or the last reason
  };
  struct TPartida {
    uint32_t Semilla = 0;
    int Pasadas = 0;          // stages cleared in a row from the first
    bool Completa = false;    // every stage of the catalogue
    std::string Fin;          // where and why it ended
  };

  explicit TCalificacion(TOpciones Opciones) : FOpciones(std::move(Opciones)) {}

  TNota Calificar(const std::string& CarpetaFase) const;
  // The figure: 40 for a stage never cleared, 10 per life lost per run, and the mean of the
  // median and 90th-percentile time to the clear in quarter minutes.
  static double Dificultad(double TasaDespeje, double Vidas, int32_t MedianaMs, int32_t P90Ms);
  // Where the curve falls back: stages easier than the mean of the five before them by more
  // than the tolerance, and blocks of five no harder than the block before.
  static std::vector<std::string> Caidas(const std::vector<TNota>& Notas, double Tolerancia);

  // One game over the whole catalogue (the stage folders in play order; Extra are copied
  // too but not played in turn, such as EXTEND).
  TPartida JugarCatalogo(const std::vector<std::string>& Fases, const std::vector<std::string>& Extra,
                         uint32_t Semilla) const;

  std::string Cabecera() const;
  // A Markdown table: its head, then one row per stage.
  static std::string CabeceraTabla();
  static std::string Fila(const TNota& N);
  // The same stage rated with careful bots and with plain ones, side by side.
  static std::string CabeceraComparada();
  static std::string FilaComparada(const TNota& Prudentes, const TNota& Sencillos);

 private:
  TOpciones FOpciones;
};
