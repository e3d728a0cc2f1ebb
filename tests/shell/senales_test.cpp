// The game as its own process, stopped by a signal while a dialog is open: it closes in
// an orderly way (its configuration saved, no temporary file left) and exits with 0.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/common/carpeta_programa.h"

namespace {

namespace fs = std::filesystem;

size_t Lineas(const fs::path& F) {
  std::ifstream In(F);
  size_t N = 0;
  for (std::string L; std::getline(In, L);) ++N;
  return N;
}

// Waits for the child up to Segundos; its wait status, or -1 when it is still running.
int Esperar(pid_t Hijo, int Segundos) {
  const auto Fin = std::chrono::steady_clock::now() + std::chrono::seconds(Segundos);
  int Estado = 0;
  while (std::chrono::steady_clock::now() < Fin) {
    if (::waitpid(Hijo, &Estado, WNOHANG) == Hijo) return Estado;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return -1;
}

TEST(SenalesTest, ASignalClosesTheGameInOrderWhateverDialogIsOpen) {
  const struct {
    const char* Nombre;
    int Senal;
    bool Perfil;         // without a profile the first start opens the options dialog
    const char* Guion;   // with one, Escape in the menu opens the exit question
  } Casos[] = {
      {"term-options", SIGTERM, false, ""},
      {"int-options", SIGINT, false, ""},
      {"hup-options", SIGHUP, false, ""},
      {"term-exit-question", SIGTERM, true, "60 key down Escape\n61 key up Escape\n"},
      {"hup-exit-question", SIGHUP, true, "60 key down Escape\n61 key up Escape\n"},
  };
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.Nombre);
    const fs::path Carpeta = fs::temp_directory_path() / ("tarvella-senales-" + std::to_string(::getpid()) + "-" + C.Nombre);
    fs::remove_all(Carpeta);
    fs::create_directories(Carpeta / "Jugadores");
    if (!EnlazarDatosJuego(Carpeta)) GTEST_SKIP() << "the game's content is not built";
    if (C.Perfil) {
      std::ofstream(Carpeta / "Jugadores" / "ANA.ini") << "[Perfil]\nSubirOffline=0\n";
      std::ofstream(Carpeta / "TarvellaOnline.ini") << "[Perfil]\nNombre=ANA\n";
    }
    std::ofstream(Carpeta / "guion.txt") << C.Guion;
    const std::string Juego = std::string(TARVELLA_GAME_DIR) + "/tarvella";
    const std::string Dir = Carpeta.string(), Guion = (Carpeta / "guion.txt").string(),
                      Traza = (Carpeta / "traza.jsonl").string();
    const pid_t Hijo = ::fork();
    ASSERT_GE(Hijo, 0);
    if (Hijo == 0) {
      ::execl(Juego.c_str(), Juego.c_str(), "--headless", "--no-draw", "--seed", "1", "--script", Guion.c_str(),
              "--trace", Traza.c_str(), "--program-folder", Dir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The dialog is open once a few hundred frames went by (it presents a frame a tick).
    const auto Limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Lineas(Carpeta / "traza.jsonl") < 400 && std::chrono::steady_clock::now() < Limite)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(Hijo, C.Senal);
    const int Estado = Esperar(Hijo, 20);
    if (Estado == -1) {
      ::kill(Hijo, SIGKILL);
      ::waitpid(Hijo, nullptr, 0);
      ADD_FAILURE() << "still running 20 s after the signal";
      continue;
    }
    ASSERT_TRUE(WIFEXITED(Estado)) << "ended by signal " << WTERMSIG(Estado);
    EXPECT_EQ(WEXITSTATUS(Estado), 0);
    std::ifstream Ini(Carpeta / "TarvellaOnline.ini");
    std::string Texto((std::istreambuf_iterator<char>(Ini)), std::istreambuf_iterator<char>());
    EXPECT_NE(Texto.find("[Pantalla]"), std::string::npos) << "the configuration was not saved at close";
    for (const auto& E : fs::directory_iterator(Carpeta))
      EXPECT_NE(E.path().extension(), ".tmp") << E.path().filename();
    fs::remove_all(Carpeta);
  }
}

TEST(SenalesTest, AFileSizeLimitFailsTheSaveInsteadOfEndingTheGame) {
  // A stale temporary file of a save cut off by a kill is swept at start; the configuration
  // at close would pass the file-size limit, so its write fails and the old file stays.
  const fs::path Carpeta = fs::temp_directory_path() / ("tarvella-limite-" + std::to_string(::getpid()));
  fs::remove_all(Carpeta);
  fs::create_directories(Carpeta / "Jugadores");
  if (!EnlazarDatosJuego(Carpeta)) GTEST_SKIP() << "the game's content is not built";
  std::ofstream(Carpeta / "Jugadores" / "ANA.ini") << "[Perfil]\nSubirOffline=0\n";
  const std::string Configuracion = "[Perfil]\nNombre=ANA\n";
  std::ofstream(Carpeta / "TarvellaOnline.ini") << Configuracion;
  std::ofstream(Carpeta / "TarvellaOnline.ini.0badf00d.tmp") << "[Perfil]\n";
  fs::last_write_time(Carpeta / "TarvellaOnline.ini.0badf00d.tmp", fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::string Juego = std::string(TARVELLA_GAME_DIR) + "/tarvella", Dir = Carpeta.string();
  const pid_t Hijo = ::fork();
  ASSERT_GE(Hijo, 0);
  if (Hijo == 0) {
    const rlimit Limite{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &Limite);
    ::execl(Juego.c_str(), Juego.c_str(), "--headless", "--no-draw", "--ticks", "100", "--program-folder", Dir.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const int Estado = Esperar(Hijo, 60);
  if (Estado == -1) {
    ::kill(Hijo, SIGKILL);
    ::waitpid(Hijo, nullptr, 0);
    FAIL() << "still running after 60 s";
  }
  ASSERT_TRUE(WIFEXITED(Estado)) << "ended by signal " << WTERMSIG(Estado);
  std::ifstream Ini(Carpeta / "TarvellaOnline.ini");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(Ini)), std::istreambuf_iterator<char>()), Configuracion);
  for (const auto& E : fs::directory_iterator(Carpeta))
    EXPECT_NE(E.path().extension(), ".tmp") << E.path().filename();
  fs::remove_all(Carpeta);
}

}  // namespace
