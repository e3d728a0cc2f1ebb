// TMapa: enemy appearance, enemy graphics and the stage's events.
#include <algorithm>
#include <cstdio>
#include <exception>

#include "stage/fichero_texto.h"
#include "engine/imagen_segura.h"
#include "stage/lector_ini.h"
#include "engine/lista_graficos.h"
#include "engine/log.h"
#include "stage/mapa.h"
#include "stage/ruta_fase.h"

namespace {

// Builds the section and graphic names shared by the ini files and the graphics list: the prefix,
// the type as two digits, then the subtype letter if one is given. For example, Seccion("Enemy",
// 3, 'B') gives "Enemy03B", and Seccion("Enemy", 3) gives "Enemy03". Text longer than 31
// characters is cut off by snprintf.
std::string Seccion(const char* Prefijo, int Tipo, char SubTipo = 0) {
  char Buf[32];
  if (SubTipo) std::snprintf(Buf, sizeof Buf, "%s%02d%c", Prefijo, Tipo, SubTipo);
  else std::snprintf(Buf, sizeof Buf, "%s%02d", Prefijo, Tipo);
  return Buf;
}

// A file named by a stage must stay inside the stage's folder.
bool EsNombreDeFichero(const std::string& Nombre) { return EsNombreDeFaseValido(Nombre); }

}  // namespace

// Both context tables must exist. It first reloads the program's enemy graphics, then rewrites the
// appearance of every enemy kind from the program's defaults and the stage's own file, and then
// resets the bosses. A missing ini file is accepted and leaves the defaults in place; only a file
// that exists but cannot be read stops the load.
bool TMapa::CargarEnemigos() {
  if (!FContexto.GraficosEnemigos || !FContexto.InfoEnemigos)
    return Fallo("m17", "", 0, "no enemy graphics list or appearance table");
  std::string CarpetaEnemigos = ResolverRuta(FContexto.CarpetaPrograma, fichero_fase::CarpetaEnemigos);
  std::string ListaIni = ResolverRuta(CarpetaEnemigos, "Graficos.ini");
  // If some graphics fail to load, this is only logged: those kinds fall back on PrepararGrafico's
  // search later.
  if (!FContexto.GraficosEnemigos->CargarGraficosFicheroIni(ListaIni, CarpetaEnemigos + "/"))
    LogLine("Stage " + Identificador + ": some enemy graphics of " + ListaIni + " could not be loaded");

  TLectorIni General, Fase;
  TResultadoLectura R = General.Cargar(ResolverRuta(CarpetaEnemigos, "Enemigos.ini"));
  if (R != TResultadoLectura::Correcto && R != TResultadoLectura::NoExiste)
    return Fallo("m17", "Enemigos/Enemigos.ini", 0, "the program's enemy appearance file cannot be read");
  R = Fase.Cargar(RutaFase(fichero_fase::Enemigos));
  if (R != TResultadoLectura::Correcto && R != TResultadoLectura::NoExiste)
    return Fallo("m17", fichero_fase::Enemigos, 0, "the file cannot be read or is not text");
  // Every type and subtype cell is rewritten, so no appearance set by an earlier stage survives
  // into this one.
  for (int T = 1; T <= TTablaInfoEnemigos::Tipos; ++T)
    for (char S = 'A'; S < 'A' + TTablaInfoEnemigos::SubTipos; ++S) LeerInfoEnemigo(General, Fase, T, S);
  // The reload above dropped the boss graphics an earlier stage prepared (the copies
  // for subtypes B to D): this stage prepares its own again.
  if (FContexto.InfoBosses) {
    TLectorIni Bosses;
    R = Bosses.Cargar(ResolverRuta(CarpetaEnemigos, "Bosses.ini"));
    // Unlike the enemy files, an unreadable boss file only warns, and loading goes on.
    if (R != TResultadoLectura::Correcto && R != TResultadoLectura::NoExiste)
      Aviso("Enemigos/Bosses.ini", 0, "the program's boss file cannot be read: bosses keep no settings");
    std::vector<std::string> Avisos;
    for (int T = 1; T <= TTablaInfoBosses::Tipos; ++T)
      for (char S = 'A'; S < 'A' + TTablaInfoBosses::SubTipos; ++S) {
        TInfoBoss& B = *FContexto.InfoBosses->Get(T, S);
        // Clearing Usado makes ComprobarYCrearGraficos prepare this boss's graphics again for the
        // new stage.
        B.Usado = false;
        LeerInfoBoss(Bosses, Fase, Seccion("Boss_", T, S), B, Avisos);
      }
    // Warnings that LeerInfoBoss gathered become stage warnings with no file or line attached.
    for (const std::string& A : Avisos) Aviso("", 0, A);
  }
  return true;
}

// Each value comes from the stage's section for the exact subtype (e.g. Enemy03B). If that is
// missing, it comes from the program's section for the type (Enemy03), and then from the literal
// default. Grafico has no program-level default: empty means that PrepararGrafico keeps the
// program's own graphic.
void TMapa::LeerInfoEnemigo(const TLectorIni& General, const TLectorIni& Fase, int Tipo, char SubTipo) {
  TInfoEnemy& E = *FContexto.InfoEnemigos->Get(Tipo, SubTipo);
  const std::string Def = Seccion("Enemy", Tipo), Sec = Seccion("Enemy", Tipo, SubTipo);
  E.Grafico = Fase.LeerTexto(Sec, "Grafico", "");
  E.FramesH = Fase.LeerEntero(Sec, "FramesH", General.LeerEntero(Def, "FramesH", 1));
  E.FramesV = Fase.LeerEntero(Sec, "FramesV", General.LeerEntero(Def, "FramesV", 1));
  // The ini value is in ten-thousandths, so 50 is stored as 0.005.
  E.AnimSpeed = static_cast<float>(Fase.LeerReal(Sec, "AnimSpeed", General.LeerReal(Def, "AnimSpeed", 1)) / 10000);
  E.Animado = Fase.LeerBool(Sec, "Animado", General.LeerBool(Def, "Animado", true));
  E.NHits = Fase.LeerEntero(Sec, "NHits", General.LeerEntero(Def, "NHits", 1));
  E.Usado = false;
}

// Puts a graphic under Id in the enemy list. It tries, in order: the stage's own file, any graphic
// already stored under Id, and then a copy of IdRespaldo. It returns false only when none of these
// gives a surface. For example, a 256-pixel-wide sheet with FramesH 4 gets 64-pixel patterns, and
// FramesH 0 is treated as 1.
bool TMapa::PrepararGrafico(const std::string& Id, const std::string& IdRespaldo, const std::string& Fichero,
                            int32_t FramesH, int32_t FramesV) {
  TVLMListaGraficos* Lista = FContexto.GraficosEnemigos;
  if (!Fichero.empty()) {
    std::string Ruta = ResolverRuta(RutaFase(fichero_fase::CarpetaEnemigos), Fichero);
    // Names with path parts are rejected before the disk is touched.
    if (!EsNombreDeFichero(Fichero)) {
      Aviso(fichero_fase::Enemigos, 0, "graphic \"" + Fichero + "\" is not a plain file name");
    } else if (EsEnlace(Ruta)) {
      Aviso(std::string(fichero_fase::CarpetaEnemigos) + "/" + Fichero, 0, "is a symbolic link: not followed");
    } else if (ExisteFichero(Ruta)) {
      // Loaded aside first: a file that is no image must not take the program's own
      // graphic of the same name (subtype A, the fallback of the others) with it.
      TVLMGrafico Nuevo(Lista->SDLPantalla());
      // The graphic is inserted only after it has loaded as an image.
      if (Nuevo.CargarSurface(Ruta, true) && Nuevo.Surface() && Lista->InsertarGrafico(Id, &Nuevo)) {
        if (TVLMGrafico* G = Lista->Get(Id); G && G->Surface()) {
          G->SetPatternWidth(std::max(1, G->Surface()->w / std::max(1, FramesH)));
          G->SetPatternHeight(std::max(1, G->Surface()->h / std::max(1, FramesV)));
          return true;
        }
      }
      const std::string Motivo = MotivoRechazoImagen(Ruta);
      Aviso(std::string(fichero_fase::CarpetaEnemigos) + "/" + Fichero, 0,
            "the graphic cannot be loaded" + (Motivo.empty() ? "" : ": it " + Motivo));
    }
  }
  // This point is reached when there is no stage file or it was rejected: an existing graphic
  // under Id is kept.
  TVLMGrafico* Propio = Lista->Get(Id);
  if (Propio && Propio->Surface()) return true;
  TVLMGrafico* Respaldo = Lista->Get(IdRespaldo);
  // For subtype A, Id equals IdRespaldo, so a missing A graphic falls through to the warning.
  if (Respaldo && Respaldo->Surface() && Lista->InsertarGrafico(Id, Respaldo)) return true;
  Aviso("", 0, "no graphic for " + Id);
  return false;
}

void TMapa::ComprobarYCrearGraficos(char16_t ClaseEnemigo, int16_t TipoEnemigo, char16_t SubTipoEnemigo) {
  // The tables are indexed by a char, so subtypes outside ASCII are ignored, and so is any class
  // other than 'N' or 'M'.
  if (!FContexto.GraficosEnemigos || SubTipoEnemigo > 0x7F) return;
  const char S = static_cast<char>(SubTipoEnemigo);
  if (ClaseEnemigo == u'N' && FContexto.InfoEnemigos) {
    TInfoEnemy* E = FContexto.InfoEnemigos->Get(TipoEnemigo, S);
    // Usado makes each kind be prepared only once per stage, however many events use it.
    if (!E || E->Usado) return;
    PrepararGrafico(Seccion("Enemy", TipoEnemigo, S), Seccion("Enemy", TipoEnemigo, 'A'), E->Grafico, E->FramesH,
                    E->FramesV);
    E->Usado = true;
  } else if (ClaseEnemigo == u'M' && FContexto.InfoBosses) {
    TInfoBoss* B = FContexto.InfoBosses->Get(TipoEnemigo, S);
    if (!B || B->Usado) return;
    PrepararGrafico(Seccion("Boss_", TipoEnemigo, S), Seccion("Boss_", TipoEnemigo, 'A'), B->Grafico, B->FramesH,
                    B->FramesV);
    // Values 2 to 6 of i map to GfxAux[0..4] and to the prefixes Bos2_..Bos6_. For example, i = 3
    // for type 1, subtype B uses GfxAux[1] and the Id "Bos3_01B".
    for (int i = 2; i <= 6; ++i) {
      const TInfoGfxAux& A = B->GfxAux[static_cast<size_t>(i - 2)];
      if (!A.Enabled) continue;
      std::string Prefijo = "Bos" + std::to_string(i) + "_";
      PrepararGrafico(Seccion(Prefijo.c_str(), TipoEnemigo, S), Seccion(Prefijo.c_str(), TipoEnemigo, 'A'),
                      A.Grafico, A.FramesH, A.FramesV);
    }
    // This is set even when preparing failed, so a missing graphic is reported only once.
    B->Usado = true;
  }
}

// Old events go first; a read failure of eventos.pme leaves the stage with no events. A bad line
// only warns and is skipped. Each kept event has its 1-based file line stored at the same index,
// and its graphics are prepared as soon as it is accepted.
void TMapa::LeerEnemigos() {
  try {
    ListaEventosEnemigos.clear();
    FLineasEventos.clear();
  } catch (const std::exception& Ex) {
    VLMLog().LogError("exception", Ex.what(), "freeing the events of stage " + Identificador);
    Fallo("m8", fichero_fase::Eventos, 0, "the old events could not be freed");
  }
  std::vector<std::string> Lineas;
  TResultadoLectura R = LeerLineas(RutaFase(fichero_fase::Eventos), LimiteFicheroDatos, Lineas);
  if (R != TResultadoLectura::Correcto) {
    Fallo("m10", fichero_fase::Eventos, 0,
          R == TResultadoLectura::NoExiste ? "the file is missing"
          : R == TResultadoLectura::Enorme ? "the file is too big"
                                           : "the file cannot be read");
    return;
  }
  try {
    for (size_t i = 0; i < Lineas.size(); ++i) {
      // Blank lines are skipped without a warning but still count toward the line numbers.
      if (Recortar(Lineas[i]).empty()) continue;
      const int NumLinea = static_cast<int>(i + 1);
      TEvento E;
      std::string Motivo;
      if (!LeerLineaEvento(Lineas[i], E, Motivo)) {
        Aviso(fichero_fase::Eventos, NumLinea, "line dropped: " + Motivo);
        continue;
      }
      // Events of any other type are dropped without a warning.
      if (E.TipoEvento != 0) continue;
      if (!EventoSoportado(E, Motivo)) {
        Aviso(fichero_fase::Eventos, NumLinea, "event rejected: " + Motivo);
        continue;
      }
      // Both pushes happen together so that LineasEventos stays index-for-index with
      // ListaEventosEnemigos. If an exception stops the loop, the events read so far are kept.
      ListaEventosEnemigos.push_back(E);
      FLineasEventos.push_back(NumLinea);
      ComprobarYCrearGraficos(static_cast<char16_t>(E.ClaseEnemigo[0]), E.TipoEnemigo,
                              static_cast<char16_t>(E.SubTipoEnemigo[0]));
    }
  } catch (const std::exception& Ex) {
    VLMLog().LogError("exception", Ex.what(), "reading the events of stage " + Identificador);
    Fallo("m10", fichero_fase::Eventos, 0, "error reading the events");
  }
}
