#include "tools/stage/comprobador_fase.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <stdlib.h>

#include "tools/stage/entorno_fase.h"
#include "tools/stage/escritura.h"
#include "engine/fichero_seguro.h"
#include "engine/texto_utf8.h"
#include "stage/ruta_fase.h"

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

// Runs of cell columns with no solid cell from the floor to the top: whatever falls down
// them wraps from the bottom to the top without landing (the game sets it down after a few
// wraps, but the author most likely meant something else).
void PozosAbiertos(const TMapa& M, const std::string& Nombre, std::vector<std::string>& Avisos) {
  auto Abierta = [&](int c) {
    for (int r = 0; r < 30; ++r)
      if (M.Solido(c * 16 + 8, r * 16 + 8)) return false;
    return true;
  };
  // The columns a player's or an enemy's centre can reach.
  for (int c = 4; c <= 35; ++c) {
    if (!Abierta(c)) continue;
    int Fin = c;
    while (Fin < 35 && Abierta(Fin + 1)) ++Fin;
    Avisos.push_back(Donde(Nombre, fichero_fase::Mapa, 0) + "warning: cells " + std::to_string(c) + ".." +
                     std::to_string(Fin) + " of rows 0..29 are open from the floor gap to the top: what falls "
                     "there wraps without landing until the game sets it down beside the gap");
    c = Fin;
  }
}

// Stage folders hold folders and regular files only; anything else is reported, never followed.
constexpr int ProfundidadMaxima = 4;
constexpr size_t BytesMaximosCopia = 256u << 20;

void ListarEspeciales(const std::filesystem::path& Carpeta, int Nivel, std::vector<std::string>& P) {
  namespace fs = std::filesystem;
  std::error_code Error;
  for (fs::directory_iterator It(Carpeta, Error), Fin; !Error && It != Fin; It.increment(Error)) {
    const fs::file_status St = It->symlink_status(Error);
    if (Error) continue;
    if (fs::is_symlink(St))
      P.push_back(Donde(Carpeta.string(), It->path().filename().string(), 0) +
                  "is a symbolic link: stage folders hold plain files, the link is not followed");
    else if (fs::is_directory(St) && Nivel < ProfundidadMaxima)
      ListarEspeciales(It->path(), Nivel + 1, P);
    else if (!fs::is_regular_file(St) && !fs::is_directory(St))
      P.push_back(Donde(Carpeta.string(), It->path().filename().string(), 0) + "is not a regular file");
  }
}

// Copies folders and regular files only, within a depth and a size budget.
bool CopiarRegulares(const std::filesystem::path& De, const std::filesystem::path& A, int Nivel, size_t& Bytes) {
  namespace fs = std::filesystem;
  std::error_code Error;
  if (!fs::create_directory(A, Error) && Error) return false;
  for (fs::directory_iterator It(De, Error), Fin; !Error && It != Fin; It.increment(Error)) {
    const fs::file_status St = It->symlink_status(Error);
    if (Error) return false;
    const fs::path Destino = A / It->path().filename();
    if (fs::is_directory(St)) {
      if (Nivel < ProfundidadMaxima && !CopiarRegulares(It->path(), Destino, Nivel + 1, Bytes)) return false;
    } else if (fs::is_regular_file(St)) {
      std::string Datos;
      if (LeerFicheroRegular(It->path().string(), BytesMaximosCopia - Bytes, Datos) != TResultadoFichero::Correcto ||
          !EscribirFicheroAtomico(Destino.string(), Datos))
        return false;
      Bytes += Datos.size();
    }
  }
  return !Error;
}

}  // namespace

std::vector<std::string> TComprobadorFase::Comprobar(const std::string& Carpeta, std::vector<std::string>* Avisos) {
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

  ListarEspeciales(Carpeta, 0, P);
  bool Firma = false;
  Cargar(Carpeta, Carpeta, P, Firma, Avisos);
  if (Firma) {
    // The digest hides everything else: look at a signed copy to report the rest too. The
    // copy goes to a private folder of its own and holds only folders and regular files.
    std::string Plantilla = (fs::temp_directory_path(Error) / "tarvella-check-XXXXXX").string();
    if (!Error && ::mkdtemp(Plantilla.data())) {
      const fs::path Copia = Plantilla;
      fs::path Destino = Copia / fs::path(Carpeta).lexically_normal().filename();
      if (Destino == Copia) Destino = Copia / "fase";
      size_t Bytes = 0;
      std::string Motivo;
      if (CopiarRegulares(Carpeta, Destino, 0, Bytes) && FirmarFase(Destino.string(), Motivo)) {
        std::vector<std::string> Resto;
        bool Otra = false;
        Cargar(Destino.string(), Carpeta, Resto, Otra, Avisos);
        for (const std::string& R : Resto)
          if (std::find(P.begin(), P.end(), R) == P.end()) P.push_back(R);
      }
      fs::remove_all(Copia, Error);
    }
  }
  return P;
}

void TComprobadorFase::Cargar(const std::string& Carpeta, const std::string& Nombre, std::vector<std::string>& P,
                              bool& Firma, std::vector<std::string>* Avisos) {
  std::unique_ptr<TMapa> M = FEntorno.Cargar(Carpeta);
  for (const TAvisoFase& A : M->Avisos()) {
    if (A.Texto.find("[m15]") != std::string::npos) Firma = true;
    P.push_back(Donde(Nombre, A.Fichero, A.Linea) + A.Texto);
  }
  if (!M->MapaCorrecto) return;
  if (Avisos && Avisos->empty()) PozosAbiertos(*M, Nombre, *Avisos);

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
