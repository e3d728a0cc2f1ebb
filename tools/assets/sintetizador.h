// Building blocks of the chiptune synthesiser shared by sound effects and music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

// Every sound and piece is rendered at this rate; the mixer resamples to its device.
constexpr int FrecuenciaMuestreo = 44100;

enum class TOnda { Cuadrada, Triangulo, Sierra, Seno, Ruido, RuidoMetalico };

// Reads a waveform name of the source files ("cuadrada", "triangulo", ...).
bool LeerOnda(const std::string& Texto, TOnda& Onda);

// One voice oscillator. Square and saw are band-limited (polyBLEP) so high notes
// keep clean; the noises are sample-and-hold LFSR noise whose rate is the frequency.
class TOscilador {
 public:
  explicit TOscilador(TOnda Onda, uint32_t Semilla = 0x4A31u);
  float Siguiente(double Frecuencia, double Ciclo);

 private:
  TOnda FOnda;
  double FFase = 0.0;
  uint32_t FRegistro;
  float FValorRuido = 0.0f;
  void AvanzarRuido();
};

// Attack, decay to a sustain level while the gate is held, then release.
struct TEnvolvente {
  double Ataque = 0.005;
  double Caida = 0.1;
  double Sostenido = 0.7;
  double Soltar = 0.05;
  // Level at time T (s) of a note whose gate closes at Puerta (s).
  double Nivel(double T, double Puerta) const;
};

// A one-pole low-pass filter; a cutoff of 0 lets everything through.
class TPasoBajo {
 public:
  explicit TPasoBajo(double Corte = 0.0) { Ajustar(Corte); }
  void Ajustar(double Corte);
  float Filtrar(float X);

 private:
  double FAlfa = 1.0;
  double FEstado = 0.0;
};

double FrecuenciaDeNota(double Semitono);  // MIDI note number to Hz

// Removes the DC offset (a 7 Hz high-pass). Circular for loops so the seam stays continuous.
void QuitarContinua(std::vector<float>& Muestras, int Canales, bool Circular);

// Scales so the loudest sample sits at Pico; silence stays silence.
void Normalizar(std::vector<float>& Muestras, double Pico);

// Short linear fades at both ends (seconds) so a one-shot never starts or ends with a click.
void SuavizarExtremos(std::vector<float>& Muestras, int Canales, double Entrada, double Salida);

}  // namespace assets
