/*
 * Oscillators, an envelope, a one-pole low-pass and in-place buffer passes for the music and
 * effects. TOscilador keeps a phase in 0..1 and a 15-bit LFSR for noise; square and saw edges are
 * smoothed with PolyBLEP. TEnvolvente maps time and gate length to an ADSR gain. QuitarContinua,
 * Normalizar and SuavizarExtremos work on interleaved buffers with a given channel count.
 */
#include "tools/assets/sintetizador.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

constexpr double DosPi = 2.0 * std::numbers::pi;

// Smooths a unit step at phase T of an oscillator advancing Dt per sample.
double PoliBlep(double T, double Dt) {
  // Near a rising edge the correction runs from -1 at T = 0 up to 0 at T = Dt, and mirrors this
  // just before the wrap. At T = 0 it gives -1, so a square's +1 is pulled to 0 right at the edge.
  if (T < Dt) {
    T /= Dt;
    return T + T - T * T - 1.0;
  }
  if (T > 1.0 - Dt) {
    T = (T - 1.0) / Dt;
    return T * T + T + T + 1.0;
  }
  return 0.0;
}

}  // namespace

bool LeerOnda(const std::string& Texto, TOnda& Onda) {
  static const struct {
    const char* Nombre;
    TOnda Valor;
  } Tabla[] = {{"cuadrada", TOnda::Cuadrada}, {"triangulo", TOnda::Triangulo}, {"sierra", TOnda::Sierra},
               {"seno", TOnda::Seno},         {"ruido", TOnda::Ruido},          {"ruidometalico", TOnda::RuidoMetalico}};
  for (const auto& Entrada : Tabla) {
    if (Texto == Entrada.Nombre) {
      Onda = Entrada.Valor;
      return true;
    }
  }
  return false;
}

// A zero register would stay zero forever, so a zero seed, or one whose low 15 bits are zero,
// becomes 1. The first advance sets FValorRuido.
TOscilador::TOscilador(TOnda Onda, uint32_t Semilla) : FOnda(Onda), FRegistro(Semilla ? (Semilla & 0x7FFFu) : 1u) {
  if (FRegistro == 0) FRegistro = 1;
  AvanzarRuido();
}

void TOscilador::AvanzarRuido() {
  // 15-bit LFSR; the metallic kind feeds back from bit 6 too, giving a short, tonal cycle.
  const uint32_t Bit = (FRegistro ^ (FRegistro >> 1)) & 1u;
  FRegistro = (FRegistro >> 1) | (Bit << 14);
  if (FOnda == TOnda::RuidoMetalico) FRegistro = (FRegistro & ~(1u << 6)) | (Bit << 6);
  FValorRuido = (FRegistro & 1u) ? 1.0f : -1.0f;
}

float TOscilador::Siguiente(double Frecuencia, double Ciclo) {
  // Dt is clamped to 0.5 only for the BLEP width; the phase below advances by the unclamped
  // frequency.
  const double Dt = std::clamp(Frecuencia / FrecuenciaMuestreo, 0.0, 0.5);
  const double Fase = FFase;
  double Valor = 0.0;
  switch (FOnda) {
    case TOnda::Cuadrada: {
      const double D = std::clamp(Ciclo, 0.02, 0.98);
      Valor = Fase < D ? 1.0 : -1.0;
      Valor += PoliBlep(Fase, Dt);
      // The falling edge sits at phase D; shifting by 1 - D moves it to zero, where PoliBlep
      // expects its step.
      Valor -= PoliBlep(std::fmod(Fase + 1.0 - D, 1.0), Dt);
      break;
    }
    case TOnda::Triangulo:
      // The triangle has no jumps, so it needs no BLEP.
      Valor = Fase < 0.5 ? 4.0 * Fase - 1.0 : 3.0 - 4.0 * Fase;
      break;
    case TOnda::Sierra:
      Valor = 2.0 * Fase - 1.0 - PoliBlep(Fase, Dt);
      break;
    case TOnda::Seno:
      Valor = std::sin(DosPi * Fase);
      break;
    case TOnda::Ruido:
    case TOnda::RuidoMetalico:
      Valor = FValorRuido;
      break;
  }
  FFase += Frecuencia / FrecuenciaMuestreo;
  if (FFase >= 1.0) {
    // Noise may be clocked faster than the sample rate; step the register once per cycle.
    const int Ciclos = static_cast<int>(FFase);
    FFase -= Ciclos;
    if (FOnda == TOnda::Ruido || FOnda == TOnda::RuidoMetalico) {
      // Stepping at most 8 times per sample bounds the cost; 40 kHz hat noise takes about one step
      // per sample.
      for (int I = 0; I < std::min(Ciclos, 8); ++I) AvanzarRuido();
    }
  }
  return static_cast<float>(Valor);
}

double TEnvolvente::Nivel(double T, double Puerta) const {
  auto Sostenida = [this](double Tiempo) {
    // With Ataque 0 the level starts straight at 1.
    if (Tiempo < Ataque) return Ataque > 0.0 ? Tiempo / Ataque : 1.0;
    const double Tras = Tiempo - Ataque;
    if (Tras < Caida && Caida > 0.0) return 1.0 + (Sostenido - 1.0) * (Tras / Caida);
    return Sostenido;
  };
  if (T < 0.0) return 0.0;
  if (T < Puerta) return Sostenida(T);
  if (Soltar <= 0.0) return 0.0;
  // The release starts from the level reached at the gate's end, so a note cut mid-attack releases
  // from there. With Soltar 0.2, 0.1 s after the gate Resto is 0.5, giving 0.25 of Desde.
  const double Desde = Sostenida(Puerta);
  const double Tras = T - Puerta;
  if (Tras >= Soltar) return 0.0;
  // Exponential-looking release ends exactly at zero.
  const double Resto = 1.0 - Tras / Soltar;
  return Desde * Resto * Resto;
}

void TPasoBajo::Ajustar(double Corte) {
  // A cutoff of 0, or one at or above Nyquist, gives alpha 1, which passes the input unchanged.
  if (Corte <= 0.0 || Corte >= FrecuenciaMuestreo / 2.0) {
    FAlfa = 1.0;
    return;
  }
  FAlfa = 1.0 - std::exp(-DosPi * Corte / FrecuenciaMuestreo);
}

float TPasoBajo::Filtrar(float X) {
  FEstado += FAlfa * (X - FEstado);
  return static_cast<float>(FEstado);
}

// MIDI 69 is 440 Hz; 60 gives about 261.6 Hz.
double FrecuenciaDeNota(double Semitono) { return 440.0 * std::pow(2.0, (Semitono - 69.0) / 12.0); }

// Each channel passes through the DC blocker y = x - x_prev + 0.999 y_prev.
void QuitarContinua(std::vector<float>& Muestras, int Canales, bool Circular) {
  constexpr double R = 0.999;
  const size_t Marcos = Muestras.size() / Canales;
  if (Marcos == 0) return;
  for (int C = 0; C < Canales; ++C) {
    double Previa = 0.0, Salida = 0.0;
    std::vector<float> Original(Marcos);
    for (size_t I = 0; I < Marcos; ++I) Original[I] = Muestras[I * Canales + C];
    // A loop runs twice so the filter's state at the seam is its steady state.
    const int Pasadas = Circular ? 2 : 1;
    // A non-loop starts Previa at its first sample, so an initial offset is not treated as a step.
    if (!Circular) Previa = Original[0];
    for (int P = 0; P < Pasadas; ++P) {
      for (size_t I = 0; I < Marcos; ++I) {
        Salida = Original[I] - Previa + R * Salida;
        Previa = Original[I];
        if (P == Pasadas - 1) Muestras[I * Canales + C] = static_cast<float>(Salida);
      }
    }
  }
}

void Normalizar(std::vector<float>& Muestras, double Pico) {
  float Maximo = 0.0f;
  for (float M : Muestras) Maximo = std::max(Maximo, std::fabs(M));
  // A silent buffer is left as it is, instead of being divided by a near-zero peak.
  if (Maximo < 1e-9f) return;
  const float Factor = static_cast<float>(Pico / Maximo);
  for (float& M : Muestras) M *= Factor;
}

void SuavizarExtremos(std::vector<float>& Muestras, int Canales, double Entrada, double Salida) {
  const size_t Marcos = Muestras.size() / Canales;
  // Ramp lengths are given in seconds and capped at the buffer's frame count; each ramp is linear,
  // and the last frame of the fade-out ends at gain 0.
  const size_t NEntrada = std::min(Marcos, static_cast<size_t>(Entrada * FrecuenciaMuestreo));
  const size_t NSalida = std::min(Marcos, static_cast<size_t>(Salida * FrecuenciaMuestreo));
  for (size_t I = 0; I < NEntrada; ++I) {
    const float G = static_cast<float>(I) / static_cast<float>(NEntrada);
    for (int C = 0; C < Canales; ++C) Muestras[I * Canales + C] *= G;
  }
  for (size_t I = 0; I < NSalida; ++I) {
    const float G = static_cast<float>(I) / static_cast<float>(NSalida);
    for (int C = 0; C < Canales; ++C) Muestras[(Marcos - 1 - I) * Canales + C] *= G;
  }
}

}  // namespace assets
