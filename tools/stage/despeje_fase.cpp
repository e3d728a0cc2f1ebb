#include "tools/stage/despeje_fase.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

extern char** environ;

namespace {

// Milliseconds a headless tick simulates (the game's default timer interval), and the
// ticks of the scroll into the first stage.
constexpr int32_t MsPorTick = 15, TicksTransicion = 600;

std::string Mayusculas(std::string S) {
  for (char& C : S) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return S;
}

// A number after "Clave": in a trace line, or -1.
long long Entero(const std::string& Linea, const std::string& Clave) {
  const size_t P = Linea.find("\"" + Clave + "\":");
  if (P == std::string::npos) return -1;
  return std::strtoll(Linea.c_str() + P + Clave.size() + 3, nullptr, 10);
}

// A throw-away folder, removed when it goes.
class TCarpetaTemporal {
 public:
  TCarpetaTemporal() {
    std::string Plantilla = (fs::temp_directory_path() / "tarvella-clear-XXXXXX").string();
    if (mkdtemp(Plantilla.data())) FRuta = Plantilla;
  }
  ~TCarpetaTemporal() {
    std::error_code E;
    if (!FRuta.empty()) fs::remove_all(FRuta, E);
  }
  TCarpetaTemporal(const TCarpetaTemporal&) = delete;
  TCarpetaTemporal& operator=(const TCarpetaTemporal&) = delete;
  const fs::path& Ruta() const { return FRuta; }

 private:
  fs::path FRuta;
};

// Runs the program with its arguments as they are (no shell), output discarded; its exit
// status, or -1 when it could not start or did not end normally.
int Ejecutar(const std::vector<std::string>& Argumentos) {
  std::vector<char*> Argv;
  for (const std::string& A : Argumentos) Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  posix_spawn_file_actions_t Acciones;
  posix_spawn_file_actions_init(&Acciones);
  posix_spawn_file_actions_addopen(&Acciones, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&Acciones, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t Pid = 0;
  const int Error = posix_spawn(&Pid, Argv[0], &Acciones, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Acciones);
  if (Error != 0) return -1;
  int Estado = 0;
  while (waitpid(Pid, &Estado, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(Estado) ? WEXITSTATUS(Estado) : -1;
}

}  // namespace

bool TDespejeFase::TResultado::Despejada() const { return Mejor() != nullptr; }

const TDespejeFase::TIntento* TDespejeFase::TResultado::Mejor() const {
  const TIntento* M = nullptr;
  for (const TIntento& I : Intentos)
    if (I.Despejada && (!M || I.TiempoMs < M->TiempoMs)) M = &I;
  return M;
}

int32_t TiempoDespeje(const std::string& FicheroTraza, const std::string& Id, bool* Jugada) {
  std::ifstream F(FicheroTraza);
  const std::string Fase = "\"stage\":\"" + Id + "\"";
  if (Jugada) *Jugada = false;
  std::string L;
  while (std::getline(F, L)) {
    if (L.find(Fase) == std::string::npos || Entero(L, "state") != 4) continue;
    if (Jugada) *Jugada = true;
    if (L.find("\"cleared\":true") != std::string::npos) return static_cast<int32_t>(Entero(L, "timeInStage"));
  }
  return -1;
}

std::string TDespejeFase::Cabecera() const {
  return "clearability: " + std::to_string(FOpciones.Bots) + " bots, seeds 1.." + std::to_string(FOpciones.Semillas) +
         ", at most " + std::to_string(FOpciones.LimiteMs / 1000) + " s of game time per stage, " +
         (FOpciones.Invulnerables ? "players invulnerable (the invulnerability code)" : "players can die");
}

std::string TDespejeFase::Linea(const TResultado& R) {
  char B[160];
  if (R.Omitida) {
    std::snprintf(B, sizeof B, "%-12s skipped (not played from the catalogue)", R.Fase.c_str());
  } else if (const TIntento* M = R.Mejor()) {
    std::snprintf(B, sizeof B, "%-12s cleared     %7.1f s  seed %u", R.Fase.c_str(), M->TiempoMs / 1000.0, M->Semilla);
    if (R.Intentos.size() > 1) {
      // Every seed tried, when there were several.
      std::string Todas = "  (";
      for (const TIntento& I : R.Intentos) {
        char T[48];
        if (I.Despejada) std::snprintf(T, sizeof T, "%u: %.1f s", I.Semilla, I.TiempoMs / 1000.0);
        else std::snprintf(T, sizeof T, "%u: -", I.Semilla);
        Todas += (Todas.size() > 3 ? ", " : "") + std::string(T);
      }
      return B + Todas + ")";
    }
  } else {
    std::string Motivo = "no seed cleared it";
    for (const TIntento& I : R.Intentos)
      if (!I.Error.empty()) Motivo = I.Error;
    std::snprintf(B, sizeof B, "%-12s NOT CLEARED (%s)", R.Fase.c_str(), Motivo.c_str());
  }
  return B;
}

TDespejeFase::TResultado TDespejeFase::Probar(const std::string& CarpetaFase) const {
  TResultado R;
  fs::path Carpeta = fs::path(CarpetaFase).lexically_normal();
  if (Carpeta.filename().empty()) Carpeta = Carpeta.parent_path();
  R.Fase = Mayusculas(Carpeta.filename().string());
  // The EXTEND sequence's stage is never in the catalogue.
  if (R.Fase == "EXTEND") {
    R.Omitida = true;
    return R;
  }
  for (int s = 1; s <= FOpciones.Semillas; ++s) {
    R.Intentos.push_back(Correr(Carpeta.string(), R.Fase, static_cast<uint32_t>(s)));
    if (R.Intentos.back().Despejada && !FOpciones.TodasLasSemillas) break;
  }
  return R;
}

TDespejeFase::TIntento TDespejeFase::Correr(const std::string& CarpetaFase, const std::string& Id,
                                           uint32_t Semilla) const {
  TIntento I;
  I.Semilla = Semilla;
  TCarpetaTemporal T;
  const fs::path Juego = fs::absolute(FOpciones.Juego);
  if (T.Ruta().empty()) {
    I.Error = "cannot make a temporary folder";
    return I;
  }
  std::error_code E;
  for (const char* D : {"Graficos", "Fonts", "Sonidos", "Musica", "Enemigos", "Paises", "Lenguajes"})
    fs::create_directory_symlink(Juego / D, T.Ruta() / D, E);
  // The stage is copied: the game refuses files reached through links.
  fs::create_directories(T.Ruta() / "Mapas", E);
  fs::copy(CarpetaFase, T.Ruta() / "Mapas" / Id, fs::copy_options::recursive, E);
  if (E) {
    I.Error = "cannot copy the stage: " + E.message();
    return I;
  }
  if (FOpciones.Invulnerables) std::ofstream(T.Ruta() / "TarvellaOnline.ini") << "[Trucos]\nInvulnerable=1\n";
  const std::string Traza = (T.Ruta() / "traza.jsonl").string();
  const int32_t Ticks = TicksTransicion + FOpciones.LimiteMs / MsPorTick;
  const std::string Programa = fs::exists(Juego / "tarvella", E) || FOpciones.Ejecutable.empty()
                                   ? (Juego / "tarvella").string()
                                   : FOpciones.Ejecutable;
  const int Salida = Ejecutar({Programa, "--headless", "--no-draw", "--program-folder",
                               T.Ruta().string(), "--bots", std::to_string(FOpciones.Bots), "--seed",
                               std::to_string(Semilla), "--trace", Traza, "--ticks", std::to_string(Ticks)});
  if (Salida != 0) {
    I.Error = "the game failed (exit status " + std::to_string(Salida) + ")";
    return I;
  }
  bool Jugada = false;
  const int32_t Tiempo = TiempoDespeje(Traza, Id, &Jugada);
  if (!Jugada) I.Error = "the stage was never played: it does not load";
  I.Despejada = Tiempo >= 0 && Tiempo <= FOpciones.LimiteMs;
  I.TiempoMs = std::max(0, Tiempo);
  return I;
}
