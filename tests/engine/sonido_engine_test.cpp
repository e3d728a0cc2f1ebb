/*
 * Tests TVLMSonidoEngine on SDL_mixer using real WAV files that are written at set-up into a
 * temporary folder for each test. Crear builds the engine with an error callback that collects
 * messages in Informes. Tests load sounds and music one at a time or from INI lists, play them,
 * and check both the engine's answers and the mixer state through Mix_ calls. Music hand-over is
 * driven by Update, which starts the queued piece once nothing plays; EsperarConUpdate polls it in
 * real time where a piece must end or fade out.
 */
#include "engine/sonido_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A mono 16-bit PCM tone of the given length.
void EscribirWav(const fs::path& Ruta, int Milisegundos) {
  // Sample rate; muestras is the number of samples, e.g. 1500 ms gives 22050 × 1500 / 1000 =
  // 33075.
  const uint32_t frecuencia = 22050;
  const uint32_t muestras = frecuencia * Milisegundos / 1000;
  std::ofstream f(Ruta, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // RIFF chunk size: the 36 header bytes that follow this field plus 2 bytes for each 16-bit
  // sample.
  u32(36 + muestras * 2);
  f.write("WAVEfmt ", 8);
  // fmt chunk of 16 bytes: format 1 (PCM), one channel, the sample rate, a byte rate of rate × 2,
  // block align 2 and 16 bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(frecuencia);
  u32(frecuencia * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(muestras * 2);
  for (uint32_t i = 0; i < muestras; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
}

void EscribirTexto(const fs::path& Ruta, const std::string& Texto) {
  // The temporary stream writes the text and closes at the end of the statement.
  std::ofstream(Ruta, std::ios::binary) << Texto;
}

// Collects every error text; Recoger also checks that each report carries code 2.
struct Informes {
  std::vector<std::string> Textos;
  static void Recoger(void* Datos, int16_t CodError, const std::string& Texto) {
    EXPECT_EQ(CodError, 2);
    static_cast<Informes*>(Datos)->Textos.push_back(Texto);
  }
  bool Contiene(const std::string& t) const {
    return std::find(Textos.begin(), Textos.end(), t) != Textos.end();
  }
};

class SonidoEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per process and per test name, removed first so that files left by an earlier run
    // cannot leak in.
    Dir = fs::temp_directory_path() /
          ("tarvella_sonido_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir / "Sonidos");
    fs::create_directories(Dir / "Musica");
    EscribirWav(Dir / "Sonidos" / "largo.wav", 1500);
    EscribirWav(Dir / "Musica" / "jingle.wav", 150);
    EscribirWav(Dir / "Musica" / "tema.wav", 3000);
    // The file begins like an Ogg stream but is not one, so loading it as music fails.
    EscribirTexto(Dir / "Musica" / "roto.ogg", "OggS this is not a real stream");
  }
  void TearDown() override {
    // The engine is destroyed before the files it may still hold are deleted.
    Motor.reset();
    fs::remove_all(Dir);
  }

  // Defaults are sounds on, music on, 100 sound slots and 15 music slots; &Errores is passed back
  // to Recoger as its data pointer.
  TVLMSonidoEngine& Crear(bool Sonidos = true, bool Musica = true, int16_t MaxS = 100,
                          int16_t MaxM = 15) {
    Motor = std::make_unique<TVLMSonidoEngine>(Sonidos, Musica, MaxS, MaxM, &Informes::Recoger,
                                               &Errores);
    return *Motor;
  }
  std::string Ruta(const std::string& Relativa) const { return (Dir / Relativa).string(); }

  // Runs Update until Hecho holds or two seconds pass; the dummy driver plays in real time.
  template <class F>
  bool EsperarConUpdate(F Hecho) {
    const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < fin) {
      Motor->Update();
      if (Hecho()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  fs::path Dir;
  Informes Errores;
  std::unique_ptr<TVLMSonidoEngine> Motor;
};

// Each case is v, parcial, general and the expected value; the cases fit v × parcial/100 ×
// general/100 scaled to 0..127, rounded and clamped. For example 50, 80, 100 gives 50.8 → 51, 100,
// 50, 50 gives 31.75 → 32, 150 clamps to 127 and -3 to 0.
TEST(SonidoVolumen, ScaleRoundsHalvesToEven) {
  struct Caso {
    int v, parcial, general, esperado;
  } casos[] = {
      {100, 100, 100, 127}, {50, 80, 100, 51},  {50, 100, 100, 64},  // 63.5 goes to 64
      {0, 100, 100, 0},     {100, 50, 50, 32},  {150, 100, 100, 127},
      {-3, 100, 100, 0},    {10, 100, 100, 13}, {100, 100, 0, 0},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TVLMSonidoEngine::VolumenMezclador(c.v, c.parcial, c.general), c.esperado)
        << c.v << " " << c.parcial << " " << c.general;
}

TEST_F(SonidoEngineTest, OpensOnTheDummyDriverWithThirtyTwoChannels) {
  auto& m = Crear();
  ASSERT_TRUE(m.Inicializado()) << (Errores.Textos.empty() ? "" : Errores.Textos[0]);
  // The mixer is opened with 32 channels; Mix_AllocateChannels(-1) only reads the count.
  EXPECT_EQ(Mix_AllocateChannels(-1), 32);
  // Passing -1 reads without changing anything: music stands at 100 on the engine's scale and 127
  // on the mixer's.
  EXPECT_EQ(m.CambiarVolumenMusica(-1), 100);
  EXPECT_EQ(Mix_VolumeMusic(-1), 127);
}

TEST_F(SonidoEngineTest, LoadsTheListAndPlaysByNameInAnyCase) {
  // Trailing spaces after a file name are trimmed, an empty Fichero entry is skipped, a missing
  // file is reported, and names containing '/' or '\' are refused. Names are kept in upper case.
  EscribirTexto(Dir / "Sonidos" / "Sonidos.ini",
                "[Salto]\nFichero = largo.wav  \n"
                "[Vacio]\nFichero=\n"
                "[Falta]\nFichero=nohay.wav\n"
                "[Fuera]\nFichero=../Sonidos/largo.wav\n"
                "[Windows]\nFichero=sub\\largo.wav\n"
                "[Disparo]\nFichero=largo.wav\nCanal=3\n"
                "[CA\xC3\x91\xC3\x93N]\nFichero=largo.wav\n");
  fs::create_directories(Dir / "Sonidos" / "sub");
  fs::copy_file(Dir / "Sonidos" / "largo.wav", Dir / "Sonidos" / "sub" / "largo.wav");
  auto& m = Crear();
  // An empty folder means the list's own folder.
  EXPECT_TRUE(m.CargarSonidosFicheroIni(Ruta("Sonidos/Sonidos.ini"), ""));
  // Only the three valid entries get slots, in the order of the list and in upper case.
  EXPECT_EQ(m.NombresSonidos(),
            (std::vector<std::string>{"SALTO", "DISPARO", "CA\xC3\x91\xC3\x93N"}));
  EXPECT_TRUE(Errores.Contiene("File not exist: " + Ruta("Sonidos/nohay.wav")));
  // A list names plain files of its own folder, never a path.
  EXPECT_TRUE(Errores.Contiene("Not a plain file name in " + Ruta("Sonidos/Sonidos.ini") + ": ../Sonidos/largo.wav"));
  EXPECT_TRUE(Errores.Contiene("Not a plain file name in " + Ruta("Sonidos/Sonidos.ini") + ": sub\\largo.wav"));
  EXPECT_TRUE(m.ExisteSonido("sAlTo"));
  // Name matching folds case beyond ASCII as well.
  EXPECT_TRUE(m.ExisteSonido("ca\xC3\xB1\xC3\xB3n"));  // cañón, listed as CAÑÓN
  EXPECT_FALSE(m.ExisteSonido("Vacio"));
  EXPECT_FALSE(m.ExisteSonido(""));
  EXPECT_GE(m.ReproducirSonido("salto"), 0);
  // Canal=3 fixes the channel, so playing that sound answers 3.
  EXPECT_EQ(m.ReproducirSonido("disparo"), 3);
  // Unknown or empty names answer -1 and play nothing.
  EXPECT_EQ(m.ReproducirSonido("nadie"), -1);
  EXPECT_EQ(m.ReproducirSonido(""), -1);
  // -1 stops every channel.
  m.PararCanal(-1);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SonidoEngineTest, ChannelKeyIsLimitedToTheMixerChannels) {
  EscribirTexto(Dir / "Sonidos" / "Sonidos.ini",
                "[A]\nFichero=largo.wav\nCanal=40\n"
                "[B]\nFichero=largo.wav\nCanal=-5\n"
                "[C]\nFichero=largo.wav\nCanal=31\n"
                "[D]\nFichero=largo.wav\nCanal=basura\n"
                "[E]\nFichero=largo.wav\n");
  auto& m = Crear();
  ASSERT_TRUE(m.CargarSonidosFicheroIni(Ruta("Sonidos/Sonidos.ini"), Ruta("Sonidos")));
  // ACanal is indexed by slot in list order. 40 is cut to the last channel, 31; a negative or
  // non-numeric value means no fixed channel (-1); 31 stays as it is.
  const int16_t esperado[] = {31, -1, 31, -1, -1};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(m.ACanal(k), esperado[k]) << k;
}

TEST_F(SonidoEngineTest, FixedChannelRestartsWhileFreeChannelsOverlap) {
  auto& m = Crear();
  ASSERT_TRUE(m.CargarSonido("Fijo", Ruta("Sonidos/largo.wav"), 100, 3));
  ASSERT_TRUE(m.CargarSonido("Libre", Ruta("Sonidos/largo.wav"), 100, -1));
  EXPECT_EQ(m.ReproducirSonido("Fijo"), 3);
  // Playing a fixed-channel sound again restarts it on channel 3, so only one channel plays.
  EXPECT_EQ(m.ReproducirSonido("Fijo"), 3);
  EXPECT_EQ(Mix_Playing(-1), 1);
  const int a = m.ReproducirSonido("Libre");
  const int b = m.ReproducirSonido("Libre");
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  // Sounds with no fixed channel take different free channels and overlap, which makes three
  // channels playing in all.
  EXPECT_NE(a, b);
  EXPECT_EQ(Mix_Playing(-1), 3);
  // Stopping by name stops only that sound's fixed channel.
  m.PararCanal("Fijo");
  EXPECT_EQ(Mix_Playing(3), 0);
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SonidoEngineTest, SoundVolumeFollowsTheEffectsAndMasterVolumes) {
  auto& m = Crear();
  // VolumenSonidos is the effects volume, which scales every sound.
  m.VolumenSonidos = 80;
  ASSERT_TRUE(m.CargarSonido("Salto", Ruta("Sonidos/largo.wav"), 50, -1));
  // The chunk holds 51 on the mixer's scale; asking answers it on the engine's scale.
  EXPECT_EQ(m.CambiarVolumenSonido("salto", -1), 40);
  m.VolumenSonidos = 100;
  // The answer is the previous volume, read back from the chunk's mixer value as 40, not the 50
  // given at load.
  EXPECT_EQ(m.CambiarVolumenSonido("salto", 100), 40);
  EXPECT_EQ(m.CambiarVolumenSonido("salto", -1), 100);
  // Unknown names answer 0.
  EXPECT_EQ(m.CambiarVolumenSonido("nadie", 10), 0);
}

TEST_F(SonidoEngineTest, SlotsBeyondTheLimitAreRefused) {
  std::string lista;
  for (int k = 1; k <= 16; ++k) lista += "[Pieza" + std::to_string(k) + "]\nFichero=jingle.wav\n";
  EscribirTexto(Dir / "Musica" / "Musicas.ini", lista);
  // Two sound slots and 15 music slots.
  auto& m = Crear(true, true, 2, 15);
  EXPECT_TRUE(m.CargarMusicasFicheroIni(Ruta("Musica/Musicas.ini"), Ruta("Musica")));
  // The sixteenth piece is refused and reported, and the other 15 load.
  EXPECT_EQ(m.NombresMusicas().size(), 15u);
  EXPECT_FALSE(m.ExisteMusica("Pieza16"));
  EXPECT_TRUE(Errores.Contiene("Music Index Out Of Range"));

  EXPECT_TRUE(m.CargarSonido("a", Ruta("Sonidos/largo.wav"), 100, -1));
  EXPECT_TRUE(m.CargarSonido("b", Ruta("Sonidos/largo.wav"), 100, -1));
  EXPECT_FALSE(m.CargarSonido("c", Ruta("Sonidos/largo.wav"), 100, -1));
  EXPECT_TRUE(Errores.Contiene("Sound Index Out Of Range"));
  // Loading a known name again reuses its slot.
  EXPECT_TRUE(m.CargarSonido("A", Ruta("Sonidos/largo.wav"), 100, 5));
  EXPECT_EQ(m.ACanal(0), 5);
}

TEST_F(SonidoEngineTest, QueuedMusicStartsWhenNothingPlays) {
  auto& m = Crear();
  ASSERT_TRUE(m.CargarMusica("Normal", Ruta("Musica/tema.wav")));
  // ProximaMusica only queues the piece; the id is kept as given, lower case here, until Update
  // runs.
  m.ProximaMusica("normal", -1, 0);
  EXPECT_EQ(m.ProxMusicaId(), "normal");
  m.Update();
  // Update starts the queued piece because nothing plays, then clears the queue: the id is emptied
  // and loops and fade-in return to 0.
  EXPECT_EQ(m.MusicaSonando(), "NORMAL");
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(m.ProxMusicaId(), "");
  EXPECT_EQ(m.ProxMusicaLoops(), 0);
  EXPECT_EQ(m.ProxMusicaFadeIn(), 0);
}

TEST_F(SonidoEngineTest, StoppingKeepsTheQueueForTheNextUpdate) {
  auto& m = Crear();
  ASSERT_TRUE(m.CargarMusica("Menu", Ruta("Musica/tema.wav")));
  ASSERT_TRUE(m.CargarMusica("Normal", Ruta("Musica/tema.wav")));
  m.ReproducirMusica("MENU", -1, 0);
  m.ProximaMusica("NORMAL", -1, 0);
  // While a piece plays, Update leaves the queue untouched.
  m.Update();  // MENU still plays: nothing changes
  EXPECT_EQ(m.MusicaSonando(), "MENU");
  EXPECT_EQ(m.ProxMusicaId(), "NORMAL");
  // A stop with no fade keeps the queue; the next Update starts the queued piece and records MENU
  // as the last piece.
  m.DetenerMusica(0);
  EXPECT_FALSE(Mix_PlayingMusic());
  m.Update();
  EXPECT_EQ(m.MusicaSonando(), "NORMAL");
  EXPECT_EQ(m.UltimaMusica(), "MENU");
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(SonidoEngineTest, PausedMusicDoesNotHandOverToTheQueue) {
  auto& m = Crear();
  ASSERT_TRUE(m.CargarMusica("Menu", Ruta("Musica/tema.wav")));
  ASSERT_TRUE(m.CargarMusica("Normal", Ruta("Musica/tema.wav")));
  m.ReproducirMusica("Menu", -1, 0);
  m.ProximaMusica("Normal", -1, 0);
  m.PausarMusica();
  EXPECT_TRUE(Mix_PausedMusic());
  // A paused piece counts as playing, so Update does not hand over and MENU stays.
  m.Update();
  EXPECT_EQ(m.MusicaSonando(), "MENU");
  m.ReanudarMusica();
  EXPECT_FALSE(Mix_PausedMusic());
}

TEST_F(SonidoEngineTest, JingleHandsOverToTheLoopingPieceWhenItEnds) {
  auto& m = Crear();
  ASSERT_TRUE(m.CargarMusica("Intro", Ruta("Musica/jingle.wav")));
  ASSERT_TRUE(m.CargarMusica("Normal", Ruta("Musica/tema.wav")));
  // Loops 0 plays the 150 ms jingle once, while the looping piece (-1) waits in the queue until
  // the jingle ends.
  m.ReproducirMusica("intro", 0, 0);
  m.ProximaMusica("normal", -1, 0);
  EXPECT_EQ(m.MusicaSonando(), "INTRO");
  // Playback runs in real time, so Update is polled for up to two seconds.
  ASSERT_TRUE(EsperarConUpdate([&] { return m.MusicaSonando() == "NORMAL"; }));
  EXPECT_EQ(m.UltimaMusica(), "INTRO");
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(SonidoEngineTest, FadedOutMusicIsSeenAsEnded) {
  auto& m = Crear();
  ASSERT_TRUE(m.CargarMusica("Menu", Ruta("Musica/tema.wav")));
  m.ReproducirMusica("Menu", -1, 100);
  EXPECT_TRUE(Mix_PlayingMusic());
  // After a 100 ms fade-out ends, the engine reports no piece playing and keeps MENU as the last
  // piece.
  m.DetenerMusica(100);
  ASSERT_TRUE(EsperarConUpdate([&] { return m.MusicaSonando().empty(); }));
  EXPECT_EQ(m.UltimaMusica(), "MENU");
}

TEST_F(SonidoEngineTest, MusicThatFailsToLoadSwitchesMusicOff) {
  EscribirTexto(Dir / "Musica" / "Musicas.ini",
                "[Normal]\nFichero=tema.wav\n[Roto]\nFichero=roto.ogg\n[Menu]\nFichero=tema.wav\n");
  auto& m = Crear();
  // A folder given with a trailing slash works too.
  EXPECT_TRUE(m.CargarMusicasFicheroIni(Ruta("Musica/Musicas.ini"), Ruta("Musica/")));
  EXPECT_TRUE(Errores.Contiene("Can not Load Music File: " + Ruta("Musica/roto.ogg")));
  // One piece that fails to load switches music off for the whole engine, though its name keeps a
  // slot.
  EXPECT_FALSE(m.MusicaOn);
  // The rest of the list still loaded.
  EXPECT_TRUE(m.MusicaCargada("Menu"));
  EXPECT_TRUE(m.ExisteMusica("Roto"));
  EXPECT_FALSE(m.MusicaCargada("Roto"));
  m.ReproducirMusica("Normal", -1, 0);
  // With MusicaOn false nothing plays and the music volume reads 0.
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_EQ(m.CambiarVolumenMusica(-1), 0);
  m.MusicaOn = true;
  // A name whose file failed to load plays nothing even with music on.
  m.ReproducirMusica("Roto", -1, 0);
  EXPECT_FALSE(Mix_PlayingMusic());
  m.ReproducirMusica("Normal", -1, 0);
  EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(SonidoEngineTest, DamagedListsAndFilesAreReportedAndTheRestLoads) {
  EscribirTexto(Dir / "Sonidos" / "roto.wav", "RIFF\x10\0\0\0WAVEfmt garbage");
  // The list mixes control bytes, a key with no section, unbalanced brackets and a non-numeric
  // volume among valid entries.
  EscribirTexto(Dir / "Sonidos" / "Sonidos.ini",
                std::string("\x01\xff\xfe garbage line\n[Roto]\nFichero=roto.wav\n"
                            "=x\n[[[\n[Bueno]\nFichero=largo.wav\nVolumen=mucho\n",
                            80));
  auto& m = Crear();
  EXPECT_TRUE(m.CargarSonidosFicheroIni(Ruta("Sonidos/Sonidos.ini"), Ruta("Sonidos")));
  EXPECT_TRUE(Errores.Contiene("Can not Load Sound File: " + Ruta("Sonidos/roto.wav")));
  EXPECT_TRUE(m.ExisteSonido("Roto"));
  // A file that fails to load keeps its name but plays nothing.
  EXPECT_EQ(m.ReproducirSonido("Roto"), -1);
  EXPECT_GE(m.ReproducirSonido("Bueno"), 0);
  // Volumen=mucho is not a number, so the sound keeps volume 100.
  EXPECT_EQ(m.CambiarVolumenSonido("Bueno", -1), 100);

  Errores.Textos.clear();
  // A missing list answers false and is reported, and unlike a piece that fails to load it leaves
  // music on.
  EXPECT_FALSE(m.CargarMusicasFicheroIni(Ruta("Musica/NoHay.ini"), ""));
  EXPECT_TRUE(Errores.Contiene("File not exist: " + Ruta("Musica/NoHay.ini")));
  EXPECT_TRUE(m.MusicaOn);
}

TEST_F(SonidoEngineTest, DeletingFreesSlotsAndNames) {
  // Two sound slots and two music slots.
  auto& m = Crear(true, true, 2, 2);
  ASSERT_TRUE(m.CargarSonido("Salto", Ruta("Sonidos/largo.wav"), 100, -1));
  ASSERT_TRUE(m.CargarSonido("Bomba", Ruta("Sonidos/largo.wav"), 100, -1));
  ASSERT_GE(m.ReproducirSonido("Bomba"), 0);
  // Deleting a sound by name, in any case, leaves no channel playing, including Bomba's.
  m.BorrarSonido("salto");
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(m.ExisteSonido("Salto"));
  EXPECT_EQ(m.ReproducirSonido("Salto"), -1);
  EXPECT_GE(m.ReproducirSonido("Bomba"), 0);
  // The blanked slot takes the next new sound.
  EXPECT_TRUE(m.CargarSonido("Grito", Ruta("Sonidos/largo.wav"), 100, 7));
  EXPECT_EQ(m.NombresSonidos(), (std::vector<std::string>{"GRITO", "BOMBA"}));
  m.BorrarSonidos();
  EXPECT_TRUE(m.NombresSonidos().empty());
  EXPECT_EQ(m.ReproducirSonido("Bomba"), -1);

  ASSERT_TRUE(m.CargarMusica("Menu", Ruta("Musica/tema.wav")));
  ASSERT_TRUE(m.CargarMusica("Normal", Ruta("Musica/tema.wav")));
  m.ReproducirMusica("Menu", -1, 0);
  // Deleting the piece that is playing stops the music.
  m.BorrarMusica("menu");
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_FALSE(m.ExisteMusica("Menu"));
  m.ReproducirMusica("Normal", -1, 0);
  // Deleting all pieces stops whatever is playing.
  m.BorrarMusicas();
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_TRUE(m.NombresMusicas().empty());
}

TEST_F(SonidoEngineTest, SwitchesGateEveryOperation) {
  {
    // With sounds and music off at creation, the mixer is not opened.
    auto& m = Crear(false, false);
    EXPECT_FALSE(m.Inicializado());
    // Loading without a device succeeds without loading.
    EXPECT_TRUE(m.CargarSonido("Salto", Ruta("Sonidos/largo.wav"), 100, -1));
    EXPECT_FALSE(m.ExisteSonido("Salto"));
    m.SonidosOn = true;
    EXPECT_EQ(m.ReproducirSonido("Salto"), -1);
    // Update on an engine that never opened the mixer must still run.
    m.Update();
  }
  auto& m = Crear(true, false);
  ASSERT_TRUE(m.Inicializado());
  ASSERT_TRUE(m.CargarSonido("Salto", Ruta("Sonidos/largo.wav"), 100, -1));
  ASSERT_TRUE(m.CargarMusica("Menu", Ruta("Musica/tema.wav")));
  // With music off, playing and queueing are both ignored: nothing plays and the queue stays
  // empty.
  m.ReproducirMusica("Menu", -1, 0);
  m.ProximaMusica("Menu", -1, 0);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_EQ(m.ProxMusicaId(), "");
  m.SonidosOn = false;
  EXPECT_EQ(m.ReproducirSonido("Salto"), -1);
  // Switching music off does not stop a piece already playing.
  m.MusicaOn = true;
  m.ReproducirMusica("Menu", -1, 0);
  m.MusicaOn = false;
  EXPECT_TRUE(Mix_PlayingMusic());
}

}  // namespace
