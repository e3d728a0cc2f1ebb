// Tarvella Online: the program's entry point. Everything else lives in the libraries.
#include <SDL.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/carpeta_ejecutable.h"
#include "shell/carpetas.h"
#include "shell/principal.h"

// Where the data folders of an installed copy are, from the executable's folder.
#ifndef TARVELLA_DATOS_INSTALADOS
#define TARVELLA_DATOS_INSTALADOS ""
#endif

namespace {

// Printed on stdout for --help with status 0, and on stderr after an unknown or malformed option
// with status 2.
const char* const Ayuda =
    "Usage: tarvella [options]\n"
    "  --headless            no window and no sound card: SDL's dummy drivers, software\n"
    "                        renderer, ticks on a simulated clock\n"
    "  --no-draw             with --headless: frames run as usual but nothing is drawn (fast\n"
    "                        unattended games; screenshots come out black)\n"
    "  --seed N              seed every random draw, so a scripted run repeats exactly\n"
    "  --ticks N             run N ticks (presented frames), then close without the exit question\n"
    "  --script FILE         input script, one command a line: TICK COMMAND ARGS, where COMMAND is\n"
    "                        'key down NAME', 'key up NAME', 'text TEXT', 'click X Y',\n"
    "                        'screenshot FILE', 'close' or 'quit'\n"
    "  --screenshot FILE     PNG of the last presented frame when the run ends\n"
    "  --program-folder DIR  use DIR as the program folder instead of the executable's own (or, for\n"
    "                        an installed copy, its data folder); a writable one that is not an\n"
    "                        installed copy also keeps the configuration, profiles, logs and\n"
    "                        screenshots, else they go below XDG_CONFIG_HOME and XDG_DATA_HOME\n"
    "  --trace FILE          write one JSON line per presented frame: the state, the stage, the\n"
    "                        players, enemies, bubbles, items, shots and elements\n"
    "  --bots N              N computer players (1 to 8) play slots 1..N of a new game, which\n"
    "                        starts at once; headless, the program closes when it ends\n"
    "  --bot-style STYLE     careful (the default): bots read what can kill them and keep clear;\n"
    "                        plain: they only follow their plan and reflexes (for comparison)\n"
    "  --record FILE         write a replay of the run to FILE: the seed, the version, the stages and\n"
    "                        every input; attach it to a bug report\n"
    "  --replay FILE         play a replay back, exactly as it was recorded (refused, with status 2,\n"
    "                        when it is damaged or was made by another version or for other stages)\n"
    "  --host [PORT]         make a network session on UDP PORT (default: Puerto of the\n"
    "                        configuration, 6500) and be its server\n"
    "  --join HOST[:PORT]    join the network session at HOST (default port 6500)\n"
    "  --computers N         with --host: start the game when N computers (1 to 8) are in\n"
    "                        (default 1: at once)\n"
    "  --realtime            with --headless in a session: keep the pace of a real game\n"
    "  --help                this text\n";

// True only when the whole text is a base-10 number of at least minimo that fits in long long:
// '12x' stops strtoll at 'x', '' fails on t[0], and an overflow sets errno. strtoll skips leading
// spaces. v is written even when the result is false.
bool Numero(const char* t, long long minimo, long long& v) {
  char* fin = nullptr;
  errno = 0;
  v = std::strtoll(t, &fin, 10);
  return t[0] && !*fin && errno == 0 && v >= minimo;
}

}  // namespace

// Reads every option into o, checks how they combine, settles the folders, makes sure a display
// exists unless headless, then hands o to TF_Principal. Usage errors return 2, and folder or
// display failures return 1.
int main(int argc, char** argv) {
  TOpcionesJuego o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Options that take a value test this first. Without a value, or with one their test refuses,
    // most of them fall to the final else as a bad option.
    const bool conValor = i + 1 < argc;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      std::fputs(Ayuda, stdout);
      return 0;
    } else if (a == "--headless") {
      o.Plataforma.Headless = true;
    } else if (a == "--no-draw") {
      o.Plataforma.SinDibujo = true;
    } else if (a == "--seed" && conValor && Numero(argv[i + 1], 0, n) && n <= UINT32_MAX) {
      o.Semilla = static_cast<uint32_t>(n);
      ++i;
    } else if (a == "--ticks" && conValor && Numero(argv[i + 1], 0, n)) {
      o.Plataforma.Ticks = n;
      ++i;
    } else if (a == "--script" && conValor) {
      o.Plataforma.Guion = argv[++i];
    } else if (a == "--screenshot" && conValor) {
      o.Plataforma.Captura = argv[++i];
    } else if (a == "--trace" && conValor) {
      o.Traza = argv[++i];
    } else if (a == "--bots") {
      // --bots and --computers print their own message instead: '--bots 9', or '--bots' as the
      // last argument, exits with status 2.
      if (!conValor || !Numero(argv[i + 1], 1, n) || n > 8) {
        std::fprintf(stderr, "tarvella: --bots takes a number of bots from 1 to 8\n");
        return 2;
      }
      o.Bots = static_cast<int32_t>(n);
      ++i;
    } else if (a == "--bot-style" && conValor && (std::strcmp(argv[i + 1], "careful") == 0 ||
                                                   std::strcmp(argv[i + 1], "plain") == 0)) {
      // The test above admits only 'careful' or 'plain', so anything other than 'plain' means
      // careful.
      o.EstiloBots = std::strcmp(argv[++i], "plain") == 0 ? TEstiloBot::Sencillo : TEstiloBot::Prudente;
    } else if (a == "--record" && conValor) {
      o.Grabar = argv[++i];
    } else if (a == "--replay" && conValor) {
      o.Repetir = argv[++i];
    } else if (a == "--host") {
      // The port is optional: a number right after it.
      if (conValor && Numero(argv[i + 1], 0, n)) {
        if (n < 1 || n > 65535) {
          std::fprintf(stderr, "tarvella: --host takes a port from 1 to 65535\n");
          return 2;
        }
        o.Anfitrion = static_cast<uint16_t>(n);
        ++i;
      } else {
        o.Anfitrion = 0;  // the configuration's port
      }
    } else if (a == "--join" && conValor) {
      o.UnirseA = argv[++i];
    } else if (a == "--computers") {
      if (!conValor || !Numero(argv[i + 1], 1, n) || n > 8) {
        std::fprintf(stderr, "tarvella: --computers takes a number from 1 to 8\n");
        return 2;
      }
      o.Equipos = static_cast<int32_t>(n);
      ++i;
    } else if (a == "--realtime") {
      o.TiempoReal = true;
    } else if (a == "--program-folder" && conValor) {
      o.CarpetaPrograma = argv[++i];
    } else {
      std::fprintf(stderr, "tarvella: bad option '%s'\n%s", a.c_str(), Ayuda);
      return 2;
    }
  }
  // These three combination checks run after the whole command line has been read, so the order of
  // the options does not matter.
  if (o.Anfitrion && !o.UnirseA.empty()) {
    std::fprintf(stderr, "tarvella: --host and --join cannot be used together\n");
    return 2;
  }
  if (!o.Repetir.empty() && (o.Anfitrion || !o.UnirseA.empty())) {
    std::fprintf(stderr, "tarvella: a replay plays alone: --replay cannot be used with --host or --join\n");
    return 2;
  }
  if (o.Plataforma.SinDibujo && !o.Plataforma.Headless) {
    std::fprintf(stderr, "tarvella: --no-draw needs --headless\n");
    return 2;
  }
  bool instalada = false;
  // instalada can only change through this search. It stays false for a folder given with
  // --program-folder.
  if (o.CarpetaPrograma.empty())
    o.CarpetaPrograma = BuscarCarpetaPrograma(TARVELLA_DATOS_INSTALADOS, "Graficos/Graficos.ini", instalada);
  // Makes the folder end in '/', so 'data' becomes 'data/'. A folder that already ends in '/' is
  // kept as it is.
  if (o.CarpetaPrograma.back() != '/') o.CarpetaPrograma += '/';
  {
    TCarpetas carpetas;
    std::string error;
    // Decidir reads the environment through std::getenv. On failure its message is printed, and
    // the run stops with status 1 before any SDL work.
    if (!TCarpetas::Decidir(o.CarpetaPrograma, instalada, std::getenv, carpetas, error)) {
      std::fprintf(stderr, "tarvella: %s\n", error.c_str());
      return 1;
    }
    o.Carpetas = carpetas;
  }

  if (!o.Plataforma.Headless) {
    // Find out now whether there is a display to open a window on.
    // SDL falls back to drivers that show nothing; those mean there is no display either.
    const bool sinEntorno = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER");
    // SDL_VideoInit is tried only when one of those variables is set. A driver named offscreen or
    // dummy counts as no display.
    const bool hayPantalla = !sinEntorno && SDL_VideoInit(nullptr) == 0 && SDL_GetCurrentVideoDriver() &&
                             std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0 &&
                             std::strcmp(SDL_GetCurrentVideoDriver(), "dummy") != 0;
    // Called whether or not the probe succeeded, so the probe leaves no video subsystem open.
    SDL_VideoQuit();
    if (!hayPantalla) {
      std::fprintf(stderr, "No display found; run with --headless to play without one (./play --headless --ticks 600).\n");
      return 1;
    }
  }
  // The result of Ejecutar becomes the process's exit status.
  TF_Principal principal(o);
  return principal.Ejecutar();
}
