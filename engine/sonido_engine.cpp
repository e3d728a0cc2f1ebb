/*
 * Manages sound effects and music through SDL_mixer in fixed numbers of slots, each keyed by an
 * upper-cased name in a parallel name list. INI lists or direct calls load files into slots; play,
 * stop, volume and delete calls find the slot by name and act on the chunk or music stored there.
 * Every mixer call goes through EnMezclador, which runs it directly or, when the disk driver is
 * paced, hands it to the pacing object. An effect's volume combines its own level with the effects
 * and general masters, and queued music starts from Update once the current track stops. Failures
 * go to the log and to the optional error callback.
 */
#include "engine/sonido_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SimpleIni.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <type_traits>
#include <typeinfo>

#include <sys/stat.h>

#include "engine/audio_acompasado.h"
#include "engine/lista_graficos.h"
#include "engine/log.h"
#include "engine/texto_ini.h"

namespace {

// Names are kept and compared in upper case, the same way as graphics names.
std::string Mayusculas(const std::string& s) { return TVLMListaGraficos::Normalizar(s); }

// An all-blank string gives an empty result.
std::string Recortar(const std::string& s) {
  const auto ini = s.find_first_not_of(" \t\r\n");
  if (ini == std::string::npos) return "";
  const auto fin = s.find_last_not_of(" \t\r\n");
  return s.substr(ini, fin - ini + 1);
}

void LogExcepcion(const std::exception& e, const std::string& Contexto) {
  VLMLog().LogError(NombreClase(e), e.what(), Contexto);
}

// a / b rounded to the nearest integer, halves to the even neighbour (a, b >= 0).
int DividirRedondeando(int64_t a, int64_t b) {
  int64_t q = a / b;
  const int64_t r2 = 2 * (a % b);
  // Halves go to even: 250/100 gives q 2 and r2 100, equal to b with q even, so 2; 350/100 gives q
  // 3, so 4.
  if (r2 > b || (r2 == b && (q & 1))) ++q;
  return static_cast<int>(q);
}

// Used to open the device and, under pacing, to check that the device kept this rate.
constexpr int kFrecuencia = 22050;
// 46 ms a buffer: a sound starts that soon after its cause, and closing the device (which
// waits for the audio thread's last buffer) takes no longer than that.
constexpr int kFramesBuffer = 1024;

int Limitar(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// Mixer volume 0..128 back to the engine's 0..100 scale: round(m / 1.27).
int EscalaMotor(int m) { return DividirRedondeando(int64_t{std::max(m, 0)} * 100, 127); }

// Empty names never match, so a slot blanked by a deletion cannot be found by name.
int BuscarNombre(const std::vector<std::string>& Nombres, const std::string& IdMayus) {
  if (IdMayus.empty()) return -1;
  const auto it = std::find(Nombres.begin(), Nombres.end(), IdMayus);
  return it == Nombres.end() ? -1 : static_cast<int>(it - Nombres.begin());
}

// Slot of a name: its own, else a position blanked by a deletion, else the next one;
// -1 when a new name finds no room among Max slots.
int ReservarNombre(std::vector<std::string>& Nombres, int Max, const std::string& IdMayus) {
  // An existing name keeps its slot, so reloading an Id replaces its sound in place.
  if (const int k = BuscarNombre(Nombres, IdMayus); k >= 0) return k;
  const auto it = std::find(Nombres.begin(), Nombres.end(), std::string());
  const int k = static_cast<int>(it - Nombres.begin());
  // With no blank entry, k equals the list size and the name is appended; for example, 3 names
  // with Max 3 gives k 3, which is refused.
  if (k >= Max) return -1;
  if (it == Nombres.end())
    Nombres.push_back(IdMayus);
  else
    *it = IdMayus;
  return k;
}

// Sounds and music are opened by the mixer itself: only a regular file of a sane size
// gets that far, so a FIFO or a device never blocks the start.
constexpr long long kMaxTamanoMedio = 64ll << 20;
bool EsFicheroMedio(const std::string& Ruta) {
  struct stat st{};
  // The cap is 64 MiB; anything that is not a regular file fails.
  return ::stat(Ruta.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxTamanoMedio;
}

}  // namespace

TVLMSonidoEngine::TVLMSonidoEngine(bool _SonidosON, bool _MusicaON, int16_t _MaxSonidos,
                                   int16_t _MaxMusicas, TOnError _OnError, void* _DatosError,
                                   bool AcompasarDisco)
    : MusicaOn(_MusicaON),
      SonidosOn(_SonidosON),
      FMaxSonidos(std::max<int16_t>(_MaxSonidos, 0)),
      FMaxMusicas(std::max<int16_t>(_MaxMusicas, 0)),
      FOnError(_OnError),
      FDatosError(_DatosError) {
  // FCanal and FVolumen are sized the same, so any index below FMaxSonidos is valid in all three
  // tables.
  FSonidos.assign(FMaxSonidos, nullptr);
  FMusicas.assign(FMaxMusicas, nullptr);
  // Until a sound is loaded into it, a slot points at some low channel.
  std::minstd_rand azar(std::random_device{}());
  std::uniform_int_distribution<int> canal(0, 15);
  FCanal.resize(FMaxSonidos);
  FVolumen.assign(FMaxSonidos, 100);
  for (auto& c : FCanal) c = static_cast<int16_t>(canal(azar));

  // With both switches off, audio is never started and FInicializado stays false, so most later
  // calls return early.
  if (!MusicaOn && !SonidosOn) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    ReportarError(std::string("Can not Init SDL Audio\n") + SDL_GetError());
    return;
  }
  FAudioIniciado = true;
  // Paced from the very first buffer: the hook goes in before the device starts mixing.
  const char* driver = SDL_GetCurrentAudioDriver();
  // Pacing is set up only on request and only under SDL's disk driver; 2 * 2 is the byte size of
  // one 16-bit stereo frame.
  if (AcompasarDisco && driver && std::string(driver) == "disk") {
    FPaso = std::make_unique<TAudioAcompasado>(kFrecuencia, 2 * 2);
    FPaso->Instalar();
  }
  // The device may change rate, format and channel count; pacing then checks whether it did.
  const int cambios = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE |
                      SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  if (Mix_OpenAudioDevice(kFrecuencia, AUDIO_S16LSB, 2, kFramesBuffer, nullptr, cambios) < 0) {
    // On failure, pacing is dropped and both switches go off, so later music and sound calls stop
    // early.
    FPaso.reset();
    const std::string error = SDL_GetError();
    Mix_CloseAudio();
    ReportarError("Can not Init SDL Mixer\n" + error);
    MusicaOn = false;
    SonidosOn = false;
    return;
  }
  FInicializado = true;
  int frecuencia = 0, canales = 0;
  Uint16 formato = 0;
  // Pacing assumes 22050 Hz, 16-bit, stereo; any other negotiated spec drops it, and calls then
  // run directly.
  if (FPaso && (!Mix_QuerySpec(&frecuencia, &formato, &canales) || frecuencia != kFrecuencia ||
                formato != AUDIO_S16LSB || canales != 2)) {
    LogLine("Sound: the device changed the format; not paced");
    FPaso.reset();
  }
  EnMezclador([] { Mix_AllocateChannels(NumCanales); });
  CambiarVolumenMusica(100);
}

TVLMSonidoEngine::~TVLMSonidoEngine() {
  // Remembered before clearing, because the device is closed only at the end, after every chunk
  // and track is freed.
  const bool abierto = FInicializado;
  FInicializado = false;
  if (FPaso) {
    // Whatever the closing device still writes after the run is silence.
    EnMezclador([] {
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
    });
    FPaso.reset();  // the device waits for the audio thread when it closes
  }
  if (abierto) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  // By here pacing is gone, so EnMezclador frees each slot with a direct mixer call.
  for (int k = 0; k < FMaxSonidos; ++k) LiberarSonido(k);
  for (int k = 0; k < FMaxMusicas; ++k) LiberarMusica(k);
  FNombresSonidos.clear();
  FNombresMusicas.clear();
  if (abierto) Mix_CloseAudio();
  // The audio subsystem is quit only if this object started it.
  if (FAudioIniciado) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TVLMSonidoEngine::ReportarError(const std::string& Texto) {
  // Nobody may be listening: keep every report in the log as well.
  LogLine(Texto);
  // Every report carries error code 2.
  if (FOnError) FOnError(FDatosError, 2, Texto);
}

template <class F>
auto TVLMSonidoEngine::EnMezclador(F&& Llamada) -> decltype(Llamada()) {
  using R = decltype(Llamada());
  // Without pacing, the call runs at once and its result is returned unchanged.
  if (!FPaso) return Llamada();
  if constexpr (std::is_void_v<R>) {
    FPaso->Ejecutar(Llamada);
  } else {
    // The result is default-made here and filled inside the paced call, so R must be
    // default-constructible and assignable.
    R r{};
    FPaso->Ejecutar([&] { r = Llamada(); });
    return r;
  }
}

void TVLMSonidoEngine::AvanzarReloj(uint32_t Ms) {
  // Outside pacing, the given time is ignored.
  if (FPaso) FPaso->Avanzar(Ms);
}

int TVLMSonidoEngine::BuscarSonido(const std::string& IdMayus) const {
  return BuscarNombre(FNombresSonidos, IdMayus);
}

int TVLMSonidoEngine::BuscarMusica(const std::string& IdMayus) const {
  return BuscarNombre(FNombresMusicas, IdMayus);
}

int TVLMSonidoEngine::VolumenMezclador(int v, int Parcial, int General) {
  // Three 0..100 levels times 127, divided by a million: v 50, Parcial 100 and General 80 give
  // 50800000 / 1000000, which rounds to 51 on the mixer's scale.
  const int64_t num =
      int64_t{Limitar(v, 0, 100)} * 127 * Limitar(Parcial, 0, 100) * Limitar(General, 0, 100);
  return DividirRedondeando(num, 1000000);
}

int TVLMSonidoEngine::EscalaSonido(int v) const {
  return VolumenMezclador(v, VolumenSonidos, VolumenGeneral);
}

int TVLMSonidoEngine::EscalaMusica(int v) const {
  return VolumenMezclador(v, VolumenMusica, VolumenGeneral);
}

void TVLMSonidoEngine::LiberarSonido(int Slot) {
  // Out-of-range or empty slots are ignored, so freeing a slot twice does nothing.
  if (Slot < 0 || Slot >= FMaxSonidos || !FSonidos[Slot]) return;
  Mix_Chunk* c = FSonidos[Slot];
  EnMezclador([c] { Mix_FreeChunk(c); });
  FSonidos[Slot] = nullptr;
}

void TVLMSonidoEngine::LiberarMusica(int Slot) {
  if (Slot < 0 || Slot >= FMaxMusicas || !FMusicas[Slot]) return;
  Mix_Music* m = FMusicas[Slot];
  EnMezclador([m] { Mix_FreeMusic(m); });
  FMusicas[Slot] = nullptr;
}

int16_t TVLMSonidoEngine::ACanal(int Slot) const {
  // -1 for a slot outside the table.
  return (Slot >= 0 && Slot < FMaxSonidos) ? FCanal[Slot] : int16_t{-1};
}

bool TVLMSonidoEngine::ExisteSonido(const std::string& Id) const {
  return BuscarSonido(Mayusculas(Id)) >= 0;
}

bool TVLMSonidoEngine::ExisteMusica(const std::string& Id) const {
  return BuscarMusica(Mayusculas(Id)) >= 0;
}

bool TVLMSonidoEngine::SonidoCargado(const std::string& Id) const {
  const int k = BuscarSonido(Mayusculas(Id));
  return k >= 0 && FSonidos[k] != nullptr;
}

bool TVLMSonidoEngine::MusicaCargada(const std::string& Id) const {
  const int k = BuscarMusica(Mayusculas(Id));
  return k >= 0 && FMusicas[k] != nullptr;
}

// ---------------------------------------------------------------- loading

template <class Cargar>
bool TVLMSonidoEngine::CargarLista(const std::string& FicheroIni, const std::string& RutaFicheros,
                                   const char* TextoError, Cargar&& CargarSeccion) {
  std::string procesando = FicheroIni;
  try {
    // Backslashes become slashes and a trailing slash is added; with no folder given, the list's
    // own folder is used, or ./ when its path has none.
    std::string carpeta = Recortar(RutaFicheros);
    std::replace(carpeta.begin(), carpeta.end(), '\\', '/');
    if (carpeta.empty()) {
      carpeta = std::filesystem::path(FicheroIni).parent_path().string();
      carpeta = carpeta.empty() ? "./" : carpeta + "/";
    } else if (carpeta.back() != '/') {
      carpeta += '/';
    }

    // Read as UTF-8, with one value per key and no multi-line values.
    CSimpleIniA ini(true, false, false);
    const TResultadoFichero leido = CargarIni(ini, FicheroIni, LimiteIni);
    if (leido == TResultadoFichero::NoExiste) {
      ReportarError("File not exist: " + FicheroIni);
      return false;
    }
    if (leido != TResultadoFichero::Correcto) {
      ReportarError(TextoError + FicheroIni + " " + TextoResultado(leido));
      return false;
    }
    CSimpleIniA::TNamesDepend secciones;
    ini.GetAllSections(secciones);
    // Sections load in file order, so when two section names match after upper-casing, the later
    // load replaces the earlier one.
    secciones.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& s : secciones) {
      std::string fichero = Recortar(ini.GetValue(s.pItem, "Fichero", ""));
      // Sections without a Fichero key are skipped with no report.
      if (fichero.empty()) continue;
      procesando = carpeta + fichero;
      // The list names files inside its own folder, never a path out of it.
      if (!NombreFicheroSimple(fichero))
        ReportarError("Not a plain file name in " + FicheroIni + ": " + fichero);
      else if (EsFicheroMedio(procesando))
        CargarSeccion(ini, s.pItem, procesando);
      else
        ReportarError("File not exist: " + procesando);
    }
    // True means the list was read; single files that failed were reported but do not fail the
    // list.
    return true;
  } catch (const std::exception& e) {
    LogExcepcion(e, TextoError + procesando);
    ReportarError(TextoError + procesando);
    return false;
  }
}

bool TVLMSonidoEngine::CargarSonidosFicheroIni(const std::string& FicheroIni,
                                               const std::string& RutaFicheros) {
  return CargarLista(FicheroIni, RutaFicheros, "Error Loading Sounds File: ",
                     [this](const CSimpleIniA& ini, const char* seccion, const std::string& ruta) {
                       // Volume is clamped to 0..100 and channel to -1..31; CargarSonido then
                       // limits the channel again to the mixer's channel count.
                       const long volumen = ini.GetLongValue(seccion, "Volumen", 100);
                       const long canal = ini.GetLongValue(seccion, "Canal", -1);
                       CargarSonido(seccion, ruta, static_cast<int>(std::clamp(volumen, 0L, 100L)),
                                    static_cast<int>(std::clamp(canal, -1L, 31L)));
                     });
}

bool TVLMSonidoEngine::CargarMusicasFicheroIni(const std::string& FicheroIni,
                                               const std::string& RutaFicheros) {
  return CargarLista(FicheroIni, RutaFicheros, "Error Loading Musics File: ",
                     [this](const CSimpleIniA&, const char* seccion, const std::string& ruta) {
                       CargarMusica(seccion, ruta);
                     });
}

bool TVLMSonidoEngine::CargarSonido(const std::string& Id, const std::string& sArchivo, int Volumen,
                                    int _Canal) {
  try {
    const std::string id = Mayusculas(Id);
    // With no open device or an empty Id, the call succeeds without loading anything.
    if (!FInicializado || id.empty()) return true;
    const int k = ReservarNombre(FNombresSonidos, FMaxSonidos, id);
    if (k < 0) {
      ReportarError("Sound Index Out Of Range");
      return false;
    }
    LiberarSonido(k);  // the mixer halts the channels still playing it
    // A channel of -1 lets the mixer pick the first free channel at play time.
    FCanal[k] = static_cast<int16_t>(Limitar(_Canal, -1, NumCanales - 1));
    FVolumen[k] = static_cast<int16_t>(Limitar(Volumen, 0, 100));
    // On failure the slot keeps its name but holds no sound, so ExisteSonido returns true while
    // SonidoCargado returns false.
    FSonidos[k] = EsFicheroMedio(sArchivo) ? Mix_LoadWAV(sArchivo.c_str()) : nullptr;
    if (!FSonidos[k]) {
      ReportarError("Can not Load Sound File: " + sArchivo);
      return false;
    }
    Mix_Chunk* c = FSonidos[k];
    // The chunk's volume includes both masters, so CambiarVolumenSonidos must run again after a
    // master changes.
    const int v = EscalaSonido(Volumen);
    EnMezclador([c, v] { Mix_VolumeChunk(c, v); });
    return true;
  } catch (const std::exception& e) {
    LogExcepcion(e, "Error Loading Sound File: " + sArchivo);
    ReportarError("Error Loading Sound File: " + sArchivo);
    return false;
  }
}

bool TVLMSonidoEngine::CargarMusica(const std::string& Id, const std::string& sArchivo) {
  try {
    const std::string id = Mayusculas(Id);
    if (!FInicializado || id.empty()) return true;
    const int k = ReservarNombre(FNombresMusicas, FMaxMusicas, id);
    if (k < 0) {
      ReportarError("Music Index Out Of Range");
      return false;
    }
    LiberarMusica(k);  // the mixer halts it first if it is playing
    FMusicas[k] = EsFicheroMedio(sArchivo) ? Mix_LoadMUS(sArchivo.c_str()) : nullptr;
    if (!FMusicas[k]) {
      ReportarError("Can not Load Music File: " + sArchivo);
      // A failed music load also turns MusicaOn off.
      MusicaOn = false;
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    LogExcepcion(e, "Error Loading Music File: " + sArchivo);
    ReportarError("Error Loading Music File: " + sArchivo);
    return false;
  }
}

// ---------------------------------------------------------------- sounds

int32_t TVLMSonidoEngine::ReproducirSonido(const std::string& Id, int Repeticiones) {
  if (!SonidosListos()) return -1;
  const int k = BuscarSonido(Mayusculas(Id));
  if (k < 0 || !FSonidos[k]) return -1;
  Mix_Chunk* c = FSonidos[k];
  // Repeticiones below -1 become -1, which the mixer plays as endless looping; the result is the
  // channel used, or -1.
  const int canal = FCanal[k], veces = std::max(Repeticiones, -1);
  return EnMezclador([=] { return Mix_PlayChannel(canal, c, veces); });
}

void TVLMSonidoEngine::PararCanal(const std::string& Id) {
  if (!SonidosListos()) return;
  const int k = BuscarSonido(Mayusculas(Id));
  if (k < 0) return;
  // Halts the channel the sound is set to; when that channel is -1, every channel stops.
  const int canal = FCanal[k];
  EnMezclador([canal] { Mix_HaltChannel(canal); });
}

void TVLMSonidoEngine::PararCanal(int Indice) {
  // -1 is accepted and halts every channel.
  if (!SonidosListos() || Indice < -1 || Indice >= NumCanales) return;
  EnMezclador([Indice] { Mix_HaltChannel(Indice); });
}

int32_t TVLMSonidoEngine::CambiarVolumenSonido(const std::string& Id, int NuevoVolumen) {
  if (!SonidosListos()) return 0;
  const int k = BuscarSonido(Mayusculas(Id));
  if (k < 0 || !FSonidos[k]) return 0;
  // A negative volume only queries: the stored level is kept, and the mixer volume is read without
  // change.
  if (NuevoVolumen >= 0) FVolumen[k] = static_cast<int16_t>(Limitar(NuevoVolumen, 0, 100));
  const int nuevo = NuevoVolumen < 0 ? -1 : EscalaSonido(NuevoVolumen);
  Mix_Chunk* c = FSonidos[k];
  // Returns the chunk's previous mixer volume on the 0..100 scale; for example, 64 becomes
  // round(6400 / 127) = 50.
  return EscalaMotor(EnMezclador([c, nuevo] { return Mix_VolumeChunk(c, nuevo); }));
}

// The masters live in each sound's own volume; the channels stay at full, or the effects
// volume would count twice.
void TVLMSonidoEngine::CambiarVolumenSonidos() {
  if (!FInicializado) return;
  for (int k = 0; k < FMaxSonidos; ++k) {
    Mix_Chunk* c = FSonidos[k];
    if (!c) continue;
    // Recomputed from each sound's stored 0..100 level.
    const int v = EscalaSonido(FVolumen[k]);
    EnMezclador([c, v] { Mix_VolumeChunk(c, v); });
  }
}

// ---------------------------------------------------------------- music

int32_t TVLMSonidoEngine::CambiarVolumenMusica(int NuevoVolumen) {
  if (!MusicaLista()) return 0;
  try {
    // A negative value reads the current volume instead of setting it; the previous value comes
    // back on the 0..100 scale.
    const int nuevo = NuevoVolumen < 0 ? -1 : EscalaMusica(NuevoVolumen);
    return EscalaMotor(EnMezclador([nuevo] { return Mix_VolumeMusic(nuevo); }));
  } catch (const std::exception& e) {
    LogExcepcion(e, "ERROR change volume");
    return 0;
  }
}

void TVLMSonidoEngine::ReproducirMusica(const std::string& Id, int Loops, int FadeIn) {
  if (!MusicaLista()) return;
  try {
    const std::string id = Mayusculas(Id);
    const int k = BuscarMusica(id);
    if (k < 0 || !FMusicas[k]) return;
    // The track being replaced becomes the last music, unless it already is.
    if (!FMusicaSonando.empty() && FMusicaSonando != FUltimaMusica) FUltimaMusica = FMusicaSonando;
    FMusicaSonando = id;
    Mix_Music* m = FMusicas[k];
    // A positive FadeIn fades the track in over that many milliseconds.
    const int r = EnMezclador([=] { return FadeIn > 0 ? Mix_FadeInMusic(m, Loops, FadeIn) : Mix_PlayMusic(m, Loops); });
    if (r < 0) LogLine("Can not Play Music " + id + ": " + SDL_GetError());
  } catch (const std::exception& e) {
    LogExcepcion(e, "ERROR play music");
  }
}

void TVLMSonidoEngine::ProximaMusica(const std::string& Id, int Loops, int FadeIn) {
  if (!MusicaLista()) return;
  // Only stored here; Update starts it once the current music has stopped.
  FProxMusicaId = Id;
  FProxMusicaLoops = static_cast<int16_t>(Loops);
  FProxMusicaFadeIn = FadeIn;
}

void TVLMSonidoEngine::DetenerMusica(int FadeOut) {
  if (!MusicaLista()) return;
  try {
    EnMezclador([FadeOut] {
      if (FadeOut < 1)
        Mix_HaltMusic();
      else
        Mix_FadeOutMusic(FadeOut);
    });
  } catch (const std::exception& e) {
    LogExcepcion(e, FadeOut < 1 ? "ERROR stop music" : "ERROR fade out music");
  }
}

void TVLMSonidoEngine::PausarMusica() {
  if (!MusicaLista()) return;
  try {
    EnMezclador([] { Mix_PauseMusic(); });
  } catch (const std::exception& e) {
    LogExcepcion(e, "ERROR pause music");
  }
}

void TVLMSonidoEngine::ReanudarMusica() {
  if (!MusicaLista()) return;
  try {
    EnMezclador([] { Mix_ResumeMusic(); });
  } catch (const std::exception& e) {
    LogExcepcion(e, "ERROR resume music");
  }
}

void TVLMSonidoEngine::Update() {
  if (!FInicializado || (!MusicaOn && !SonidosOn)) return;
  const bool sonando = EnMezclador([] { return Mix_PlayingMusic(); }) != 0;
  // MusicaSigue, when set, decides from the playing flag whether the current track still counts as
  // running; while it does, nothing else happens.
  if (MusicaSigue ? MusicaSigue(sonando) : sonando) return;
  // Once the track has stopped, it becomes the last music.
  if (!FMusicaSonando.empty() && FMusicaSonando != FUltimaMusica) FUltimaMusica = FMusicaSonando;
  FMusicaSonando.clear();
  if (!FProxMusicaId.empty()) {
    const std::string id = FProxMusicaId;
    const int loops = FProxMusicaLoops, fade = FProxMusicaFadeIn;
    // The queued track is cleared before it plays, so it starts only once even if playing fails.
    FProxMusicaId.clear();
    FProxMusicaLoops = 0;
    FProxMusicaFadeIn = 0;
    ReproducirMusica(id, loops, fade);
  }
}

// ---------------------------------------------------------------- deleting
// Deleting needs only an open device: whatever was loaded can always be freed.

void TVLMSonidoEngine::BorrarSonido(const std::string& Id) {
  if (!FInicializado) return;
  try {
    const int k = BuscarSonido(Mayusculas(Id));
    if (k < 0) return;
    // Every channel is halted, not just this sound's, before its chunk is freed.
    EnMezclador([] { Mix_HaltChannel(-1); });
    LiberarSonido(k);
    // The name is blanked rather than erased, so other slots keep their indices and ReservarNombre
    // can reuse this one.
    FNombresSonidos[k].clear();
  } catch (const std::exception& e) {
    LogExcepcion(e, "ERROR delete sound");
  }
}

void TVLMSonidoEngine::BorrarSonidos() {
  if (!FInicializado) return;
  try {
    EnMezclador([] { Mix_HaltChannel(-1); });
    for (int k = 0; k < FMaxSonidos; ++k) LiberarSonido(k);
    // Clearing the whole list lets new names fill slots from the first one again.
    FNombresSonidos.clear();
  } catch (const std::exception& e) {
    LogExcepcion(e, "ERROR delete all sounds");
  }
}

void TVLMSonidoEngine::BorrarMusica(const std::string& Id) {
  if (!FInicializado) return;
  try {
    const int k = BuscarMusica(Mayusculas(Id));
    if (k < 0) return;
    // Any music that is playing stops, whichever track it is.
    EnMezclador([] { Mix_HaltMusic(); });
    LiberarMusica(k);
    FNombresMusicas[k].clear();
  } catch (const std::exception& e) {
    LogExcepcion(e, "ERROR delete music");
  }
}

void TVLMSonidoEngine::BorrarMusicas() {
  if (!FInicializado) return;
  try {
    EnMezclador([] { Mix_HaltMusic(); });
    for (int k = 0; k < FMaxMusicas; ++k) LiberarMusica(k);
    FNombresMusicas.clear();
  } catch (const std::exception& e) {
    LogExcepcion(e, "ERROR delete all musics");
  }
}
