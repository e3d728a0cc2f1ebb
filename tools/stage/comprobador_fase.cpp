#include "comprobador_fase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "entorno_fase.h"
#include "escritura.h"
#include "global.h"
#include "ruta_fase.h"

namespace {

std::string Donde(const std::string& Carpeta, const std::string& Fichero, int Linea) {
  std::string R = Carpeta;
  if (!Fichero.empty()) R += "/" + Fichero;
  if (Linea > 0) R += ":" + std::to_string(Linea);
  return R + ": ";
}

// Points of an actor's body that must not lie inside the scenery when it appears.
const int PuntosCuerpo[][2] = {{8, 35}, {20, 35}, {32, 35}, {20, 11}, {8, 24}, {32, 24}};

bool CuerpoSolido(const TMapa& M, double X, double Y) {
  for (const auto& P : PuntosCuerpo)
    if (M.Solido(X + P[0], Y + P[1])) return true;
  return false;
}

}  // namespace

std::vector<std::string> TComprobadorFase::Comprobar(const std::string& Carpeta) {
  namespace fs = std::filesystem;
  std::vector<std::string> P;
  std::error_code Error;
  if (!fs::is_directory(Carpeta, Error)) {
    P.push_back(Carpeta + ": not a stage folder");
    return P;
  }
  for (const char* F : {fichero_fase::Info, fichero_fase::Mapa, fichero_fase::Eventos})
    if (!fs::is_regular_file(ResolverRuta(Carpeta, F), Error))
      P.push_back(Donde(Carpeta, F, 0) + "missing file (the catalogue skips this folder)");

  bool Firma = false;
  Cargar(Carpeta, Carpeta, P, Firma);
  if (Firma) {
    // The digest hides everything else: look at a signed copy to report the rest too.
    fs::path Copia = fs::temp_directory_path() / ("tarvella-check-" + std::to_string(::getpid()));
    fs::path Destino = Copia / fs::path(Carpeta).lexically_normal().filename();
    fs::remove_all(Copia, Error);
    fs::create_directories(Copia, Error);
    fs::copy(Carpeta, Destino, fs::copy_options::recursive, Error);
    std::string Motivo;
    if (!Error && FirmarFase(Destino.string(), Motivo)) {
      std::vector<std::string> Resto;
      bool Otra = false;
      Cargar(Destino.string(), Carpeta, Resto, Otra);
      for (const std::string& R : Resto)
        if (std::find(P.begin(), P.end(), R) == P.end()) P.push_back(R);
    }
    fs::remove_all(Copia, Error);
  }
  return P;
}

void TComprobadorFase::Cargar(const std::string& Carpeta, const std::string& Nombre, std::vector<std::string>& P,
                              bool& Firma) {
  std::unique_ptr<TMapa> M = FEntorno.Cargar(Carpeta);
  for (const TAvisoFase& A : M->Avisos()) {
    if (A.Texto.find("[m15]") != std::string::npos) Firma = true;
    P.push_back(Donde(Nombre, A.Fichero, A.Linea) + A.Texto);
  }
  if (!M->MapaCorrecto) return;

  for (double X : {70.0, 530.0}) {
    const std::string Inicio = "a player's start at (" + std::to_string(int(X)) + ", 410)";
    if (CuerpoSolido(*M, X, 407))
      P.push_back(Donde(Nombre, fichero_fase::Mapa, 0) + Inicio + " is inside a solid block");
    else if (M->Solido(X + 1, 410 + 38) || M->Solido(X + 39, 410 + 38))
      P.push_back(Donde(Nombre, fichero_fase::Mapa, 0) + Inicio +
                  " stands with its sides in the floor: the player cannot walk until it jumps (a floor "
                  "there needs its top at Y 449 to 451)");
  }
  const auto& Eventos = M->ListaEventosEnemigos;
  int Enemigos = 0;
  for (size_t i = 0; i < Eventos.size(); ++i) {
    const TEvento& E = Eventos[i];
    const int Linea = i < M->LineasEventos().size() ? M->LineasEventos()[i] : 0;
    const std::string Aqui = Donde(Nombre, fichero_fase::Eventos, Linea);
    const std::string Pos = "(" + std::to_string(E.XEnemigo) + ", " + std::to_string(E.YEnemigo) + ")";
    if (E.ClaseEnemigo[0] != 'B') ++Enemigos;
    if (E.XEnemigo < 0 || E.YEnemigo < 0 || E.XEnemigo + 40 > 640 || E.YEnemigo + 42 > 480)
      P.push_back(Aqui + "actor at " + Pos + " is off the playfield");
    else if (CuerpoSolido(*M, E.XEnemigo, E.YEnemigo))
      P.push_back(Aqui + "actor at " + Pos + " is inside a solid block");
  }
  // The stage shown after the six letters is a picture; any other stage needs enemies.
  std::filesystem::path Ruta = std::filesystem::path(Nombre).lexically_normal();
  if (Ruta.filename().empty()) Ruta = Ruta.parent_path();
  const std::string Id = Mayusculas(Ruta.filename().string());
  if (Enemigos == 0 && Id != "EXTEND")
    P.push_back(Donde(Nombre, fichero_fase::Eventos, 0) + "the stage has no enemy: it could never be cleared");
}
