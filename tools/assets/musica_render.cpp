/*
 * Turns a parsed score into interleaved stereo floats. RenderizarPartitura first checks that a
 * loop spans whole bars and that every voice lasts exactly as long. It then renders each note to a
 * mono buffer, using RenderizarGolpe for drum instruments and RenderizarNota for the rest. TMezcla
 * pans each buffer into a dry mix and an echo send, wrapping frame indexes for loops and growing
 * for jingles. Once all notes are in, the echo is added, DC is removed and the peak is scaled to
 * Pico; a jingle then has its silent tail trimmed and its end faded.
 */
#include "tools/assets/musica_render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

namespace assets {

namespace {

// Half of full scale: the music plays under the effects, and the Vorbis encoder overshoots
// a little; louder, music and a few effects at once would clip in the mix.
constexpr double Pico = 0.5;

// A mix that either wraps round (loops) or grows (jingles).
class TMezcla {
 public:
  // Both buffers are interleaved left/right, so two floats per frame; FEnvio runs parallel to
  // FSeco and holds only the part meant for the echo.
  TMezcla(size_t Marcos, bool Circular) : FCircular(Circular), FSeco(Marcos * 2, 0.0f), FEnvio(Marcos * 2, 0.0f) {}

  void Sumar(size_t Inicio, const std::vector<float>& Mono, double Volumen, double Pan, double Eco) {
    // Equal-power pan: Pan -1..1 maps to an angle of 0..pi/2. At centre the angle is pi/4, cos =
    // sin = 0.7071, and times sqrt2 each side gets exactly Volumen; hard left gives sqrt2 times
    // Volumen on the left and 0 on the right.
    const double Angulo = (std::clamp(Pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    const float Izquierda = static_cast<float>(Volumen * std::cos(Angulo) * std::numbers::sqrt2);
    const float Derecha = static_cast<float>(Volumen * std::sin(Angulo) * std::numbers::sqrt2);
    // A jingle grows to hold the whole note, release included; a loop keeps its size and relies on
    // the modulo below to wrap tails onto its start.
    if (!FCircular && FSeco.size() < (Inicio + Mono.size()) * 2) {
      FSeco.resize((Inicio + Mono.size()) * 2, 0.0f);
      FEnvio.resize(FSeco.size(), 0.0f);
    }
    const size_t Marcos = FSeco.size() / 2;
    for (size_t I = 0; I < Mono.size(); ++I) {
      const size_t J = (Inicio + I) % Marcos;
      FSeco[J * 2] += Mono[I] * Izquierda;
      FSeco[J * 2 + 1] += Mono[I] * Derecha;
      if (Eco > 0.0) {
        FEnvio[J * 2] += static_cast<float>(Mono[I] * Izquierda * Eco);
        FEnvio[J * 2 + 1] += static_cast<float>(Mono[I] * Derecha * Eco);
      }
    }
  }

  // Ping-pong echo: each repeat crosses to the other side. A loop's echo is computed twice
  // round the circle so what wraps past the seam is already in its steady state.
  void Eco(size_t Retardo, double Nivel) {
    if (Retardo == 0 || Nivel <= 0.0) return;
    if (!FCircular) {
      // A jingle's tail lasts the number of repeats it takes Nivel^n to fall below 0.001. With
      // Nivel 0.3: log(0.001)/log(0.3) = 5.74, ceil 6, so six delays of silence are added for the
      // echo to ring into.
      const size_t Cola = static_cast<size_t>(std::ceil(std::log(0.001) / std::log(Nivel))) * Retardo;
      FSeco.resize(FSeco.size() + Cola * 2, 0.0f);
      FEnvio.resize(FSeco.size(), 0.0f);
    }
    const size_t Marcos = FSeco.size() / 2;
    std::vector<float> Repeticion(FSeco.size(), 0.0f);
    const size_t Pasos = FCircular ? Marcos * 2 : Marcos;
    // Each repetition at frame J is built from the send plus the earlier repetition Retardo frames
    // back, so frames must be visited in order. A loop makes two laps, so the second lap sees what
    // the first wrapped past the seam.
    for (size_t N = Retardo; N < Pasos + Retardo; ++N) {
      const size_t J = N % Marcos, Antes = (N - Retardo) % Marcos;
      if (!FCircular && N >= Marcos) break;
      for (int C = 0; C < 2; ++C) {
        // Reading the opposite channel of the earlier frame is what makes each repeat cross sides.
        const size_t Otro = Antes * 2 + (1 - C);
        Repeticion[J * 2 + C] = static_cast<float>(Nivel * (FEnvio[Otro] + Repeticion[Otro]));
      }
    }
    // Only the repetitions are added, because the send is a scaled copy of sound already in the
    // dry mix.
    for (size_t I = 0; I < FSeco.size(); ++I) FSeco[I] += Repeticion[I];
  }

  // Returned by reference so the caller can move the buffer out instead of copying it.
  std::vector<float>& Muestras() { return FSeco; }

 private:
  bool FCircular;
  std::vector<float> FSeco, FEnvio;
};

std::vector<float> RenderizarNota(const TInstrumento& I, const TNota& Nota, double SegundosPorBeat, uint32_t Semilla) {
  // The gate is the note's length in seconds cut by Legato, which is clamped to 0.05..1. At 120
  // bpm a one-beat note with Legato 0.9 holds for 0.45 s, and the buffer adds the release time and
  // one sample.
  const double Puerta = Nota.Duracion * SegundosPorBeat * std::clamp(I.Legato, 0.05, 1.0);
  const size_t Muestras = static_cast<size_t>((Puerta + I.Envolvente.Soltar) * FrecuenciaMuestreo) + 1;
  std::vector<float> Salida(Muestras);
  // The second oscillator gets a different seed so its noise does not simply duplicate the first.
  TOscilador Principal(I.Onda, Semilla), Doble(I.Onda, Semilla * 7 + 3);
  TPasoBajo Filtro(I.PasoBajo);
  const double RazonDoble = std::pow(2.0, I.Doble / 1200.0);
  for (size_t K = 0; K < Muestras; ++K) {
    const double T = static_cast<double>(K) / FrecuenciaMuestreo;
    // A chord steps through its pitches every Arpegio seconds and cycles. With three notes at 1/60
    // s, T = 0.04 gives 2.4 steps, so index 2 sounds.
    const size_t Paso = Nota.Semitonos.size() > 1 ? static_cast<size_t>(T / I.Arpegio) % Nota.Semitonos.size() : 0;
    double Semitono = Nota.Semitonos[Paso];
    if (I.Vibrato > 0.0 && T > I.VibratoRetardo) {
      // The vibrato depth fades in over 0.15 s after the delay instead of starting at full depth.
      const double Entrada = std::min(1.0, (T - I.VibratoRetardo) / 0.15);
      Semitono += I.Vibrato * Entrada * std::sin(2.0 * std::numbers::pi * I.VibratoHz * (T - I.VibratoRetardo));
    }
    // The pitch starts Deslizar semitones low and rises linearly to the note by DeslizarTiempo.
    if (I.Deslizar != 0.0 && T < I.DeslizarTiempo) Semitono -= I.Deslizar * (1.0 - T / I.DeslizarTiempo);
    const double Frecuencia = FrecuenciaDeNota(Semitono);
    // The duty sweeps from Ciclo to CicloFinal across the gate and holds afterwards; the max keeps
    // a zero gate from dividing by zero.
    const double Ciclo = I.Ciclo + (I.CicloFinal - I.Ciclo) * std::min(1.0, T / std::max(Puerta, 1e-3));
    float Valor = Principal.Siguiente(Frecuencia, Ciclo);
    // The 0.6 scaling keeps the sum of two full-scale oscillators near 1.2 instead of 2.
    if (I.Doble != 0.0) Valor = 0.6f * (Valor + Doble.Siguiente(Frecuencia * RazonDoble, Ciclo));
    Salida[K] = static_cast<float>(Filtro.Filtrar(Valor) * I.Envolvente.Nivel(T, Puerta) * Nota.Intensidad);
  }
  return Salida;
}

// Drums are short synthesised samples, each with its own pitch drop and noise colour.
std::vector<float> RenderizarGolpe(TGolpe Golpe, double Intensidad, uint32_t Semilla) {
  // The sine pitch falls from TonoDesde towards TonoHasta with time constant CaidaTono, and its
  // level decays with CaidaTono2. Ruido, CaidaRuido and RuidoHz set the noise's level, decay and
  // clock, and Corte 0 selects the differencing high-pass.
  struct TReceta {
    double Largo, TonoDesde, TonoHasta, CaidaTono, CaidaTono2, Ruido, CaidaRuido, RuidoHz, Corte;
    TOnda OndaRuido;
  };
  TReceta R{};
  switch (Golpe) {
    case TGolpe::Bombo: R = {0.30, 160, 42, 0.035, 0.16, 0.25, 0.008, 9000, 3000, TOnda::Ruido}; break;
    case TGolpe::Caja: R = {0.22, 220, 160, 0.03, 0.06, 0.65, 0.07, 12000, 6500, TOnda::Ruido}; break;
    case TGolpe::Charles: R = {0.06, 0, 0, 0, 0, 1.0, 0.018, 40000, 0, TOnda::RuidoMetalico}; break;
    case TGolpe::CharlesAbierto: R = {0.30, 0, 0, 0, 0, 1.0, 0.09, 40000, 0, TOnda::RuidoMetalico}; break;
    case TGolpe::Tom: R = {0.30, 190, 100, 0.12, 0.14, 0.15, 0.02, 6000, 2500, TOnda::Ruido}; break;
    case TGolpe::Platillo: R = {1.2, 0, 0, 0, 0, 0.5, 0.3, 30000, 0, TOnda::Ruido}; break;
    case TGolpe::Ninguno: return {};
  }
  const size_t Muestras = static_cast<size_t>(R.Largo * FrecuenciaMuestreo);
  std::vector<float> Salida(Muestras);
  TOscilador Tono(TOnda::Seno), Ruido(R.OndaRuido, Semilla);
  TPasoBajo Filtro(R.Corte);
  float PreviaRuido = 0.0f;
  for (size_t K = 0; K < Muestras; ++K) {
    const double T = static_cast<double>(K) / FrecuenciaMuestreo;
    double Valor = 0.0;
    if (R.TonoDesde > 0.0) {
      // For Bombo, 0.035 s in gives 42 + 118 * e^-1, about 85 Hz, falling from 160 Hz.
      const double Frecuencia = R.TonoHasta + (R.TonoDesde - R.TonoHasta) * std::exp(-T / R.CaidaTono);
      Valor += Tono.Siguiente(Frecuencia, 0.5) * std::exp(-T / R.CaidaTono2);
    }
    float Blanco = Ruido.Siguiente(R.RuidoHz, 0.5);
    if (R.Corte <= 0.0) {
      // Hats and cymbals: a first difference keeps only the hiss.
      const float Alto = Blanco - PreviaRuido;
      PreviaRuido = Blanco;
      Blanco = 0.5f * Alto;
    } else {
      Blanco = Filtro.Filtrar(Blanco);
    }
    Valor += R.Ruido * Blanco * std::exp(-T / R.CaidaRuido);
    // A linear 10 ms ramp over the last samples, so no hit ends on a step.
    const double Final = std::min(1.0, (R.Largo - T) / 0.01);  // reach zero exactly at the end
    Salida[K] = static_cast<float>(Valor * Intensidad * Final);
  }
  return Salida;
}

}  // namespace

// Fails with Error set when a loop is not whole bars or a voice's length differs. With compas 4,
// 16 beats is 4 bars and passes; 14 beats gives 3.5 bars and fails, as does anything under one
// bar.
bool RenderizarPartitura(const TPartitura& Partitura, std::vector<float>& Estereo, std::string& Error) {
  const double SegundosPorBeat = 60.0 / Partitura.Tempo;
  double Longitud = 0.0;
  for (const TVoz& Voz : Partitura.Voces) Longitud = std::max(Longitud, Voz.Longitud);
  if (Partitura.Bucle) {
    const double Compases = Longitud / Partitura.Compas;
    if (std::fabs(Compases - std::round(Compases)) > 1e-6 || Compases < 1) {
      Error = "a loop must last whole bars";
      return false;
    }
    for (const TVoz& Voz : Partitura.Voces) {
      if (std::fabs(Voz.Longitud - Longitud) > 1e-6) {
        std::ostringstream Texto;
        Texto << "voice " << Voz.Nombre << " lasts " << Voz.Longitud << " beats, the loop " << Longitud;
        Error = Texto.str();
        return false;
      }
    }
  }
  // Beats become frames rounded to the nearest frame; at tempo 150 one beat is 0.4 s.
  const auto Marco = [&](double Beats) {
    return static_cast<size_t>(std::llround(Beats * SegundosPorBeat * FrecuenciaMuestreo));
  };
  TMezcla Mezcla(Marco(Longitud), Partitura.Bucle);
  // A fixed start seed makes renders repeatable. The LCG advances once per note and its high 16
  // bits seed the noise, so successive hits differ.
  uint32_t Semilla = 0x2F1D;
  for (const TVoz& Voz : Partitura.Voces) {
    // at() throws if a voice names an instrument that is not in the map.
    const TInstrumento& I = Partitura.Instrumentos.at(Voz.Instrumento);
    for (const TNota& Nota : Voz.Notas) {
      Semilla = Semilla * 1103515245u + 12345u;
      const std::vector<float> Mono = I.Bateria ? RenderizarGolpe(Nota.Golpe, Nota.Intensidad, Semilla >> 16)
                                                : RenderizarNota(I, Nota, SegundosPorBeat, Semilla >> 16);
      Mezcla.Sumar(Marco(Nota.Inicio), Mono, I.Volumen, I.Pan, I.Eco);
    }
  }
  // The echo runs after every note is in, since it reads the complete send.
  Mezcla.Eco(Marco(Partitura.EcoTiempo), Partitura.EcoNivel);
  Estereo = std::move(Mezcla.Muestras());
  // DC is removed before normalising so the peak is measured without the offset; a loop is
  // filtered circularly.
  QuitarContinua(Estereo, 2, Partitura.Bucle);
  Normalizar(Estereo, Pico);
  if (!Partitura.Bucle) {
    // Trims trailing frames whose two samples are both under 3e-4 after normalisation, keeping at
    // least two frames.
    while (Estereo.size() > 4 && std::fabs(Estereo[Estereo.size() - 1]) < 3e-4f &&
           std::fabs(Estereo[Estereo.size() - 2]) < 3e-4f) {
      Estereo.resize(Estereo.size() - 2);
    }
    // Only a 20 ms fade-out is applied; the start gets no fade-in.
    SuavizarExtremos(Estereo, 2, 0.0, 0.02);
  }
  return true;
}

}  // namespace assets
