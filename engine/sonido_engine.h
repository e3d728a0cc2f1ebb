#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl_pantalla.h"

class TAudioAcompasado;
struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

// Named sound effects and music on SDL_mixer. Sounds and music come from two
// INI lists; game code plays them by name, and a piece of music can be queued
// to follow the current one (Update starts it when the current one ends).
// Nothing raises: failures answer false, -1 or 0 and go to OnError (code 2).
class TVLMSonidoEngine {
 public:
  static constexpr int NumCanales = 32;

  // AcompasarDisco: headless runs whose sound goes to a file (SDL's disk driver) mix it
  // in step with the simulated clock, see TAudioAcompasado and AvanzarReloj.
  TVLMSonidoEngine(bool _SonidosON, bool _MusicaON, int16_t _MaxSonidos, int16_t _MaxMusicas,
                   TOnError _OnError = nullptr, void* _DatosError = nullptr, bool AcompasarDisco = false);
  ~TVLMSonidoEngine();
  TVLMSonidoEngine(const TVLMSonidoEngine&) = delete;
  TVLMSonidoEngine& operator=(const TVLMSonidoEngine&) = delete;

  // Once per tick: when the music has ended, remembers it and starts the queued piece.
  void Update();
  // Paced sound: the simulated clock reached Ms; returns once the sound up to then is mixed.
  // Nothing when the sound is not paced.
  void AvanzarReloj(uint32_t Ms);
  bool Acompasado() const { return FPaso != nullptr; }
  // Whether the music still plays is the audio thread's answer, which follows real time;
  // this may stand in for it (a recorded run keeps the answers, a replay gives them back).
  std::function<bool(bool Sonando)> MusicaSigue;

  bool CargarSonidosFicheroIni(const std::string& FicheroIni, const std::string& RutaFicheros);
  bool CargarMusicasFicheroIni(const std::string& FicheroIni, const std::string& RutaFicheros);
  bool CargarSonido(const std::string& Id, const std::string& sArchivo, int Volumen, int _Canal);
  bool CargarMusica(const std::string& Id, const std::string& sArchivo);

  // True when the name is listed, even if its file failed to load.
  bool ExisteSonido(const std::string& Id) const;
  bool ExisteMusica(const std::string& Id) const;

  // Plays the sound Repeticiones extra times; the channel used, or -1.
  int32_t ReproducirSonido(const std::string& Id, int Repeticiones = 0);
  // Halts the channel of that sound (every channel for a sound on any free channel).
  void PararCanal(const std::string& Id);
  // Halts one channel, -1 for all.
  void PararCanal(int Indice);

  // NuevoVolumen 0..100, or -1 to only ask; the previous volume (0..100), 0 when nothing was done.
  int32_t CambiarVolumenSonido(const std::string& Id, int NuevoVolumen);
  // Applies VolumenSonidos and VolumenGeneral to every loaded sound, each at its own volume.
  void CambiarVolumenSonidos();
  int32_t CambiarVolumenMusica(int NuevoVolumen);

  // Loops -1 repeats for ever, 0 plays once; FadeIn in ms.
  void ReproducirMusica(const std::string& Id, int Loops, int FadeIn);
  // Queues a piece to start when the current one ends (replaces an earlier queued one).
  void ProximaMusica(const std::string& Id, int Loops, int FadeIn);
  // Below 1 halts at once, otherwise fades out over FadeOut ms. The queue is kept.
  void DetenerMusica(int FadeOut);
  void PausarMusica();
  void ReanudarMusica();

  void BorrarSonido(const std::string& Id);
  void BorrarSonidos();
  void BorrarMusica(const std::string& Id);
  void BorrarMusicas();

  void ReportarError(const std::string& Texto);

  // Engine volume v (0..100) on the mixer's 0..128 scale: v x 1.27 x Parcial/100 x General/100,
  // rounded half to even.
  static int VolumenMezclador(int v, int Parcial, int General);

  bool Inicializado() const { return FInicializado; }
  int16_t MaxSonidos() const { return FMaxSonidos; }
  int16_t MaxMusicas() const { return FMaxMusicas; }
  const std::string& MusicaSonando() const { return FMusicaSonando; }
  const std::string& UltimaMusica() const { return FUltimaMusica; }
  const std::string& ProxMusicaId() const { return FProxMusicaId; }
  int16_t ProxMusicaLoops() const { return FProxMusicaLoops; }
  int32_t ProxMusicaFadeIn() const { return FProxMusicaFadeIn; }
  const std::vector<std::string>& NombresSonidos() const { return FNombresSonidos; }
  const std::vector<std::string>& NombresMusicas() const { return FNombresMusicas; }
  // Channel reserved for the slot (-1: any free channel); -1 also for a bad slot.
  int16_t ACanal(int Slot) const;
  bool SonidoCargado(const std::string& Id) const;
  bool MusicaCargada(const std::string& Id) const;

  // Switches set from the configuration and the options dialog.
  bool MusicaOn = false;
  bool SonidosOn = false;
  // Volumes 0..100.
  int16_t VolumenGeneral = 100;
  int16_t VolumenMusica = 100;
  int16_t VolumenSonidos = 100;

 private:
  bool SonidosListos() const { return FInicializado && SonidosOn; }
  bool MusicaLista() const { return FInicializado && MusicaOn; }
  int BuscarSonido(const std::string& IdMayus) const;
  int BuscarMusica(const std::string& IdMayus) const;
  int EscalaSonido(int v) const;
  int EscalaMusica(int v) const;
  void LiberarSonido(int Slot);
  void LiberarMusica(int Slot);
  // Runs a mixer call where it is safe: at once, or between two buffers when paced.
  template <class F>
  auto EnMezclador(F&& Llamada) -> decltype(Llamada());
  template <class Cargar>
  bool CargarLista(const std::string& FicheroIni, const std::string& RutaFicheros,
                   const char* TextoError, Cargar&& CargarSeccion);

  int16_t FMaxSonidos = 0;
  int16_t FMaxMusicas = 0;
  std::string FProxMusicaId;
  int16_t FProxMusicaLoops = 0;
  int32_t FProxMusicaFadeIn = 0;
  TOnError FOnError = nullptr;
  void* FDatosError = nullptr;
  std::vector<Mix_Chunk*> FSonidos;
  std::vector<int16_t> FCanal;
  std::vector<int16_t> FVolumen;  // each sound's own volume (0..100), before the masters
  std::vector<Mix_Music*> FMusicas;
  std::string FMusicaSonando;
  std::string FUltimaMusica;
  bool FInicializado = false;
  bool FAudioIniciado = false;  // SDL's audio subsystem was started by us
  std::unique_ptr<TAudioAcompasado> FPaso;
  std::vector<std::string> FNombresSonidos;
  std::vector<std::string> FNombresMusicas;
};
