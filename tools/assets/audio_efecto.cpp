/*
 * Reads a sound-effect INI into a TEfecto and renders it to mono float samples. LeerEfecto fills
 * the [Sonido] fields with clamped values and reads [Capa1], [Capa2] and so on until a number is
 * absent. For each layer, LeerCapa applies per-key defaults and rejects bad waveforms, durations
 * or frequencies. RenderizarEfecto mixes each layer, and each of its repeats, additively into one
 * growing buffer through RenderizarCapa. It then adds a feedback echo, removes the DC offset,
 * normalises to the effect's peak, trims the quiet tail and smooths the ends.
 */
#include "tools/assets/audio_efecto.h"

#include <SimpleIni.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "tools/assets/salida.h"
#include "engine/texto_ini.h"

namespace assets {

namespace {

bool LeerCapa(const CSimpleIniA& Ini, const char* Seccion, TCapaEfecto& Capa, std::string& Error) {
  // Missing keys fall back to the given default. Numero captures Ini and Seccion by reference, so
  // every key comes from the same section.
  auto Numero = [&](const char* Clave, double Defecto) { return Ini.GetDoubleValue(Seccion, Clave, Defecto); };
  const std::string Onda = Ini.GetValue(Seccion, "Onda", "cuadrada");
  if (!LeerOnda(Onda, Capa.Onda)) {
    Error = std::string("unknown waveform '") + Onda + "' in [" + Seccion + "]";
    return false;
  }
  Capa.Inicio = Numero("Inicio", 0.0);
  Capa.Duracion = Numero("Duracion", 0.2);
  Capa.Frecuencia = Numero("Frecuencia", 440.0);
  // The final values default to the starting ones read just before, so a layer without
  // FrecuenciaFinal, CicloFinal or PasoBajoFinal holds steady; the starting value must therefore
  // be read first.
  Capa.FrecuenciaFinal = Numero("FrecuenciaFinal", Capa.Frecuencia);
  // Any Curva value other than lineal selects the exponential glide.
  Capa.CurvaExponencial = std::string(Ini.GetValue(Seccion, "Curva", "exponencial")) != "lineal";
  Capa.Ciclo = Numero("Ciclo", 0.5);
  Capa.CicloFinal = Numero("CicloFinal", Capa.Ciclo);
  Capa.Escalones = Numero("Escalones", 0.0);
  std::istringstream Arpegio(Ini.GetValue(Seccion, "Arpegio", ""));
  // Reads whitespace-separated semitone offsets and stops at the first token that is not a number;
  // "0 4 7" gives a three-step cycle.
  for (double Paso; Arpegio >> Paso;) Capa.Arpegio.push_back(Paso);
  // ArpegioPaso and RepetirCada have a 5 ms floor, which keeps the division by the step and the
  // repeat offsets positive.
  Capa.ArpegioPaso = std::max(0.005, Numero("ArpegioPaso", 0.05));
  Capa.VibratoSemitonos = Numero("Vibrato", 0.0);
  Capa.VibratoHz = Numero("VibratoHz", 6.0);
  Capa.Envolvente.Ataque = Numero("Ataque", 0.003);
  Capa.Envolvente.Caida = Numero("Caida", 0.0);
  Capa.Envolvente.Sostenido = Numero("Sostenido", 1.0);
  Capa.Envolvente.Soltar = Numero("Soltar", 0.03);
  Capa.PasoBajo = Numero("PasoBajo", 0.0);
  Capa.PasoBajoFinal = Numero("PasoBajoFinal", Capa.PasoBajo);
  Capa.Volumen = Numero("Volumen", 1.0);
  Capa.Repeticiones = std::clamp(static_cast<int>(Ini.GetLongValue(Seccion, "Repeticiones", 1)), 1, 32);
  Capa.RepetirCada = std::max(0.005, Numero("RepetirCada", 0.1));
  Capa.RepetirNivel = Numero("RepetirNivel", 0.6);
  Capa.Semilla = static_cast<unsigned>(Ini.GetLongValue(Seccion, "Semilla", 1));
  // Checked after the defaults are applied. A non-positive frequency would break the exponential
  // interpolation, and a zero duration would break the division by Duracion during rendering.
  if (Capa.Duracion <= 0.0 || Capa.Duracion > 10.0 || Capa.Frecuencia <= 0.0 || Capa.FrecuenciaFinal <= 0.0) {
    Error = std::string("[") + Seccion + "] needs a duration of 0..10 s and positive frequencies";
    return false;
  }
  return true;
}

double Interpolar(double Desde, double Hasta, double F, bool Exponencial) {
  // The exponential glide keeps equal pitch ratios per unit of F. From 220 to 880 Hz, F = 0.5
  // gives 220 * 4^0.5 = 440 Hz, where the linear form would give 550. A non-positive endpoint
  // falls back to linear.
  if (Exponencial && Desde > 0.0 && Hasta > 0.0) return Desde * std::pow(Hasta / Desde, F);
  return Desde + (Hasta - Desde) * F;
}

void RenderizarCapa(const TCapaEfecto& Capa, double Nivel, double Desplazamiento, std::vector<float>& Salida) {
  TOscilador Oscilador(Capa.Onda, Capa.Semilla);
  TPasoBajo Filtro(Capa.PasoBajo);
  // The layer lasts its gate time plus the release, so a 0.2 s layer with a 0.03 s release renders
  // 0.23 s of samples.
  const double Total = Capa.Duracion + Capa.Envolvente.Soltar;
  // The start sample of this strike is the layer's own start plus the repeat offset, rounded. The
  // output grows with zeros to fit, and overlapping layers add together.
  const size_t Inicio = static_cast<size_t>(std::llround((Capa.Inicio + Desplazamiento) * FrecuenciaMuestreo));
  const size_t Muestras = static_cast<size_t>(std::ceil(Total * FrecuenciaMuestreo));
  if (Salida.size() < Inicio + Muestras) Salida.resize(Inicio + Muestras, 0.0f);
  const bool Barrido = Capa.PasoBajoFinal != Capa.PasoBajo;
  for (size_t I = 0; I < Muestras; ++I) {
    const double T = static_cast<double>(I) / FrecuenciaMuestreo;
    // Stepped capture of time gives the pitch the staircase of an old sound chip.
    const double TPaso = Capa.Escalones > 0.0 ? std::floor(T * Capa.Escalones) / Capa.Escalones : T;
    // F is the sweep position, 0..1, over the gate time only. During the release it stays at 1,
    // holding the final frequency, duty cycle and cutoff.
    const double F = std::clamp(TPaso / Capa.Duracion, 0.0, 1.0);
    double Frecuencia = Interpolar(Capa.Frecuencia, Capa.FrecuenciaFinal, F, Capa.CurvaExponencial);
    double Semitonos = 0.0;
    if (!Capa.Arpegio.empty()) {
      // Arpeggio steps use unstepped time and wrap around the list. With a 0.05 s step and three
      // offsets, T = 0.17 gives index 3 % 3 = 0.
      const size_t Paso = static_cast<size_t>(T / Capa.ArpegioPaso) % Capa.Arpegio.size();
      Semitonos += Capa.Arpegio[Paso];
    }
    if (Capa.VibratoSemitonos != 0.0) Semitonos += Capa.VibratoSemitonos * std::sin(2.0 * std::numbers::pi * Capa.VibratoHz * T);
    // Converts semitones to a frequency ratio: +12 doubles the frequency, and +7 multiplies it by
    // about 1.498.
    Frecuencia *= std::pow(2.0, Semitonos / 12.0);
    // The filter is retuned only every 32 samples and only when the cutoff actually sweeps, always
    // along the exponential curve.
    if (Barrido && (I % 32) == 0) Filtro.Ajustar(Interpolar(Capa.PasoBajo, Capa.PasoBajoFinal, F, true));
    // The duty cycle moves linearly with F, unlike the selectable pitch curve.
    const double Ciclo = Capa.Ciclo + (Capa.CicloFinal - Capa.Ciclo) * F;
    const float Valor = Filtro.Filtrar(Oscilador.Siguiente(Frecuencia, Ciclo));
    Salida[Inicio + I] += static_cast<float>(Valor * Capa.Envolvente.Nivel(T, Capa.Duracion) * Capa.Volumen * Nivel);
  }
}

}  // namespace

bool LeerEfecto(const std::string& Ruta, TEfecto& Efecto, std::string& Error) {
  CSimpleIniA Ini;
  if (CargarIni(Ini, Ruta, LimiteFuente) != TResultadoFichero::Correcto) {
    Error = "cannot read " + Ruta;
    return false;
  }
  // Resets the effect so fields and layers from an earlier call on the same object do not carry
  // over.
  Efecto = TEfecto{};
  Efecto.Nombre = Ini.GetValue("Sonido", "Nombre", "");
  if (Efecto.Nombre.empty()) {
    Error = Ruta + ": [Sonido] has no Nombre";
    return false;
  }
  Efecto.Volumen = std::clamp(static_cast<int>(Ini.GetLongValue("Sonido", "Volumen", 100)), 0, 100);
  Efecto.Canal = std::clamp(static_cast<int>(Ini.GetLongValue("Sonido", "Canal", -1)), -1, 31);
  // An absent Pico keeps TEfecto's default of 0.5, and the clamp to 0.05..0.98 then applies.
  Efecto.Pico = std::clamp(Ini.GetDoubleValue("Sonido", "Pico", TEfecto{}.Pico), 0.05, 0.98);
  Efecto.EcoRetardo = Ini.GetDoubleValue("Sonido", "EcoRetardo", 0.0);
  Efecto.EcoNivel = std::clamp(Ini.GetDoubleValue("Sonido", "EcoNivel", 0.0), 0.0, 0.9);
  for (int N = 1;; ++N) {
    const std::string Seccion = "Capa" + std::to_string(N);
    // A negative section size means the section is absent, so numbering must be contiguous: a
    // [Capa3] after a missing [Capa2] is never read.
    if (Ini.GetSectionSize(Seccion.c_str()) < 0) break;
    TCapaEfecto Capa;
    if (!LeerCapa(Ini, Seccion.c_str(), Capa, Error)) {
      // Puts the file path in front of LeerCapa's section-level message.
      Error = Ruta + ": " + Error;
      return false;
    }
    Efecto.Capas.push_back(Capa);
  }
  if (Efecto.Capas.empty()) {
    Error = Ruta + ": no [Capa1] section";
    return false;
  }
  return true;
}

std::vector<float> RenderizarEfecto(const TEfecto& Efecto) {
  std::vector<float> Salida;
  for (const TCapaEfecto& Capa : Efecto.Capas) {
    double Nivel = 1.0;
    // Each repeat plays at RepetirNivel times the previous level: with 0.6, strikes play at 1, 0.6
    // and 0.36.
    for (int R = 0; R < Capa.Repeticiones; ++R, Nivel *= Capa.RepetirNivel) {
      RenderizarCapa(Capa, Nivel, R * Capa.RepetirCada, Salida);
    }
  }
  if (Efecto.EcoRetardo > 0.0 && Efecto.EcoNivel > 0.0) {
    // The echo delay is truncated to whole samples.
    const size_t Retardo = static_cast<size_t>(Efecto.EcoRetardo * FrecuenciaMuestreo);
    // Room for the echoes to die away below -48 dB.
    const double Ecos = std::ceil(std::log(0.004) / std::log(Efecto.EcoNivel));
    Salida.resize(Salida.size() + static_cast<size_t>(Ecos) * Retardo, 0.0f);
    // This is a feedback comb. Running forward in place, each sample adds an already-echoed
    // earlier sample, so the echoes keep repeating at decaying levels.
    for (size_t I = Retardo; I < Salida.size(); ++I) {
      Salida[I] += static_cast<float>(Efecto.EcoNivel) * Salida[I - Retardo];
    }
  }
  QuitarContinua(Salida, 1, false);
  Normalizar(Salida, Efecto.Pico);
  // Echo tails end in near silence that only makes the file longer.
  while (Salida.size() > 64 && std::fabs(Salida.back()) < 2e-4f) Salida.pop_back();
  SuavizarExtremos(Salida, 1, 0.001, 0.004);
  return Salida;
}

}  // namespace assets
