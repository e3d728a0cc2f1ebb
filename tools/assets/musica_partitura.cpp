/*
 * Parses a text score into a TPartitura. LeerArchivo walks the file line by line, storing tempo,
 * bar, loop, echo, transposition and instruments, and keeps each voice's notes as raw text. A
 * 'variante' line first reads its base file into the same score. After all files are read,
 * LeerPartitura checks each voice's instrument, splits its text with Trocear and runs a TLectorVoz
 * over the pieces. The reader turns lengths, pitches, chords, drums, repeats and bar checks into
 * timed TNota lists. Any failure stops the read with a message naming file and line.
 */
#include "tools/assets/musica_partitura.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/fichero_seguro.h"
#include "tools/assets/salida.h"

namespace assets {

namespace {

// Reads one voice's pieces in order. Pos is the next piece and Tiempo the running start in beats,
// while Largo and Intensidad carry over from piece to piece until changed. Instrumento and
// Partitura are held by reference and must outlive the reader.
struct TLectorVoz {
  TLectorVoz(const TInstrumento& I, const TPartitura& P, std::vector<std::string> T)
      : Instrumento(I), Partitura(P), Piezas(std::move(T)) {}

  const TInstrumento& Instrumento;
  const TPartitura& Partitura;
  std::vector<std::string> Piezas;
  size_t Pos = 0;
  double Tiempo = 0.0, Largo = 1.0, Intensidad = 1.0;
  std::vector<TNota> Notas;
  std::string Error;

  // Always returns false, so callers can write both 'return Fallo(...)' and 'ok || Fallo(...)'.
  bool Fallo(const std::string& Texto) {
    Error = Texto;
    return false;
  }

  // "8" is an eighth (half a beat); "4." dotted; "8t" triplet; "2+8" adds.
  bool LeerLargo(const std::string& Texto, double& Beats) {
    Beats = 0.0;
    std::stringstream Partes(Texto);
    std::string Parte;
    while (std::getline(Partes, Parte, '+')) {
      size_t Fin = 0;
      int Divisor = 0;
      try {
        Divisor = std::stoi(Parte, &Fin);
      } catch (...) {
        return Fallo("bad length '" + Texto + "'");
      }
      if (Divisor <= 0 || Divisor > 64) return Fallo("bad length '" + Texto + "'");
      // A divisor N gives 4/N beats, so '4' is one beat; '4.' is 1.5 beats, '8t' is 1/3 of a beat
      // and '2+8' is 2.5.
      double Valor = 4.0 / Divisor;
      for (; Fin < Parte.size(); ++Fin) {
        if (Parte[Fin] == '.') Valor *= 1.5;
        else if (Parte[Fin] == 't') Valor *= 2.0 / 3.0;
        else return Fallo("bad length '" + Texto + "'");
      }
      Beats += Valor;
    }
    // An empty text yields no parts, so it sums to 0 and fails here.
    return Beats > 0.0 || Fallo("empty length");
  }

  bool LeerAltura(const std::string& Texto, int& Midi) {
    static const int Clases[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (Texto.size() < 2 || Texto[0] < 'a' || Texto[0] > 'g') return Fallo("bad note '" + Texto + "'");
    // Each '#' adds a semitone and each 'b' takes one away, and the octave digit must be the last
    // character. E.g. 'c#4' gives (4+1)*12+1 = 61 before Transponer and the instrument's Octava
    // are added.
    int Clase = Clases[Texto[0] - 'a'];
    size_t I = 1;
    for (; I < Texto.size() && (Texto[I] == '#' || Texto[I] == 'b'); ++I) Clase += Texto[I] == '#' ? 1 : -1;
    if (I + 1 != Texto.size() || Texto[I] < '0' || Texto[I] > '8') return Fallo("bad octave in '" + Texto + "'");
    Midi = (Texto[I] - '0' + 1) * 12 + Clase + Partitura.Transponer + static_cast<int>(Instrumento.Octava);
    return true;
  }

  // Splits "token:length" and sets the voice's current length.
  bool PartirLargo(const std::string& Pieza, std::string& Cuerpo) {
    const size_t DosPuntos = Pieza.find(':');
    Cuerpo = Pieza.substr(0, DosPuntos);
    // Without ':' the voice keeps its previous length.
    if (DosPuntos == std::string::npos) return true;
    return LeerLargo(Pieza.substr(DosPuntos + 1), Largo);
  }

  // A note starts at the running time, takes the current length and intensity, and moves time on
  // by that length.
  void Anadir(TNota Nota) {
    Nota.Inicio = Tiempo;
    Nota.Duracion = Largo;
    Nota.Intensidad = Intensidad;
    Notas.push_back(std::move(Nota));
    Tiempo += Largo;
  }

  bool LeerGolpe(const std::string& Cuerpo) {
    static const struct {
      char Letra;
      TGolpe Golpe;
    } Tabla[] = {{'k', TGolpe::Bombo},          {'s', TGolpe::Caja}, {'h', TGolpe::Charles},
                 {'o', TGolpe::CharlesAbierto}, {'t', TGolpe::Tom},  {'c', TGolpe::Platillo}};
    for (const auto& E : Tabla) {
      if (Cuerpo.size() == 1 && Cuerpo[0] == E.Letra) {
        TNota Nota;
        Nota.Golpe = E.Golpe;
        Anadir(Nota);
        return true;
      }
    }
    return Fallo("unknown drum '" + Cuerpo + "' (k s h o t c)");
  }

  bool LeerSecuencia(bool DentroDeRepeticion) {
    while (Pos < Piezas.size()) {
      const std::string Pieza = Piezas[Pos++];
      if (Pieza == "|") {
        const double Compas = Partitura.Compas;
        // A bar line only checks timing: Tiempo must be a whole number of bars within 1e-6. With
        // Compas 4, a bar line at beat 8 passes and one at 7.5 fails. The second test accepts a
        // remainder a hair under Compas from rounding.
        const double Resto = std::fmod(Tiempo, Compas);
        if (std::fabs(Resto) > 1e-6 && std::fabs(Resto - Compas) > 1e-6) {
          std::ostringstream Texto;
          Texto << "bar line at beat " << Tiempo << " is not at the end of a bar";
          return Fallo(Texto.str());
        }
      } else if (Pieza == "[") {
        const size_t Primera = Notas.size();
        const double Comienzo = Tiempo;
        // The nested call returns right after its ']' piece, so Piezas[Pos-1] is that closing
        // piece with any 'xN' suffix.
        if (!LeerSecuencia(true)) return false;
        const std::string Cierre = Piezas[Pos - 1];
        int Veces = 2;
        // A bare ']' plays the body twice and ']x3' three times in all. Text that atoi cannot read
        // gives 0, which the check rejects.
        if (Cierre.size() > 2 && Cierre[1] == 'x') Veces = std::atoi(Cierre.c_str() + 2);
        if (Veces < 1 || Veces > 64) return Fallo("bad repeat '" + Cierre + "'");
        const size_t Ultima = Notas.size();
        const double Cuerpo = Tiempo - Comienzo;
        // Copies of the body's notes, including nested repeats, are appended and shifted by the
        // body length times the pass. A 4-beat body with ']x3' adds copies at +4 and +8 and ends
        // 12 beats after its start.
        for (int V = 1; V < Veces; ++V) {
          for (size_t I = Primera; I < Ultima; ++I) {
            TNota Copia = Notas[I];
            Copia.Inicio += Cuerpo * V;
            Notas.push_back(Copia);
          }
        }
        Tiempo = Comienzo + Cuerpo * Veces;
      } else if (Pieza[0] == ']') {
        // Inside a repeat this ends the nested call; at top level there is nothing to close.
        return DentroDeRepeticion || Fallo("']' without '['");
      } else if (Pieza == "{") {
        TNota Nota;
        // Pitches are read until a piece starting with '}', which may carry the chord's ':length'.
        // The whole chord is one note holding several semitones.
        while (Pos < Piezas.size() && Piezas[Pos][0] != '}') {
          int Midi = 0;
          if (!LeerAltura(Piezas[Pos++], Midi)) return false;
          Nota.Semitonos.push_back(Midi);
        }
        if (Pos >= Piezas.size() || Nota.Semitonos.empty()) return Fallo("unclosed or empty chord '{'");
        std::string Cuerpo;
        if (!PartirLargo(Piezas[Pos++], Cuerpo)) return false;
        Anadir(Nota);
      } else if (Pieza[0] == 'v' && Pieza.size() > 1 && std::isdigit(static_cast<unsigned char>(Pieza[1]))) {
        // 'v' followed by digits sets the intensity as a percentage for the notes that follow;
        // 'v80' gives 0.8.
        Intensidad = std::atoi(Pieza.c_str() + 1) / 100.0;
      } else {
        std::string Cuerpo;
        if (!PartirLargo(Pieza, Cuerpo)) return false;
        // 'r' is a rest for drums as well as pitched voices; it moves time on and adds no note.
        if (Cuerpo == "r") {
          Tiempo += Largo;
        } else if (Instrumento.Bateria) {
          if (!LeerGolpe(Cuerpo)) return false;
        } else {
          TNota Nota;
          Nota.Semitonos.push_back(0);
          if (!LeerAltura(Cuerpo, Nota.Semitonos[0])) return false;
          Anadir(Nota);
        }
      }
    }
    // Running out of pieces is normal at top level but means an unclosed '[' inside a repeat.
    return !DentroDeRepeticion || Fallo("'[' without ']'");
  }
};

// Splits on blanks. '[', '{' and '|' always stand alone, while ']' and '}' start a piece that runs
// on to the next blank or bracket. E.g. 'c4:8[d4]x2' gives 'c4:8', '[', 'd4', ']x2'.
std::vector<std::string> Trocear(const std::string& Texto) {
  std::vector<std::string> Piezas;
  std::string Actual;
  auto Cerrar = [&] {
    if (!Actual.empty()) Piezas.push_back(Actual);
    Actual.clear();
  };
  for (size_t I = 0; I < Texto.size(); ++I) {
    const char C = Texto[I];
    if (std::isspace(static_cast<unsigned char>(C))) {
      Cerrar();
    } else if (C == '[' || C == '{' || C == '|') {
      Cerrar();
      Piezas.push_back(std::string(1, C));
    } else if (C == ']' || C == '}') {
      Cerrar();
      Actual = C;  // keeps a following "x2" or ":4" with the bracket
    } else {
      Actual += C;
    }
  }
  Cerrar();
  return Piezas;
}

// The first word is the waveform or 'bateria'; each following 'key=value' sets its field through
// the pointer table. atof reads text that is not a number as 0.
bool LeerInstrumento(std::istringstream& Linea, TInstrumento& I, std::string& Error) {
  std::string Onda;
  Linea >> Onda;
  if (Onda == "bateria") {
    I.Bateria = true;
  } else if (!LeerOnda(Onda, I.Onda)) {
    Error = "unknown waveform '" + Onda + "'";
    return false;
  }
  const std::map<std::string, double*> Claves = {
      {"ciclo", &I.Ciclo},       {"ciclofinal", &I.CicloFinal},    {"ataque", &I.Envolvente.Ataque},
      {"caida", &I.Envolvente.Caida}, {"sostenido", &I.Envolvente.Sostenido}, {"soltar", &I.Envolvente.Soltar},
      {"volumen", &I.Volumen},   {"pan", &I.Pan},                  {"legato", &I.Legato},
      {"vibrato", &I.Vibrato},   {"vibratohz", &I.VibratoHz},      {"vibratoretardo", &I.VibratoRetardo},
      {"deslizar", &I.Deslizar}, {"deslizartiempo", &I.DeslizarTiempo}, {"arpegio", &I.Arpegio},
      {"pasobajo", &I.PasoBajo}, {"doble", &I.Doble},              {"octava", &I.Octava},
      {"eco", &I.Eco}};
  bool CicloFinalDado = false;
  for (std::string Par; Linea >> Par;) {
    const size_t Igual = Par.find('=');
    const auto Clave = Claves.find(Par.substr(0, Igual));
    if (Igual == std::string::npos || Clave == Claves.end()) {
      Error = "unknown instrument setting '" + Par + "'";
      return false;
    }
    *Clave->second = std::atof(Par.c_str() + Igual + 1);
    CicloFinalDado |= Clave->first == "ciclofinal";
  }
  // This is checked after the loop, so ciclofinal follows the ciclo value wherever ciclo appears
  // on the line.
  if (!CicloFinalDado) I.CicloFinal = I.Ciclo;
  return true;
}

struct TTextoVoz {
  std::string Nombre, Instrumento, Notas, Origen;
  int Linea;
};

// '#' opens a comment at the start of a line or after a blank; right after a note it is a sharp.
size_t InicioComentario(const std::string& Texto) {
  // In 'c#4 # rest', the first '#' follows a letter and stays, and the cut comes at the second.
  for (size_t I = 0; I < Texto.size(); ++I) {
    if (Texto[I] == '#' && (I == 0 || std::isspace(static_cast<unsigned char>(Texto[I - 1])))) return I;
  }
  return std::string::npos;
}

// Removes every voice of that name. A later 'voz' line replaces an earlier voice this way, and
// 'quitar' drops one, even when it came from a base file.
void QuitarVoz(std::vector<TTextoVoz>& Voces, const std::string& Nombre) {
  std::erase_if(Voces, [&](const TTextoVoz& V) { return V.Nombre == Nombre; });
}

// Reads the settings and keeps the voices as text: they are read once the whole chain of
// variants is known, so a variant's transposition and instruments apply to its base's notes.
bool LeerArchivo(const std::string& Ruta, TPartitura& Partitura, std::vector<TTextoVoz>& TextosVoces,
                 std::string& Error, int Profundidad) {
  std::string Texto;
  if (LeerFicheroRegular(Ruta, LimiteFuente, Texto) != TResultadoFichero::Correcto) {
    Error = "cannot read " + Ruta;
    return false;
  }
  std::istringstream Archivo(Texto);
  int NumeroLinea = 0;
  bool Primera = true;
  auto Fallo = [&](const std::string& Texto) {
    Error = Ruta + ":" + std::to_string(NumeroLinea) + ": " + Texto;
    return false;
  };
  for (std::string Texto; std::getline(Archivo, Texto);) {
    ++NumeroLinea;
    Texto = Texto.substr(0, InicioComentario(Texto));
    if (Texto.find_first_not_of(" \t\r") == std::string::npos) continue;
    // A line starting with a blank continues the notes of the last 'voz' line. That line must come
    // from this same file, so a variant cannot append to its base's voice.
    if (std::isspace(static_cast<unsigned char>(Texto[0]))) {
      if (TextosVoces.empty() || TextosVoces.back().Origen != Ruta) return Fallo("notes before any 'voz' line");
      TextosVoces.back().Notas += Texto + "\n";
      continue;
    }
    std::istringstream Linea(Texto);
    std::string Clave;
    Linea >> Clave;
    if (Clave == "variante") {
      std::string Base;
      Linea >> Base;
      // 'variante' must be the first line, so the base is read before this file's lines override
      // its settings, instruments and voices.
      if (!Primera) return Fallo("'variante' must come first");
      // Depth starts at 0 for the top file, so a file naming itself as its base fails after a few
      // levels instead of recursing without end.
      if (Profundidad > 4) return Fallo("variants nested too deep");
      // The base is looked up as its name plus '.txt' in the current file's folder.
      const auto RutaBase = std::filesystem::path(Ruta).parent_path() / (Base + ".txt");
      if (!LeerArchivo(RutaBase.string(), Partitura, TextosVoces, Error, Profundidad + 1)) return false;
    } else if (Clave == "tempo") {
      Linea >> Partitura.Tempo;
    } else if (Clave == "compas") {
      Linea >> Partitura.Compas;
    } else if (Clave == "bucle") {
      std::string Si;
      Linea >> Si;
      Partitura.Bucle = Si == "si";
    } else if (Clave == "eco") {
      Linea >> Partitura.EcoTiempo >> Partitura.EcoNivel;
    } else if (Clave == "transponer") {
      Linea >> Partitura.Transponer;
    } else if (Clave == "instrumento") {
      std::string Nombre;
      Linea >> Nombre;
      TInstrumento Instrumento;
      if (!LeerInstrumento(Linea, Instrumento, Error)) return Fallo(Error);
      // An instrument of the same name replaces the earlier one, so a variant can redefine the
      // instruments its base's voices use.
      Partitura.Instrumentos[Nombre] = Instrumento;
    } else if (Clave == "voz") {
      TTextoVoz Voz;
      Linea >> Voz.Nombre >> Voz.Instrumento;
      Voz.Linea = NumeroLinea;
      Voz.Origen = Ruta;
      if (Voz.Instrumento.empty()) return Fallo("'voz' needs a name and an instrument");
      QuitarVoz(TextosVoces, Voz.Nombre);
      TextosVoces.push_back(Voz);
    } else if (Clave == "quitar") {
      std::string Nombre;
      Linea >> Nombre;
      QuitarVoz(TextosVoces, Nombre);
    } else {
      return Fallo("unknown line '" + Clave + "'");
    }
    // A failed stream means a value was missing or unreadable. Instrument lines skip this test
    // because LeerInstrumento reads them to the end, which always sets fail.
    if (Clave != "instrumento" && Linea.fail()) return Fallo("incomplete '" + Clave + "' line");
    Primera = false;
  }
  // The check runs at the end of every file, base files included, against the settings read so
  // far.
  if (Partitura.Tempo < 20 || Partitura.Tempo > 400 || Partitura.Compas < 1) return Fallo("bad tempo or bar");
  return true;
}

}  // namespace

bool LeerPartitura(const std::string& Ruta, TPartitura& Partitura, std::string& Error) {
  std::vector<TTextoVoz> TextosVoces;
  if (!LeerArchivo(Ruta, Partitura, TextosVoces, Error, 0)) return false;
  // Voices are read in the order left after removals; a replaced voice moves to the end.
  for (const TTextoVoz& Texto : TextosVoces) {
    const std::string Donde = Texto.Origen + ":" + std::to_string(Texto.Linea) + ": ";
    const auto Instrumento = Partitura.Instrumentos.find(Texto.Instrumento);
    if (Instrumento == Partitura.Instrumentos.end()) {
      Error = Donde + "unknown instrument '" + Texto.Instrumento + "'";
      return false;
    }
    TLectorVoz Lector(Instrumento->second, Partitura, Trocear(Texto.Notas));
    if (!Lector.LeerSecuencia(false)) {
      Error = Donde + "voice " + Texto.Nombre + ": " + Lector.Error;
      return false;
    }
    // The voice's length is its final Tiempo, which includes trailing rests.
    Partitura.Voces.push_back({Texto.Nombre, Texto.Instrumento, std::move(Lector.Notas), Lector.Tiempo});
  }
  if (Partitura.Voces.empty()) {
    Error = Ruta + ": no voices";
    return false;
  }
  return true;
}

}  // namespace assets
