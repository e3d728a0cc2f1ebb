// tarvella-stage: compiles, signs, checks and previews stages.
#include <SDL.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/carpeta_ejecutable.h"
#include "tools/stage/comprobador_fase.h"
#include "tools/stage/despeje_fase.h"
#include "tools/stage/compilador_fase.h"
#include "tools/stage/entorno_fase.h"
#include "tools/stage/escritura.h"
#include "tools/stage/fuente_fase.h"
#include "engine/log.h"
#include "tools/stage/vista_previa.h"

// Where the data folders of an installed copy are, from the executable's folder.
#ifndef TARVELLA_DATOS_INSTALADOS
#define TARVELLA_DATOS_INSTALADOS ""
#endif

namespace {

const char* const Ayuda =
    "usage: tarvella-stage <command> ...\n"
    "  build SOURCE OUT              compile a stage source into the stage folder OUT\n"
    "  sign DIR...                   store the digest of each stage folder in its Info.ini\n"
    "  check [--game DIR] [--clear] DIR...\n"
    "                                load each stage as the game does and list its problems;\n"
    "                                --clear also runs the clearability test below\n"
    "  clear [--game DIR] [--seeds K] [--bots N] [--all-seeds] [--vulnerable] DIR...\n"
    "                                play each stage headless with N bots (default 2) and seeds\n"
    "                                1..K (default 3) until one clears it; a stage no seed clears\n"
    "                                within 5 minutes of game time fails. The bots are\n"
    "                                invulnerable unless --vulnerable\n"
    "  preview [--game DIR] [--currents] DIR OUT.png\n"
    "                                draw the stage as it looks when play starts\n"
    "--game names the program folder holding Enemigos (default: the tool's own folder, or the\n"
    "installed game's data folder). clear runs the game of that folder, or the one installed\n"
    "beside the tool.\n";

int Uso() {
  std::fputs(Ayuda, stderr);
  return 2;
}

// The tool's own folder, or the installed game's data folder when the tool is installed.
std::string CarpetaDelPrograma() {
  bool Instalada = false;
  return BuscarCarpetaPrograma(TARVELLA_DATOS_INSTALADOS, "Graficos/Graficos.ini", Instalada);
}

// Starts SDL without a display for check and preview.
bool IniciarSDL() {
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
  if (F.Leer(Fuente, Errores)) TCompiladorFase().Compilar(F, Salida, Errores);
  for (const std::string& E : Errores) std::fprintf(stderr, "%s\n", E.c_str());
  return Errores.empty() ? 0 : 1;
}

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
    TEntornoFase Entorno(Juego);
    TComprobadorFase Comprobador(Entorno);
    for (const std::string& C : Carpetas) {
      std::vector<std::string> P = Comprobador.Comprobar(C);
      for (const std::string& L : P) std::printf("%s\n", L.c_str());
      if (P.empty()) std::printf("%s: ok\n", C.c_str());
      Problemas += static_cast<int>(P.size());
    }
  }
  SDL_Quit();
  return Problemas ? 1 : 0;
}

int Despejar(const TDespejeFase::TOpciones& Opciones, const std::vector<std::string>& Carpetas) {
  const TDespejeFase D(Opciones);
  std::printf("%s\n", D.Cabecera().c_str());
  std::fflush(stdout);
  int Fallos = 0;
  for (const std::string& C : Carpetas) {
    const TDespejeFase::TResultado R = D.Probar(C);
    std::printf("%s\n", TDespejeFase::Linea(R).c_str());
    std::fflush(stdout);
    Fallos += !R.Omitida && !R.Despejada();
  }
  return Fallos ? 1 : 0;
}

int Previsualizar(const std::string& Juego, bool Corrientes, const std::string& Carpeta, const std::string& Png) {
  if (!IniciarSDL()) return 1;
  int Resultado = 0;
  {
    TEntornoFase Entorno(Juego);
    std::unique_ptr<TMapa> M = Entorno.Cargar(Carpeta);
    std::string Error;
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
  std::vector<std::string> A(argv + 1, argv + argc);
  if (A.empty()) return Uso();
  const std::string Orden = A[0];
  A.erase(A.begin());
  std::string Juego;
  bool Corrientes = false, Despeje = false;
  TDespejeFase::TOpciones Opciones;
  std::vector<std::string> Resto;
  auto Numero = [&](size_t& i, int Minimo, int Maximo, int& Valor) {
    if (i + 1 >= A.size()) return false;
    char* Fin = nullptr;
    const long V = std::strtol(A[i + 1].c_str(), &Fin, 10);
    if (A[i + 1].empty() || *Fin || V < Minimo || V > Maximo) return false;
    Valor = static_cast<int>(V);
    ++i;
    return true;
  };
  for (size_t i = 0; i < A.size(); ++i) {
    if (A[i] == "--game" && i + 1 < A.size()) Juego = A[++i];
    else if (A[i] == "--currents") Corrientes = true;
    else if (A[i] == "--clear") Despeje = true;
    else if (A[i] == "--all-seeds") Opciones.TodasLasSemillas = true;
    else if (A[i] == "--vulnerable") Opciones.Invulnerables = false;
    else if (A[i] == "--seeds") {
      if (!Numero(i, 1, 1000, Opciones.Semillas)) return Uso();
    } else if (A[i] == "--bots") {
      if (!Numero(i, 1, 8, Opciones.Bots)) return Uso();
    } else {
      Resto.push_back(A[i]);
    }
  }
  if (Juego.empty()) Juego = CarpetaDelPrograma();
  Opciones.Juego = Juego;
  Opciones.Ejecutable = CarpetaEjecutable() + "tarvella";
  if (Orden == "clear" && !Resto.empty()) return Despejar(Opciones, Resto);
  if (Orden == "check" && !Resto.empty() && Despeje) {
    const int Problemas = Comprobar(Juego, Resto);
    return std::max(Problemas, Despejar(Opciones, Resto));
  }
  if (Orden == "build" && Resto.size() == 2) return Construir(Resto[0], Resto[1]);
  if (Orden == "sign" && !Resto.empty()) return Firmar(Resto);
  if (Orden == "check" && !Resto.empty()) return Comprobar(Juego, Resto);
  if (Orden == "preview" && Resto.size() == 2) return Previsualizar(Juego, Corrientes, Resto[0], Resto[1]);
  return Uso();
}
