/*
 * Builds the game's sound and music files from the source folders. Each effect .ini under sonidos
 * is rendered to a mono WAV, and its name, volume and channel go into Sonidos.ini. Each .txt score
 * under musica is rendered to stereo and encoded as Ogg, and its entry goes into Musicas.ini.
 * Sources are read in sorted path order so the index files come out the same every run. The first
 * failure stops everything and leaves its message in Error; music runs only after sounds succeed.
 */
#include "tools/assets/audio.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "tools/assets/audio_archivo.h"
#include "tools/assets/audio_efecto.h"
#include "tools/assets/musica_render.h"
#include "tools/assets/salida.h"

namespace assets {

namespace {

namespace fs = std::filesystem;

// Source files of one kind, sorted so the lists always come out in the same order.
std::vector<fs::path> Fuentes(const fs::path& Carpeta, const std::string& Extension) {
  std::vector<fs::path> Lista;
  // Using the error_code form, a missing folder gives an empty list instead of an exception.
  // Callers then report it as having no sources.
  std::error_code Ec;
  for (const fs::directory_entry& E : fs::directory_iterator(Carpeta, Ec)) {
    if (E.is_regular_file() && E.path().extension() == Extension) Lista.push_back(E.path());
  }
  std::sort(Lista.begin(), Lista.end());
  return Lista;
}

std::string Mayusculas(std::string Texto) {
  // Converting to unsigned char first keeps bytes above 127 in the range std::toupper accepts.
  for (char& C : Texto) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return Texto;
}

bool GenerarSonidos(const fs::path& Carpeta, const std::string& Salida, std::string& Error) {
  const std::vector<fs::path> Lista = Fuentes(Carpeta, ".ini");
  if (Lista.empty()) {
    Error = "no sound sources in " + Carpeta.string();
    return false;
  }
  std::ostringstream Ini;
  Ini << "; Sound effects: file, volume 0..100 and a fixed mixer channel (-1: any free one).\n"
         "; Effects that repeat quickly keep to one high channel so they restart instead of piling up.\n";
  for (const fs::path& Ruta : Lista) {
    TEfecto Efecto;
    if (!LeerEfecto(Ruta.string(), Efecto, Error)) return false;
    const std::string Fichero = Efecto.Nombre + ".wav";
    // The effect is rendered and encoded as one channel at FrecuenciaMuestreo.
    if (!EscribirSiCambia(Salida + "/Sonidos/" + Fichero, CodificarWav(RenderizarEfecto(Efecto), 1, FrecuenciaMuestreo))) {
      Error = "cannot write Sonidos/" + Fichero;
      return false;
    }
    Ini << "\n[" << Efecto.Nombre << "]\nFichero=" << Fichero << "\nVolumen=" << Efecto.Volumen
        << "\nCanal=" << Efecto.Canal << "\n";
  }
  if (!EscribirTextoSiCambia(Salida + "/Sonidos/Sonidos.ini", Ini.str())) {
    Error = "cannot write Sonidos/Sonidos.ini";
    return false;
  }
  return true;
}

bool GenerarMusicas(const fs::path& Carpeta, const std::string& Salida, std::string& Error) {
  const std::vector<fs::path> Lista = Fuentes(Carpeta, ".txt");
  if (Lista.empty()) {
    Error = "no music scores in " + Carpeta.string();
    return false;
  }
  std::ostringstream Ini;
  Ini << "; Music: loops repeat seamlessly, jingles end and hand over to the queued piece.\n";
  for (const fs::path& Ruta : Lista) {
    TPartitura Partitura;
    std::vector<float> Estereo;
    if (!LeerPartitura(Ruta.string(), Partitura, Error)) return false;
    // Renderer messages get the score's file name in front; read errors are passed on as they
    // come.
    if (!RenderizarPartitura(Partitura, Estereo, Error)) {
      Error = Ruta.filename().string() + ": " + Error;
      return false;
    }
    // The section name is the upper-cased stem while the file keeps its own case: tema.txt becomes
    // [TEMA] with Fichero=tema.ogg.
    const std::string Nombre = Mayusculas(Ruta.stem().string());
    const std::string Fichero = Ruta.stem().string() + ".ogg";
    const std::vector<uint8_t> Ogg = CodificarOgg(Estereo, 2, FrecuenciaMuestreo, 0.35f, Error);
    // An empty Ogg counts as an encoding failure. Any encoder message is appended to the write
    // error.
    if (Ogg.empty() || !EscribirSiCambia(Salida + "/Musica/" + Fichero, Ogg)) {
      Error = "cannot write Musica/" + Fichero + (Error.empty() ? "" : ": " + Error);
      return false;
    }
    Ini << "\n[" << Nombre << "]\nFichero=" << Fichero << "\n";
  }
  if (!EscribirTextoSiCambia(Salida + "/Musica/Musicas.ini", Ini.str())) {
    Error = "cannot write Musica/Musicas.ini";
    return false;
  }
  return true;
}

}  // namespace

bool GenerarAudio(const std::string& Fuentes, const std::string& Salida, std::string& Error) {
  // The && stops after a failed sound pass, so Error keeps that first message.
  return GenerarSonidos(fs::path(Fuentes) / "sonidos", Salida, Error) &&
         GenerarMusicas(fs::path(Fuentes) / "musica", Salida, Error);
}

}  // namespace assets
