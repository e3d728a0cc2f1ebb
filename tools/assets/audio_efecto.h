// Sound effects described by small INI files: one [Sonido] section with the list entry
// and one [CapaN] section per synthesised layer.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/sintetizador.h"

namespace assets {

struct TCapaEfecto {
  TOnda Onda = TOnda::Cuadrada;
  double Inicio = 0.0;     // s from the start of the effect
  double Duracion = 0.2;   // s the gate is held; the release follows
  double Frecuencia = 440.0, FrecuenciaFinal = 440.0;
  bool CurvaExponencial = true;
  double Ciclo = 0.5, CicloFinal = 0.5;
  double Escalones = 0.0;  // Hz at which pitch is updated (0: smooth), for a stepped retro slide
  std::vector<double> Arpegio;  // semitone offsets cycled every ArpegioPaso s
  double ArpegioPaso = 0.05;
  double VibratoSemitonos = 0.0, VibratoHz = 6.0;
  TEnvolvente Envolvente;
  double PasoBajo = 0.0, PasoBajoFinal = 0.0;  // Hz, 0: open
  double Volumen = 1.0;
  int Repeticiones = 1;  // the layer is struck again every RepetirCada s, each time RepetirNivel quieter
  double RepetirCada = 0.1, RepetirNivel = 0.6;
  unsigned Semilla = 1;
};

struct TEfecto {
  std::string Nombre;  // section name in Sonidos.ini
  int Volumen = 100;
  int Canal = -1;
  double Pico = 0.5;  // half of full scale: a few effects over the music still fit
  double EcoRetardo = 0.0, EcoNivel = 0.0;
  std::vector<TCapaEfecto> Capas;
};

bool LeerEfecto(const std::string& Ruta, TEfecto& Efecto, std::string& Error);

// Mono samples at FrecuenciaMuestreo, normalised to the effect's peak.
std::vector<float> RenderizarEfecto(const TEfecto& Efecto);

}  // namespace assets
