/*
 * Runs one headless game with bots in a throw-away program folder and feeds its trace to a
 * TLectorTraza while it plays. Jugar builds that folder from symbolic links to the game's data
 * folders and copies of the stages, optionally adds a settings file for invulnerability, then
 * starts the game through Ejecutar. Ejecutar spawns the process, polls it without blocking and
 * reads the growing trace in bounded blocks, asking Parar after each new read whether to kill the
 * game early. The temporary folder and its contents are removed when Jugar returns.
 */
#include "tools/stage/partida_bots.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

// The process environment, passed unchanged to the spawned game.
extern char** environ;

namespace {

// A throw-away folder, removed when it goes.
class TCarpetaTemporal {
 public:
  TCarpetaTemporal() {
    std::string Plantilla = (fs::temp_directory_path() / "tarvella-clear-XXXXXX").string();
    // mkdtemp replaces the X's with a unique name and creates the folder; on failure FRuta stays
    // empty, which Jugar checks.
    if (mkdtemp(Plantilla.data())) FRuta = Plantilla;
  }
  ~TCarpetaTemporal() {
    std::error_code E;
    // Errors are collected in E rather than thrown, since this runs in a destructor.
    if (!FRuta.empty()) fs::remove_all(FRuta, E);
  }
  // Copying is disabled so two objects never remove the same folder.
  TCarpetaTemporal(const TCarpetaTemporal&) = delete;
  TCarpetaTemporal& operator=(const TCarpetaTemporal&) = delete;
  const fs::path& Ruta() const { return FRuta; }

 private:
  fs::path FRuta;
};

// Runs the program with its arguments as they are (no shell), output discarded, feeding
// the trace to Lector as it grows. Its exit status; -1 when it could not start or did not
// end normally; -2 when Parar stopped it.
int Ejecutar(const std::vector<std::string>& Argumentos, const std::string& Traza, TLectorTraza& Lector,
             const std::function<bool(const TLectorTraza&)>& Parar) {
  std::vector<char*> Argv;
  // posix_spawn takes non-const pointers; the strings stay alive in Argumentos for the whole call.
  for (const std::string& A : Argumentos) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Acciones;
  posix_spawn_file_actions_init(&Acciones);
  // The game's standard output and error go to /dev/null so it cannot fill a pipe or the terminal.
  posix_spawn_file_actions_addopen(&Acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t Pid = 0;
  const int Error = posix_spawn(&Pid, Argv[0], &Acciones, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Acciones);
  if (Error != 0) return -1;
  std::FILE* F = nullptr;
  // One 64 KiB buffer, reused for every block read.
  std::string Bloque(1 << 16, '\0');
  // What the trace holds so far, or at most a few blocks of it while the game runs (a game
  // writing faster than this reads would otherwise keep Parar from being asked); true when
  // there was anything new.
  auto Leer = [&](bool Todo) {
    // The trace may not exist yet just after the start, so opening is retried on every call until
    // it succeeds.
    if (!F) F = std::fopen(Traza.c_str(), "rb");
    if (!F) return false;
    bool Algo = false;
    int Bloques = 0;
    for (size_t n; (Todo || Bloques++ < 16) && (n = std::fread(Bloque.data(), 1, Bloque.size(), F)) > 0;) {
      Lector.Trozo(Bloque.substr(0, n));
      Algo = true;
    }
    // Clearing end-of-file lets the next fread see data the game writes later.
    std::clearerr(F);
    return Algo;
  };
  int Estado = 0, Resultado = -1;
  for (;;) {
    // With WNOHANG, waitpid returns 0 while the game still runs, so the loop goes on reading.
    const pid_t W = waitpid(Pid, &Estado, WNOHANG);
    if (W == Pid) {
      // The rest of the trace is read after exit so the reader sees the final lines.
      Leer(true);
      Resultado = WIFEXITED(Estado) ? WEXITSTATUS(Estado) : -1;
      break;
    }
    // A wait error other than an interruption ends the loop with Resultado still -1.
    if (W < 0 && errno != EINTR) break;
    const bool Nuevo = Leer(false);
    // Parar is asked only when new trace data arrived, since otherwise the reader's state is
    // unchanged.
    if (Nuevo && Parar && Parar(Lector)) {
      kill(Pid, SIGKILL);
      // The killed game is reaped, retrying on interruption, so no zombie process is left.
      while (waitpid(Pid, &Estado, 0) < 0 && errno == EINTR) {
      }
      Resultado = -2;
      break;
    }
    // Sleeps 20 ms only when nothing new was read, so a fast-writing game is drained without
    // pauses.
    if (!Nuevo) usleep(20000);
  }
  if (F) std::fclose(F);
  return Resultado;
}

}  // namespace

// The upper-cased last component of the folder path; normalising and the empty-filename check
// handle a trailing slash, so "maps/cave/" gives "CAVE".
std::string IdDeFase(const std::string& Carpeta) {
  fs::path C = fs::path(Carpeta).lexically_normal();
  if (C.filename().empty()) C = C.parent_path();
  std::string S = C.filename().string();
  for (char& Ch : S) Ch = static_cast<char>(std::toupper(static_cast<unsigned char>(Ch)));
  return S;
}

TPartidaBots::TFin TPartidaBots::Jugar(TLectorTraza& Lector,
                                       const std::function<bool(const TLectorTraza&)>& Parar) const {
  TFin Fin;
  TCarpetaTemporal T;
  const fs::path Programa = fs::absolute(Juego);
  if (T.Ruta().empty()) {
    Fin.Error = "cannot make a temporary folder";
    return Fin;
  }
  std::error_code E;
  for (const char* D : {"Graficos", "Fonts", "Sonidos", "Musica", "Enemigos", "Paises", "Lenguajes"})
    fs::create_directory_symlink(Programa / D, T.Ruta() / D, E);
  fs::create_directories(T.Ruta() / "Mapas", E);
  for (const std::string& C : Fases) {
    // Each stage is copied into Mapas under the name IdDeFase gives it.
    fs::copy(C, T.Ruta() / "Mapas" / IdDeFase(C), fs::copy_options::recursive, E);
    if (E) {
      Fin.Error = "cannot copy the stage: " + E.message();
      return Fin;
    }
  }
  // Invulnerable bots are requested through a settings file in the temporary program folder.
  if (Invulnerables) std::ofstream(T.Ruta() / "TarvellaOnline.ini") << "[Trucos]\nInvulnerable=1\n";
  const std::string Traza = (T.Ruta() / "traza.jsonl").string();
  // A game executable inside the program folder wins; Ejecutable is used only when there is none
  // there and one was given.
  const std::string Juego = fs::exists(Programa / "tarvella", E) || Ejecutable.empty()
                                ? (Programa / "tarvella").string()
                                : Ejecutable;
  const int Salida = Ejecutar({Juego, "--headless", "--no-draw", "--program-folder", T.Ruta().string(), "--bots",
                               std::to_string(Bots), "--bot-style", BotsSencillos ? "plain" : "careful", "--seed",
                               std::to_string(Semilla), "--trace", Traza, "--ticks", std::to_string(Ticks)},
                              Traza, Lector, Parar);
  // A stop by Parar is not an error; any other nonzero or abnormal end sets Error with the status.
  if (Salida == -2) Fin.Parada = true;
  else if (Salida != 0) Fin.Error = "the game failed (exit status " + std::to_string(Salida) + ")";
  return Fin;
}
