/*
 * Compiles a stage source into a stage folder. Compilar calls Graficos first, which paints each
 * graphic, writes it as a PNG and records its tile size in FTiles. Mapa reads FTiles to decide
 * which legend symbols may merge neighbouring cells, so Graficos must run before it. Eventos turns
 * actor symbols on the map into event lines with slot ids. Each file is rewritten only when its
 * text changes, files the source no longer describes are removed, and Info.ini is written last so
 * it can carry the CRC of the folder as it now stands.
 */
#include "tools/stage/compilador_fase.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "stage/crc_fase.h"
#include "tools/stage/escritura.h"
#include "stage/evento.h"
#include "tools/stage/generador_graficos.h"
#include "stage/linea_mapa.h"

namespace {

// One INI "Key=Value" line, newline included.
std::string Linea(const std::string& Clave, const std::string& Valor) { return Clave + "=" + Valor + "\n"; }

}  // namespace

bool TCompiladorFase::Compilar(const TFuenteFase& F, const std::string& Salida, std::vector<std::string>& E) {
  namespace fs = std::filesystem;
  // Errors are appended to E and never cleared, so success means E did not grow past Antes; errors
  // the caller already held do not fail this compile.
  const size_t Antes = E.size();
  // Cleared so tile sizes from an earlier compile on this object cannot reach Mapa.
  FTiles.clear();
  std::string GraficosIni = Graficos(F, Salida, E);
  std::string Eventos = this->Eventos(F, E);
  // When graphics or events failed, no text file is written, though any PNGs already painted stay
  // in Graficos.
  if (E.size() != Antes) return false;

  // A failed write becomes an error without stopping, so the remaining files are still attempted.
  auto Escribir = [&](const std::string& Nombre, const std::string& Datos) {
    if (!EscribirSiCambia(Salida + "/" + Nombre, Datos)) E.push_back(Salida + "/" + Nombre + ": cannot write");
  };
  Escribir("Graficos.ini", GraficosIni);
  Escribir("mapa.pmg", Mapa(F));
  Escribir("eventos.pme", Eventos);
  Escribir("Config.ini", Config(F));
  std::error_code Error;
  if (F.Corrientes.empty()) {
    // Without currents the old file is removed so it cannot survive. A failure to remove it is
    // ignored.
    fs::remove(Salida + "/corrientes.cbo", Error);
  } else {
    std::string Texto;
    for (const std::string& L : F.Corrientes) Texto += L + "\n";
    Escribir("corrientes.cbo", Texto);
  }
  // The folder holds exactly what the source describes: stale files would change
  // the stage (an old Enemigos.ini, a graphic no longer listed).
  fs::remove(Salida + "/Enemigos.ini", Error);
  std::set<std::string> Propios;
  for (const auto& G : F.Graficos) Propios.insert(G.Fichero);
  // Any filesystem error, whether from listing or from removing, ends the sweep without adding to
  // E.
  for (fs::directory_iterator It(Salida + "/Graficos", Error), Fin; !Error && It != Fin; It.increment(Error))
    if (!Propios.count(It->path().filename().string())) fs::remove(It->path(), Error);
  if (E.size() != Antes) return false;

  std::string CRC, Motivo;
  // The CRC is taken over the folder as just written, and Info.ini is written only afterwards to
  // hold it.
  if (!CalcularCRCFase(Salida, CRC, Motivo)) {
    E.push_back(Salida + ": " + Motivo);
    return false;
  }
  Escribir("Info.ini", Info(F, CRC));
  return E.size() == Antes;
}

std::string TCompiladorFase::Graficos(const TFuenteFase& F, const std::string& Salida, std::vector<std::string>& E) {
  TGeneradorGraficos Generador;
  std::string Ini;
  // A bare file name has an empty parent path, so the generator is given "." in that case.
  const std::string CarpetaFuente = std::filesystem::path(F.Ruta).parent_path().string();
  for (const auto& G : F.Graficos) {
    TGeneradorGraficos::TResultado R;
    std::string Error;
    std::vector<uint8_t> Png;
    // A graphic that fails to generate is reported with its source line, and the loop moves on so
    // every bad graphic is listed in one pass.
    if (!Generador.Generar(G.Generador, G.Opciones, CarpetaFuente.empty() ? "." : CarpetaFuente, R, Error)) {
      E.push_back(F.Ruta + ":" + std::to_string(G.Linea) + ": " + Error);
      continue;
    }
    if (!R.Imagen.CodificarPNG(Png) || !EscribirSiCambia(Salida + "/Graficos/" + G.Fichero, Png)) {
      E.push_back(Salida + "/Graficos/" + G.Fichero + ": cannot write");
      continue;
    }
    // Only graphics that were written get a tile entry. Mapa treats a missing entry as a zero-size
    // tile.
    FTiles.push_back({G.Fichero, {R.AnchoTile, R.AltoTile, R.FramesH}});
    Ini += "[" + G.Fichero + "]\n" + Linea("Transparent", R.Transparente ? "1" : "0") +
           Linea("FramesH", std::to_string(R.FramesH)) + Linea("FramesV", "1") + "\n";
  }
  return Ini;
}

std::string TCompiladorFase::Mapa(const TFuenteFase& F) const {
  constexpr int C = TFuenteFase::Celda;
  // The map text opens with "1" and the stage name, each on its own line.
  std::string Texto = "1\n" + F.Ajuste("Nombre") + "\n";
  auto Tile = [&](const std::string& Fichero) {
    for (const auto& [Nombre, T] : FTiles)
      if (Nombre == Fichero) return T;
    // An unknown graphic yields Ancho and Alto 0, which turns merging off for its symbol.
    return TTile{};
  };
  if (std::string Fondo = F.Ajuste("Fondo"); !Fondo.empty()) {
    TLineaMapa L;
    L.Grafico = Fondo;
    L.Tipo = 1;
    L.Z = 0;
    Texto += EscribirLineaMapa(L) + "\n";
  }
  const int Filas = static_cast<int>(F.Mapa.size());
  for (const auto& S : F.Leyenda) {
    const TTile T = Tile(S.Grafico);
    // Merging only happens for symbols not marked Unico whose graphic is exactly one cell; any
    // other symbol gets one object per cell.
    const bool Unir = !S.Unico && T.Ancho == C && T.Alto == C;
    // Libre is rebuilt for each symbol and holds true where the map shows that symbol. Rows may
    // differ in length, and Celda treats any position past a row's end as not free.
    std::vector<std::vector<bool>> Libre(static_cast<size_t>(Filas));
    for (int r = 0; r < Filas; ++r)
      for (char Ch : F.Mapa[static_cast<size_t>(r)]) Libre[static_cast<size_t>(r)].push_back(Ch == S.Simbolo);
    auto Celda = [&](int r, int c) {
      return r < Filas && c < static_cast<int>(Libre[static_cast<size_t>(r)].size()) &&
             Libre[static_cast<size_t>(r)][static_cast<size_t>(c)];
    };
    for (int r = 0; r < Filas; ++r)
      for (int c = 0; c < static_cast<int>(Libre[static_cast<size_t>(r)].size()); ++c) {
        if (!Celda(r, c)) continue;
        // The widest run from here, then as many rows below as repeat it exactly.
        int Ancho = 1, Alto = 1;
        // Example: rows "##.", "##" and "#.." give Ancho 2 at (0,0). Row 1 repeats both cells, so
        // Alto becomes 2, and row 2 lacks column 1, so the result is one 2 x 2 object.
        if (Unir) {
          while (Celda(r, c + Ancho)) ++Ancho;
          for (bool Sigue = true; Sigue; ) {
            for (int k = 0; k < Ancho && Sigue; ++k) Sigue = Celda(r + Alto, c + k);
            if (Sigue) ++Alto;
          }
        }
        // Covered cells are cleared so each cell belongs to exactly one object and the scan skips
        // them later.
        for (int j = 0; j < Alto; ++j)
          for (int k = 0; k < Ancho; ++k) Libre[static_cast<size_t>(r + j)][static_cast<size_t>(c + k)] = false;
        TLineaMapa L;
        L.X = c * C;
        // Pixels come from cells scaled by Celda, with the rows shifted down by Arriba.
        L.Y = r * C + TFuenteFase::Arriba;
        L.Columnas = Ancho;
        L.Lineas = Alto;
        L.Z = S.Z;
        L.Grafico = S.Grafico;
        L.Tipo = static_cast<int16_t>(S.Tipo);
        L.AnimSpeed = S.Velocidad;
        L.Plano = static_cast<int16_t>(S.Plano);
        Texto += EscribirLineaMapa(L) + "\n";
      }
  }
  return Texto;
}

// Explicit ids of non-'B' actors are reserved first. Then each map cell holding an actor, scanned
// row by row, gets an event, and id 0 takes the lowest free slot. Example: reserved {2} and two
// id-0 cells give 1, then 3.
std::string TCompiladorFase::Eventos(const TFuenteFase& F, std::vector<std::string>& E) const {
  std::string Texto;
  std::set<int> Usados;
  for (const auto& A : F.Actores)
    if (A.Id > 0 && A.Clase != 'B') Usados.insert(A.Id);
  int Siguiente = 1;
  for (size_t r = 0; r < F.Mapa.size(); ++r)
    for (size_t c = 0; c < F.Mapa[r].size(); ++c) {
      const TFuenteFase::TActor* A = F.BuscarActor(F.Mapa[r][c]);
      if (!A) continue;
      TEvento Ev;
      // XActor and YActor place the actor standing on the bottom of its cell.
      Ev.XEnemigo = XActor(static_cast<int>(c));
      Ev.YEnemigo = YActor(static_cast<int>(r));
      Ev.TipoEnemigo = static_cast<int16_t>(A->Tipo);
      Ev.SubTipoEnemigo = std::string(1, A->SubTipo);
      Ev.ClaseEnemigo = std::string(1, A->Clase);
      Ev.VelocidadEnemigo = static_cast<int16_t>(A->Velocidad);
      Ev.ProbabilidadDisparo = static_cast<int16_t>(A->Disparo);
      Ev.DaCapsula = A->Capsula;
      Ev.FinNivel = A->Fin;
      Ev.ZEnemigo = A->Z;
      Ev.MirandoADerechas = A->Derecha;
      Ev.IDEnemigo = A->Id;
      if (Ev.IDEnemigo == 0) {
        while (Usados.count(Siguiente)) ++Siguiente;
        Ev.IDEnemigo = Siguiente;
        Usados.insert(Siguiente);
      }
      // The error carries the source line of this map row. The event text is still built, but
      // Compilar stops before writing anything.
      if (Ev.IDEnemigo > 8)
        E.push_back(F.Ruta + ":" + std::to_string(F.LineaMapa + static_cast<int>(r)) +
                    ": more than eight enemies: the game has slots 1 to 8");
      Texto += EscribirLineaEvento(Ev) + "\n";
    }
  return Texto;
}

std::string TCompiladorFase::Config(const TFuenteFase& F) {
  // Each [Datos] key comes from the source settings, or from the default given here when it is
  // absent.
  auto A = [&](const char* Clave, const char* PorDefecto) { return Linea(Clave, F.Ajuste(Clave, PorDefecto)); };
  return "[Datos]\n" + A("Version", "1") + A("Tipo", "clasic") + A("TiempoHurryUp", "30") +
         A("TiempoBallena", "45") + A("FrutasAlAcabar", "-1") + A("VidaBurbujas", "20") +
         A("VelocidadBurbujas", "1") + A("Burbujas_X1", "214") + A("Burbujas_Y1", "480") +
         A("Burbujas_X2", "394") + A("Burbujas_Y2", "480") + A("BurbujaFuego", "0") + A("BurbujaAgua", "0") +
         A("BurbujaRayo", "0") + A("BurbujaNormal", "0") + "\n[Configuracion]\nVersionEditor=1\n\n[Tamanyo]\n" +
         "MaxAncho=640\nMaxAlto=480\n";
}

std::string TCompiladorFase::Info(const TFuenteFase& F, const std::string& CRC) {
  const std::string Creacion = F.Ajuste("FechaCreacion");
  // FechaActualizacion falls back to the creation date, and the author and email fall back to
  // "Desconocido".
  return "[Datos]\n" + Linea("Nombre", F.Ajuste("Nombre")) + Linea("FechaCreacion", Creacion) +
         Linea("FechaActualizacion", F.Ajuste("FechaActualizacion", Creacion)) + "\n[Autor]\n" +
         Linea("Nombre", F.Ajuste("Autor", "Desconocido")) + Linea("email", F.Ajuste("email", "Desconocido")) +
         "\n[Info]\n" + Linea("URL", F.Ajuste("URL")) + Linea("Observaciones", F.Ajuste("Observaciones")) +
         "\n[Configuracion]\n" + Linea("CRC", CRC);
}
