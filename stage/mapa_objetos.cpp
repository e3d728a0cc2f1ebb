// TMapa: the scenery read from mapa.pmg.
#include <algorithm>
#include <exception>

#include "stage/fichero_texto.h"
#include "stage/linea_mapa.h"
#include "engine/lista_graficos.h"
#include "engine/log.h"
#include "stage/mapa.h"
#include "stage/objeto_mapa_animado.h"
#include "stage/objeto_mapa_fijo.h"
#include "stage/ruta_fase.h"
#include "engine/sprite_engine.h"

namespace {

// Bounds that keep a damaged map from flooding the sprite engine.
constexpr int32_t MaxCopias = 2048;         // columns or lines of one object
constexpr int32_t MaxObjetosLinea = 4096;   // animated tiles made by one line
// Counts the solid, background and decoration sprites together.
constexpr size_t MaxObjetosMapa = 20000;    // sprites made by the whole map
// The tile limit includes the columns × lines that each fixed object repeats, not only separate
// sprites.
constexpr int64_t MaxTeselasMapa = 65536;   // tiles drawn for the whole map (a screen holds 1,200 cells)

}  // namespace

// Marks every listed and decorative object dead, then calls the engine's Dead. FTeselas goes back
// to zero so that the next read starts with a full tile budget.
void TMapa::QuitarObjetos() {
  ListaColision.MatarTodos();
  ListaFondo.MatarTodos();
  for (auto& R : FDecorados)
    if (TObjetoMapa* O = R.Get()) O->Dead();
  FDecorados.clear();
  FTeselas = 0;
  if (FContexto.MotorSprites) FContexto.MotorSprites->Dead();
}

bool TMapa::LeerObjetosMapa() {
  try {
    QuitarObjetos();
  } catch (const std::exception& Ex) {
    VLMLog().LogError("exception", Ex.what(), "clearing the scenery of stage " + Identificador);
    Fallo("m19", fichero_fase::Mapa, 0, "the old scenery could not be cleared");
  }
  if (!FContexto.MotorSprites || !FContexto.GraficosFase)
    return Fallo("m21", fichero_fase::Mapa, 0, "no sprite engine or stage graphics");

  std::vector<std::string> Lineas;
  TResultadoLectura R = LeerLineas(RutaFase(fichero_fase::Mapa), LimiteFicheroDatos, Lineas);
  if (R == TResultadoLectura::NoExiste) return Fallo("m21", fichero_fase::Mapa, 0, "the file is missing");
  if (R != TResultadoLectura::Correcto)
    return Fallo("m21", fichero_fase::Mapa, 0,
                 R == TResultadoLectura::Enorme ? "the file is too big" : "the file cannot be read");
  double VersionMapa = 0;
  if (Lineas.empty() || !LeerVersionMapa(Lineas[0], VersionMapa))
    return Fallo("m21", fichero_fase::Mapa, 1, "line 1 is not a version number");
  if (VersionMapa > Version_Editor)
    return Fallo("m13", fichero_fase::Mapa, 1, "map version " + Recortar(Lineas[0]) + " is newer than the editor");

  bool Correcto = true;
  try {
    // Starting at index 2 means the file's second line is never read; NumLinea gives the 1-based
    // line of the file.
    for (size_t i = 2; i < Lineas.size() && Correcto; ++i) {
      TLineaMapa L;
      std::string Motivo;
      const int NumLinea = static_cast<int>(i + 1);
      if (!LeerLineaMapa(Lineas[i], L, Motivo)) {
        Correcto = Fallo("m22", fichero_fase::Mapa, NumLinea, Motivo);
      } else if (!FContexto.GraficosFase->Get(L.Grafico)) {
        Correcto = Fallo("m22", fichero_fase::Mapa, NumLinea, "unknown graphic \"" + L.Grafico + "\"");
      } else if (FContexto.GraficosFase->Get(L.Grafico)->PatternWidth() > uint32_t{LimiteCoordenada} ||
                 FContexto.GraficosFase->Get(L.Grafico)->PatternHeight() > uint32_t{LimiteCoordenada}) {
        Correcto = Fallo("m22", fichero_fase::Mapa, NumLinea, "graphic \"" + L.Grafico + "\" is far larger than the playfield");
      } else if (L.Columnas > MaxCopias || L.Lineas > MaxCopias) {
        Correcto = Fallo("m22", fichero_fase::Mapa, NumLinea, "too many columns or lines");
      } else if (!CrearObjetos(L)) {
        Correcto = Fallo("m22", fichero_fase::Mapa, NumLinea, "the map makes too many objects or tiles (at most " + std::to_string(MaxTeselasMapa) + " tiles)");
      }
    }
  } catch (const std::exception& Ex) {
    VLMLog().LogError("exception", Ex.what(), "reading the scenery of stage " + Identificador);
    Correcto = Fallo("m22", fichero_fase::Mapa, 0, "error building the scenery");
  }
  if (Correcto) {
    try {
      // The solid list is sorted once, after all solids are added; objects later mark it out of
      // order when their X changes.
      ListaColision.Ordenar();
    } catch (const std::exception& Ex) {
      VLMLog().LogError("exception", Ex.what(), "sorting the scenery of stage " + Identificador);
      Correcto = Fallo("m23", fichero_fase::Mapa, 0, "the solid objects could not be sorted");
    }
  }
  // A map read only in part would leave a stage nobody can finish: nothing of it stays.
  if (!Correcto) QuitarObjetos();
  return Correcto;
}

// The tile budget is charged before any sprite is made, and negative counts are treated as 0; for
// example, 10 columns by 3 lines costs 30 tiles. A single-frame solid or background line becomes
// one fixed sprite repeated over its grid. Animated lines and decorations get one sprite per cell
// instead.
bool TMapa::CrearObjetos(const TLineaMapa& L) {
  TVLMSpriteEngine* Motor = FContexto.MotorSprites;
  TVLMGrafico* G = FContexto.GraficosFase->Get(L.Grafico);
  auto Registrar = [&](TObjetoMapa* O) {
    if (L.Tipo == 0) ListaColision.Anyadir(O);
    else if (L.Tipo == 1) ListaFondo.Anyadir(O);
    else FDecorados.emplace_back(O);
  };
  auto Hechos = [&] { return ListaColision.Count() + ListaFondo.Count() + FDecorados.size(); };
  // Every tile costs a draw on every frame: a map of huge tiled objects is refused.
  const int64_t Teselas = std::max<int64_t>(L.Columnas, 0) * std::max<int64_t>(L.Lineas, 0);
  if (FTeselas + Teselas > MaxTeselasMapa) return false;
  FTeselas += Teselas;
  if (G->PatternCount() <= 1 && L.Tipo <= 1) {
    if (Hechos() >= MaxObjetosMapa) return false;
    Registrar(Motor->Crear<TObjetoMapaFijo>(G, L.Grafico, L.X, L.Y, L.Z, L.Tipo, L.Plano, L.Columnas, L.Lineas));
    return true;
  }
  // With zero or negative counts, a per-cell line makes nothing but still succeeds.
  if (L.Columnas < 1 || L.Lineas < 1) return true;
  // A single line may make up to 4096 cells: 64 × 64 passes, while 65 × 64 is refused.
  if (static_cast<int64_t>(L.Columnas) * L.Lineas > MaxObjetosLinea ||
      Hechos() + static_cast<size_t>(L.Columnas) * static_cast<size_t>(L.Lineas) > MaxObjetosMapa)
    return false;
  for (int32_t c = 0; c < L.Columnas; ++c) {
    for (int32_t r = 0; r < L.Lineas; ++r) {
      // Cells step by the pattern size. With 32×16 patterns at (100, 50), cell c = 2, r = 1 lands
      // at (164, 66).
      double X = L.X + static_cast<double>(c) * G->PatternWidth();
      double Y = L.Y + static_cast<double>(r) * G->PatternHeight();
      Registrar(Motor->Crear<TObjetoMapaAnimado>(G, L.Grafico, X, Y, L.Z, L.Tipo, L.Plano, L.AnimSpeed));
    }
  }
  return true;
}
