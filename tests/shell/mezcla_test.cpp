// What the player hears, written by SDL's disk audio driver: headless, the mixer keeps the
// simulated clock's pace, so the file holds the game's own sound, the same in every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "tests/common/nivel_audio.h"
#include "tests/shell/partida_prueba.h"

namespace fs = std::filesystem;

namespace {

// Sends the sound of the runs made in its lifetime to a file, then puts the driver back.
class TAudioEnFichero {
 public:
  explicit TAudioEnFichero(const fs::path& Fichero) {
    if (const char* d = std::getenv("SDL_AUDIODRIVER")) FAntes = d;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", Fichero.c_str(), 1);
  }
  ~TAudioEnFichero() {
    if (FAntes)
      setenv("SDL_AUDIODRIVER", FAntes->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

 private:
  std::optional<std::string> FAntes;
};

// Samples (both channels) that Ticks ticks of 15 ms fill at the mixer's 22050 Hz.
size_t MuestrasDe(int64_t Ticks) { return static_cast<size_t>(Ticks * 15 * 22050 / 1000 * 2); }

std::vector<int16_t> Grabar(TPartidaPrueba& P, int64_t Ticks, const std::string& Guion, uint32_t Semilla = 1) {
  const fs::path Fichero = P.Carpeta() / "sonido.raw";
  fs::remove(Fichero);
  {
    TAudioEnFichero A(Fichero);
    EXPECT_EQ(P.Correr(Ticks, Guion, Semilla).Salida, 0);
  }
  auto M = LeerAudioCrudo(Fichero.string());
  QuitarSilencioInicial(M);
  return M;
}

}  // namespace

// The menu's music at the two volumes of the configuration: 20 is 20/70 of 70 on the
// mixer's scale, 11 dB down, measured over the same passage.
TEST(Mezcla, MusicVolumeOfTheConfigurationIsHeard) {
  TPartidaPrueba P("mezcla-musica");
  if (!P.Lista()) GTEST_SKIP() << "game content not built";
  P.Perfil("ANA");
  P.SinDibujo = true;
  auto Medir = [&](int Volumen) {
    P.Configuracion("[Volumen]\nMusica=" + std::to_string(Volumen) + "\nSonidosOn=0\n");
    return MedirAudio(Grabar(P, 400, ""), MuestrasDe(20), MuestrasDe(380));
  };
  const TNivelAudio Alta = Medir(70), Baja = Medir(20);
  ASSERT_GT(Alta.Muestras, 0u);
  EXPECT_GT(Alta.RmsDBFS, -40) << "the menu music is silent";
  EXPECT_LE(Baja.RmsDBFS, Alta.RmsDBFS - 10) << "music 20: " << Baja.RmsDBFS << " dBFS, music 70: " << Alta.RmsDBFS;
  EXPECT_LE(Baja.PicoDBFS, Alta.PicoDBFS - 10);
}

// Two bots play at the default volumes: the mix never reaches full scale, the file is as
// long as the game, and the same seed gives the same sound.
TEST(Mezcla, ABotGameAtDefaultVolumesNeverClipsAndRepeats) {
  constexpr int64_t Ticks = 2400;  // 36 s of play: two stages, a stage change, lost lives
  // Each run in a folder of its own: a game leaves files behind that the next one reads.
  auto Jugar = [](const std::string& Nombre) {
    TPartidaPrueba P(Nombre);
    if (!P.Lista()) return std::vector<int16_t>{};
    P.UsarFasesDelJuego();
    P.Bots = 2;
    P.SinDibujo = true;
    return Grabar(P, Ticks, "", 3);
  };
  auto Sonido = Jugar("mezcla-bots");
  if (Sonido.empty()) GTEST_SKIP() << "game content not built";
  // The mixer writes whole buffers (of 1024 frames); after the run, the closing device may
  // write a few more of silence. The game's first sound comes within its first 3 s.
  constexpr int64_t Primeros = 200;
  ASSERT_GE(Sonido.size(), MuestrasDe(Ticks - Primeros) - 2 * 4096);
  Sonido.resize(MuestrasDe(Ticks - Primeros) - 2 * 4096);
  const TNivelAudio N = MedirAudio(Sonido);
  EXPECT_EQ(N.FondoEscala, 0u) << "peak " << N.PicoDBFS << " dBFS";
  EXPECT_GT(N.RmsDBFS, -40) << "the game is silent";
  auto Otra = Jugar("mezcla-bots-otra");
  Otra.resize(Sonido.size());
  EXPECT_TRUE(Otra == Sonido) << "the same seed sounded different";
}
