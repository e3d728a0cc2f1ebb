// tarvella-stage: compiles, signs, checks and previews stages.
#include <SDL.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/carpeta_ejecutable.h"
#include "tools/stage/calificacion_fase.h"
#include "tools/stage/comprobador_fase.h"
#include "tools/stage/despeje_fase.h"
#include "tools/stage/compilador_fase.h"
#include "tools/stage/entorno_fase.h"
#include "tools/stage/partida_bots.h"
#include "tools/stage/escritura.h"
#include "tools/stage/fuente_fase.h"
#include "engine/log.h"
#include "stage/lista_fases.h"
#include "tools/stage/vista_previa.h"

// Where the data folders of an installed copy are, from the executable's folder.
#ifndef TARVELLA_DATOS_INSTALADOS
#define TARVELLA_DATOS_INSTALADOS ""
#endif

namespace {

// Help text for every command; Uso prints it whenever the command line matches none of the forms
// main accepts.
const char* const Ayuda =
    "usage: tarvella-stage <command> ...\n"
    "  build SOURCE OUT              compile a stage source into the stage folder OUT\n"
    "  sign DIR...                   store the digest of each stage folder in its Info.ini\n"
    "  check [--game DIR] [--clear] DIR...\n"
    "                                load each stage as the game does and list its problems;\n"
    "                                --clear also runs the clearability test below\n"
    "  clear [--game DIR] [--seeds K] [--bots N] [--bot-style S] [--all-seeds] [--vulnerable] DIR...\n"
    "                                play each stage headless with N bots (default 2) and seeds\n"
    "                                1..K (default 3) until one clears it; a stage no seed clears\n"
    "                                within 5 minutes of game time fails. The bots are\n"
    "                                invulnerable unless --vulnerable. --bot-style plain plays with\n"
    "                                bots that do not read danger (default careful)\n"
    "  rate [--game DIR] [--seeds K] [--bots N] [--bot-style S] [--limit S] [--compare] DIR...\n"
    "  rate --catalogue [--tolerance PCT] [--games G [--games-only]] [--stages-from DIR] [options above]\n"
    "                                play each stage with bots that can die and seeds 1..K (default\n"
    "                                5), each at most S seconds (default 120), and print a table of\n"
    "                                its clear rate, median and p90 time, lives lost, score and a\n"
    "                                difficulty figure. --catalogue rates every stage of the program\n"
    "                                folder's catalogue (or DIR's) in play order and says where the\n"
    "                                curve falls back (a stage below the mean of the five before it\n"
    "                                by more than PCT %%, default 25; a block of five no harder than\n"
    "                                the one before); --games also plays G whole games over the\n"
    "                                catalogue (seeds 1..G) and says how far the bots got. --compare\n"
    "                                rates with careful and with plain bots side by side;\n"
    "                                --games-only plays the games without rating each stage\n"
    "  preview [--game DIR] [--currents] DIR OUT.png\n"
    "                                draw the stage as it looks when play starts\n"
    "--game names the program folder holding Enemigos (default: the tool's own folder, or the\n"
    "installed game's data folder). clear runs the game of that folder, or the one installed\n"
    "beside the tool.\n";

// Status 2 marks a usage error, apart from 1 for a command that ran and found problems.
int Uso() {
  std::fputs(Ayuda, stderr);
  return 2;
}

// The tool's own folder, or the installed game's data folder when the tool is installed.
std::string CarpetaDelPrograma() {
  bool Instalada = false;
  // The flag telling an installed copy apart is not used by the tool.
  return BuscarCarpetaPrograma(TARVELLA_DATOS_INSTALADOS, "Graficos/Graficos.ini", Instalada);
}

// Starts SDL without a display for check and preview.
bool IniciarSDL() {
  // The last argument 0 keeps an SDL_VIDEODRIVER already set in the environment, so a real driver
  // can still be chosen.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot start SDL: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

int Construir(const std::string& Fuente, const std::string& Salida) {
  TFuenteFase F;
  std::vector<std::string> Errores;
  // Compiles only when the source was read successfully; errors from reading and compiling are
  // printed together, and any error makes the status 1.
  if (F.Leer(Fuente, Errores)) TCompiladorFase().Compilar(F, Salida, Errores);
  for (const std::string& E : Errores) std::fprintf(stderr, "%s\n", E.c_str());
  return Errores.empty() ? 0 : 1;
}

// Signs every folder even after a failure, so one bad folder does not stop the rest; the status is
// 1 if any failed.
int Firmar(const std::vector<std::string>& Carpetas) {
  int Fallos = 0;
  for (const std::string& C : Carpetas) {
    std::string Error;
    if (!FirmarFase(C, Error)) {
      std::fprintf(stderr, "%s: %s\n", C.c_str(), Error.c_str());
      ++Fallos;
    }
  }
  return Fallos ? 1 : 0;
}

int Comprobar(const std::string& Juego, const std::vector<std::string>& Carpetas) {
  if (!IniciarSDL()) return 1;
  int Problemas = 0;
  {
    // Entorno and Comprobador are destroyed at the end of this block, before SDL_Quit below.
    TEntornoFase Entorno(Juego);
    TComprobadorFase Comprobador(Entorno);
    for (const std::string& C : Carpetas) {
      std::vector<std::string> Avisos;
      std::vector<std::string> P = Comprobador.Comprobar(C, &Avisos);
      for (const std::string& L : P) std::printf("%s\n", L.c_str());
      for (const std::string& L : Avisos) std::printf("%s\n", L.c_str());
      // A stage with only warnings still counts as ok; only problems raise the exit status.
      if (P.empty()) std::printf("%s: ok%s\n", C.c_str(), Avisos.empty() ? "" : " (with warnings)");
      Problemas += static_cast<int>(P.size());
    }
  }
  SDL_Quit();
  return Problemas ? 1 : 0;
}

int Despejar(const TDespejeFase::TOpciones& Opciones, const std::vector<std::string>& Carpetas) {
  const TDespejeFase D(Opciones);
  // The header is flushed before the slow runs, and each stage's line as soon as it is done, so
  // progress shows while stages play.
  std::printf("%s\n", D.Cabecera().c_str());
  std::fflush(stdout);
  int Fallos = 0;
  for (const std::string& C : Carpetas) {
    const TDespejeFase::TResultado R = D.Probar(C);
    std::printf("%s\n", TDespejeFase::Linea(R).c_str());
    std::fflush(stdout);
    // Skipped stages are not failures; a stage that ran and was not cleared is.
    Fallos += !R.Omitida && !R.Despejada();
  }
  return Fallos ? 1 : 0;
}

// The stage folders of a program folder's catalogue in play order, and its EXTEND stage.
std::vector<std::string> Catalogo(const std::string& Programa, std::vector<std::string>& Extra) {
  std::vector<TInfoMapa> Lista;
  int Indice = 0;
  // Reads the catalogue of the Mapas folder; the index it also returns is not needed here.
  LeerListaFases(Programa + "/Mapas", Lista, Indice);
  std::vector<std::string> R;
  for (const TInfoMapa& I : Lista) R.push_back(I.Carpeta);
  const std::string Extend = Programa + "/Mapas/" + NombreFaseExtend;
  // The EXTEND stage goes to Extra, outside the play-order list, only when that folder is a stage
  // folder.
  if (EsCarpetaDeFase(Extend)) Extra.push_back(Extend);
  return R;
}

// Options of the rate command, gathered by main before Calificar runs; Partidas is the number of
// whole games, 0 for none.
struct TOrdenCalificar {
  TCalificacion::TOpciones Opciones;
  bool Catalogo = false;
  bool Comparar = false;  // also rate with plain bots, side by side
  bool SoloPartidas = false;  // only the whole games, no table
  int Partidas = 0;
  std::string FasesDe;  // program folder whose catalogue is rated (default: the game's)
};

// Plays the whole games and prints how far the bots got in each.
void JugarPartidas(const TCalificacion& C, const char* Bots, int Partidas, const std::vector<std::string>& Carpetas,
                   const std::vector<std::string>& Extra) {
  std::printf("\nwhole games over the catalogue, %s, seeds 1..%d:\n", Bots, Partidas);
  std::fflush(stdout);
  std::vector<int> Pasadas;
  int Completas = 0;
  for (int s = 1; s <= Partidas; ++s) {
    const TCalificacion::TPartida P = C.JugarCatalogo(Carpetas, Extra, static_cast<uint32_t>(s));
    std::printf("  seed %2d: %2d stages passed, %s\n", s, P.Pasadas, P.Fin.c_str());
    std::fflush(stdout);
    Pasadas.push_back(P.Pasadas);
    Completas += P.Completa;
  }
  std::sort(Pasadas.begin(), Pasadas.end());
  const size_t n = Pasadas.size();
  // Median of stages passed: the middle value for an odd count, else the mean of the two middles,
  // e.g. 3, 5, 6, 9 gives 5.5; this runs only with Partidas above 0, so n is never zero.
  const double Mediana = n % 2 ? Pasadas[n / 2] : (Pasadas[n / 2 - 1] + Pasadas[n / 2]) / 2.0;
  std::printf("  median %.1f stages passed; the whole catalogue cleared in %d of %d games\n", Mediana, Completas,
              Partidas);
}

int Calificar(const TOrdenCalificar& Orden, std::vector<std::string> Carpetas) {
  std::vector<std::string> Extra;
  // With --catalogue the folders named on the command line are replaced by the catalogue of
  // FasesDe, or of the game folder when FasesDe is empty.
  if (Orden.Catalogo) Carpetas = Catalogo(Orden.FasesDe.empty() ? Orden.Opciones.Juego : Orden.FasesDe, Extra);
  if (Carpetas.empty()) {
    std::fprintf(stderr, "no stage to rate\n");
    // Returns 2, like a usage error, when nothing is left to rate.
    return 2;
  }
  const TCalificacion C(Orden.Opciones);
  // A second rater with plain bots is always built from the same options; only --compare uses it.
  TCalificacion::TOpciones OpcionesSencillos = Orden.Opciones;
  OpcionesSencillos.BotsSencillos = true;
  const TCalificacion Sencillos(OpcionesSencillos);
  std::printf("%s\n", C.Cabecera().c_str());
  if (Orden.Comparar) std::printf("beside the same with plain bots (which do not read danger), seeds alike\n");
  if (!Orden.SoloPartidas)
    std::printf("\n%s\n", (Orden.Comparar ? TCalificacion::CabeceraComparada() : TCalificacion::CabeceraTabla()).c_str());
  std::fflush(stdout);
  std::vector<TCalificacion::TNota> Notas;
  int Fallos = 0;
  // A rating with no run played is reported on stderr and counted as a failure; one with any run
  // passes here however it went.
  auto Fallida = [&](const TCalificacion::TNota& N) {
    if (N.Jugadas > 0) return;
    std::fprintf(stderr, "%s: %s\n", N.Fase.c_str(), N.Fallo.c_str());
    ++Fallos;
  };
  for (const std::string& Carpeta : Carpetas) {
    // Folders skipped here still take part in the whole games below.
    if (IdDeFase(Carpeta) == NombreFaseExtend || Orden.SoloPartidas) continue;
    Notas.push_back(C.Calificar(Carpeta));
    Fallida(Notas.back());
    if (Orden.Comparar) {
      const TCalificacion::TNota S = Sencillos.Calificar(Carpeta);
      Fallida(S);
      std::printf("%s\n", TCalificacion::FilaComparada(Notas.back(), S).c_str());
    } else {
      std::printf("%s\n", TCalificacion::Fila(Notas.back()).c_str());
    }
    std::fflush(stdout);
  }
  // With --compare the careful-bot table is printed again on its own after the side-by-side rows.
  if (Orden.Comparar && !Orden.SoloPartidas) {
    std::printf("\n%s\n", TCalificacion::CabeceraTabla().c_str());
    for (const TCalificacion::TNota& N : Notas) std::printf("%s\n", TCalificacion::Fila(N).c_str());
  }
  // The fall-back check compares each stage with those before it, so it is printed only for the
  // catalogue, where the order is play order.
  if (Orden.Catalogo && !Orden.SoloPartidas) {
    const std::vector<std::string> Caidas = TCalificacion::Caidas(Notas, Orden.Opciones.Tolerancia);
    std::printf("\n%s\n", Caidas.empty() ? "the curve rises throughout" : "the curve falls back:");
    for (const std::string& L : Caidas) std::printf("  %s\n", L.c_str());
  }
  if (Orden.Partidas > 0) {
    const std::string Bots = std::to_string(Orden.Opciones.Bots) + (Orden.Opciones.BotsSencillos ? " plain" : "") +
                             " bots that can die";
    // Whole games use Carpetas and Extra; Extra is filled only by the catalogue, so with folders
    // named on the command line it is empty.
    JugarPartidas(C, Bots.c_str(), Orden.Partidas, Carpetas, Extra);
    if (Orden.Comparar) {
      const std::string Planos = std::to_string(Orden.Opciones.Bots) + " plain bots that can die";
      JugarPartidas(Sencillos, Planos.c_str(), Orden.Partidas, Carpetas, Extra);
    }
  }
  // Only failures counted by Fallida set the exit status; a poor rating does not.
  return Fallos ? 1 : 0;
}

int Previsualizar(const std::string& Juego, bool Corrientes, const std::string& Carpeta, const std::string& Png) {
  if (!IniciarSDL()) return 1;
  int Resultado = 0;
  {
    TEntornoFase Entorno(Juego);
    std::unique_ptr<TMapa> M = Entorno.Cargar(Carpeta);
    std::string Error;
    // A stage that does not load prints each warning as folder/file:line: text, and no picture is
    // written.
    if (!M->MapaCorrecto) {
      for (const TAvisoFase& A : M->Avisos())
        std::fprintf(stderr, "%s/%s:%d: %s\n", Carpeta.c_str(), A.Fichero.c_str(), A.Linea, A.Texto.c_str());
      std::fprintf(stderr, "%s: the stage does not load\n", Carpeta.c_str());
      Resultado = 1;
    } else if (!TVistaPrevia(Entorno).Guardar(*M, Corrientes, Png, Error)) {
      std::fprintf(stderr, "%s\n", Error.c_str());
      Resultado = 1;
    }
  }
  SDL_Quit();
  return Resultado;
}

}  // namespace

int main(int argc, char** argv) {
  VLMLog().EstablecerSalidaError(true);
  // The command word is taken off first; the remaining words are options and folders in any order.
  std::vector<std::string> A(argv + 1, argv + argc);
  if (A.empty()) return Uso();
  const std::string Orden = A[0];
  A.erase(A.begin());
  std::string Juego;
  bool Corrientes = false, Despeje = false;
  TDespejeFase::TOpciones Opciones;
  TOrdenCalificar Calificacion;
  bool SemillasDadas = false;
  std::vector<std::string> Resto;
  // Reads the word after option i as a whole decimal number in [Minimo, Maximo] and steps i past
  // it; an empty word, trailing text or a value out of range returns false and main prints usage,
  // e.g. --bots 9 exceeds 8 and --seeds 5x fails on the x.
  auto Numero = [&](size_t& i, int Minimo, int Maximo, int& Valor) {
    if (i + 1 >= A.size()) return false;
    char* Fin = nullptr;
    const long V = std::strtol(A[i + 1].c_str(), &Fin, 10);
    if (A[i + 1].empty() || *Fin || V < Minimo || V > Maximo) return false;
    Valor = static_cast<int>(V);
    ++i;
    return true;
  };
  // Unknown words, and options whose value is missing or not accepted, fall through to Resto; e.g.
  // --bot-style fast leaves both words there as folders.
  for (size_t i = 0; i < A.size(); ++i) {
    if (A[i] == "--game" && i + 1 < A.size()) Juego = A[++i];
    else if (A[i] == "--currents") Corrientes = true;
    else if (A[i] == "--clear") Despeje = true;
    else if (A[i] == "--all-seeds") Opciones.TodasLasSemillas = true;
    else if (A[i] == "--vulnerable") Opciones.Invulnerables = false;
    else if (A[i] == "--catalogue") Calificacion.Catalogo = true;
    else if (A[i] == "--compare") Calificacion.Comparar = true;
    else if (A[i] == "--games-only") Calificacion.SoloPartidas = true;
    else if (A[i] == "--bot-style" && i + 1 < A.size() && (A[i + 1] == "plain" || A[i + 1] == "careful"))
      Opciones.BotsSencillos = A[++i] == "plain";
    else if (A[i] == "--stages-from" && i + 1 < A.size()) Calificacion.FasesDe = A[++i];
    else if (A[i] == "--games") {
      if (!Numero(i, 1, 1000, Calificacion.Partidas)) return Uso();
    } else if (A[i] == "--limit") {
      int Segundos = 0;
      if (!Numero(i, 1, 3600, Segundos)) return Uso();
      // E.g. --limit 90 sets 90000 ms.
      Calificacion.Opciones.LimiteMs = Segundos * 1000;
    } else if (A[i] == "--tolerance") {
      int Porcentaje = 0;
      if (!Numero(i, 0, 100, Porcentaje)) return Uso();
      // E.g. --tolerance 25 becomes 0.25.
      Calificacion.Opciones.Tolerancia = Porcentaje / 100.0;
    } else if (A[i] == "--seeds") {
      if (!Numero(i, 1, 1000, Opciones.Semillas)) return Uso();
      // Remembered so that rate keeps its own default seed count unless --seeds was given.
      SemillasDadas = true;
    } else if (A[i] == "--bots") {
      if (!Numero(i, 1, 8, Opciones.Bots)) return Uso();
    } else {
      Resto.push_back(A[i]);
    }
  }
  // Without --game, the tool's own folder or the installed data folder is used.
  if (Juego.empty()) Juego = CarpetaDelPrograma();
  Opciones.Juego = Juego;
  // Fallback game executable beside this tool; Jugar prefers a game found inside the program
  // folder.
  Opciones.Ejecutable = CarpetaEjecutable() + "tarvella";
  // Commands are tried in order; check with --clear is handled before plain check so that both the
  // checks and the clear test run.
  if (Orden == "clear" && !Resto.empty()) return Despejar(Opciones, Resto);
  // rate needs folders or --catalogue; the loop filled the clear options, so the shared ones are
  // copied into the rating options here.
  if (Orden == "rate" && (!Resto.empty() || Calificacion.Catalogo)) {
    Calificacion.Opciones.Juego = Juego;
    Calificacion.Opciones.Ejecutable = Opciones.Ejecutable;
    Calificacion.Opciones.Bots = Opciones.Bots;
    Calificacion.Opciones.BotsSencillos = Opciones.BotsSencillos;
    if (SemillasDadas) Calificacion.Opciones.Semillas = Opciones.Semillas;
    return Calificar(Calificacion, Resto);
  }
  if (Orden == "check" && !Resto.empty() && Despeje) {
    const int Problemas = Comprobar(Juego, Resto);
    // The status is the worse of the two, each being 0 or 1.
    return std::max(Problemas, Despejar(Opciones, Resto));
  }
  if (Orden == "build" && Resto.size() == 2) return Construir(Resto[0], Resto[1]);
  if (Orden == "sign" && !Resto.empty()) return Firmar(Resto);
  if (Orden == "check" && !Resto.empty()) return Comprobar(Juego, Resto);
  if (Orden == "preview" && Resto.size() == 2) return Previsualizar(Juego, Corrientes, Resto[0], Resto[1]);
  // Any other command, or a wrong number of folders, prints usage.
  return Uso();
}
