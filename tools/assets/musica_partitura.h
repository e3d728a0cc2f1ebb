// Note scores for the music: a small line-based text format.
//
//   tempo 150                 beats (quarter notes) per minute
//   # a comment (after a blank; c#5 is a sharp)
//   compas 4                  beats per bar; '|' in a voice checks that a bar ends there
//   bucle si                  a loop (whole bars, tails wrapped to the start) or a jingle (no)
//   eco 0.75 0.3              ping-pong echo: delay in beats, feedback
//   variante normal           start from normal.txt and change what follows
//   transponer 1              semitones added to every pitched note
//   instrumento NAME WAVE key=value ...   (WAVE: cuadrada triangulo sierra seno ruido bateria)
//   voz NAME INSTRUMENT       then indented lines of notes:
//     c5:8 d#5 eb5:4. r:2     note, octave and length (1 2 4 8 16 32, '.' dotted, 't' triplet,
//                             '+' to add); a length carries on to the next notes
//     {c4 e4 g4}:2            a chord played as a fast arpeggio
//     [ ... ]x2               repeat; v80 sets the loudness of the next notes in percent
//     k s h o t c             in a drum voice: kick, snare, closed and open hat, tom, crash
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/assets/sintetizador.h"

namespace assets {

enum class TGolpe { Ninguno, Bombo, Caja, Charles, CharlesAbierto, Tom, Platillo };

struct TInstrumento {
  TOnda Onda = TOnda::Cuadrada;
  bool Bateria = false;
  double Ciclo = 0.5, CicloFinal = 0.5;  // duty sweeps over each note's gate
  TEnvolvente Envolvente;
  double Volumen = 0.3;
  double Pan = 0.0;                    // -1 left .. 1 right
  double Legato = 0.9;                 // part of a note's length that the gate is held
  double Vibrato = 0.0, VibratoHz = 5.5, VibratoRetardo = 0.15;  // semitones, Hz, s
  double Deslizar = 0.0, DeslizarTiempo = 0.04;                  // start this many semitones low
  double Arpegio = 1.0 / 60.0;          // s per arpeggio step
  double PasoBajo = 0.0;                // Hz, 0: open
  double Doble = 0.0;                   // cents of a second, detuned oscillator (0: none)
  double Octava = 0.0;                  // semitones added to this instrument's notes
  double Eco = 0.0;                     // how much of this instrument feeds the echo
};

struct TNota {
  double Inicio = 0.0, Duracion = 0.0;  // beats
  std::vector<int> Semitonos;           // MIDI numbers; more than one is an arpeggio
  TGolpe Golpe = TGolpe::Ninguno;
  double Intensidad = 1.0;
};

struct TVoz {
  std::string Nombre, Instrumento;
  std::vector<TNota> Notas;
  double Longitud = 0.0;  // beats
};

struct TPartitura {
  double Tempo = 120.0;
  int Compas = 4;
  bool Bucle = true;
  double EcoTiempo = 0.0, EcoNivel = 0.0;
  int Transponer = 0;
  std::map<std::string, TInstrumento> Instrumentos;
  std::vector<TVoz> Voces;
};

// Reads Ruta; a "variante" line loads its base from the same folder first.
bool LeerPartitura(const std::string& Ruta, TPartitura& Partitura, std::string& Error);

}  // namespace assets
