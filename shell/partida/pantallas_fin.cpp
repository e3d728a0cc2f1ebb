// The ending, the final score and the high-score table.
#include "shell/partida/pantallas_fin.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "engine/log.h"
#include "replay/traza.h"
#include "shell/juego.h"
#include "shell/partida/ventana_partida.h"

namespace {

// Text colours for the end screens, used by Escribir.
const TSDL_Color Blanco{255, 255, 255, 0}, Gris{153, 153, 153, 0}, Oro{255, 210, 60, 0}, Rojo{255, 90, 80, 0},
    Azul{136, 136, 255, 0};
// Justification codes that Escribir maps to font justifications.
constexpr int Izquierda = 0, Centro = 1, Derecha = 2;

}  // namespace

// Negative values show as 0:00. Examples: 125000 ms gives "2:05", and 3725000 ms gives "1:02:05".
std::string TextoTiempo(int32_t Ms) {
  const int32_t S = std::max(0, Ms) / 1000;
  char B[32];
  if (S >= 3600)
    std::snprintf(B, sizeof B, "%d:%02d:%02d", S / 3600, S / 60 % 60, S % 60);
  else
    std::snprintf(B, sizeof B, "%d:%02d", S / 60, S % 60);
  return B;
}

TPantallasFin::TPantallasFin(TVentanaPartida& Ventana, TResultadosPartida& Resultados)
    : FVentana(Ventana), FJuego(Ventana.Juego()), FResultados(Resultados) {}

std::string TPantallasFin::Texto(const char* Clave) const { return FVentana.Texto(Clave); }

void TPantallasFin::TerminarPartida(bool Completa) {
  auto& J = FJuego;
  // A snapshot of the rows, best score first, that the results screen and the trace read.
  FFilas = FResultados.Ordenadas();
  FNuevas.clear();
  if (FFilas.empty()) {
    // Nobody came into the game: nothing to show.
    AlMenu();
    return;
  }
  const std::string Fichero = J.Carpetas.FicheroPuntuaciones();
  FTabla.Cargar(Fichero);
  // Demos and replays skip entry, so the table is loaded but never written.
  if (!J.Demo && !J.Repitiendo) {
    for (const TResultadoJugador& F : FFilas) {
      // Bots and players of other computers are never entered.
      if (F.Bot || !F.Local) continue;
      const int Lugar = FTabla.Anotar({F.Nombre, F.Puntos, F.Fase, F.NumeroFase, TTablaPuntuaciones::Hoy()});
      // A negative place means the score did not make the table.
      if (Lugar < 0) continue;
      // Inserting at a place pushes lower entries down. Example: an earlier new entry at place 3
      // becomes 4 when this one lands at place 1.
      for (int& N : FNuevas)
        if (N >= Lugar) ++N;
      FNuevas.push_back(Lugar);
    }
    // Places pushed down to Maximo or beyond have dropped off the table, so they no longer blink.
    FNuevas.erase(std::remove_if(FNuevas.begin(), FNuevas.end(),
                                 [](int N) { return N >= static_cast<int>(TTablaPuntuaciones::Maximo); }),
                  FNuevas.end());
    // The file is written only when some score entered, and the log line follows only a successful
    // write.
    if (!FNuevas.empty() && FTabla.Guardar(Fichero)) LogLine("High-score table written: " + Fichero);
  }
  FPantalla = Completa ? TPantalla::Final : TPantalla::GameOver;
  FOrigen = TOrigen::Partida;
  FTiempo = 0;
  J.EstadoJuego = EstadoResultados;
  if (J.CursorMenu) J.CursorMenu->Visible = false;
  // After a full game: FINAL if the sound engine has it, otherwise CORAZON, with -1 loops. After a
  // game over: GAMEOVER with 0 loops.
  if (Completa)
    Musica(J.MotorSonido && J.MotorSonido->ExisteMusica("FINAL") ? "FINAL" : "CORAZON", -1);
  else
    Musica("GAMEOVER", 0);
}

void TPantallasFin::MostrarTabla(TOrigen Origen) {
  // Reloaded from the file, and with no new places marked, so nothing blinks.
  FTabla.Cargar(FJuego.Carpetas.FicheroPuntuaciones());
  FNuevas.clear();
  FPantalla = TPantalla::Tabla;
  FOrigen = Origen;
  FTiempo = 0;
  FJuego.EstadoJuego = EstadoPuntuaciones;
  if (FJuego.CursorMenu) FJuego.CursorMenu->Visible = false;
}

void TPantallasFin::Musica(const char* Nombre, int Loops) {
  auto* S = FJuego.MotorSonido.get();
  if (!S) return;
  // Clears any queued next music before the new piece starts.
  S->ProximaMusica("", 0, 0);
  S->ReproducirMusica(Nombre, Loops, 0);
}

void TPantallasFin::Paso(int32_t MoveCount) {
  if (FPantalla == TPantalla::Ninguna) {
    AlMenu();
    return;
  }
  FTiempo += MoveCount;
  Dibujar();
  // While a message shows, time still adds up, but neither keys nor timeouts move the screen on.
  if (FVentana.MensajeVisible()) return;
  const auto& Ahora = FVentana.EstadosEntrada();
  bool Nueva = false, Boton1 = false;
  // A state counts as new when it is held now and was not in EstadosAntes.
  for (int E = EstArriba; E <= EstBoton32; ++E)
    if (Ahora.Contiene(E) && !FJuego.EstadosAntes.Contiene(E)) {
      Nueva = true;
      Boton1 |= E == EstBoton1;
    }
  // After a game, keys still held from play must not skip its screens: they wait a second.
  if (Nueva && (FOrigen != TOrigen::Partida || FTiempo >= TiempoMinimo)) {
    Tecla(Boton1);
    return;
  }
  // With no key pressed, the table moves on after 10 s and the results after 12 s.
  if (FTiempo >= (FPantalla == TPantalla::Tabla ? TiempoTabla : TiempoResultados)) Siguiente();
}

void TPantallasFin::Tecla(bool Confirmar) {
  if (FPantalla == TPantalla::Ninguna) return;
  // A table opened from the menu returns to it on any key. Confirm also calls AbrirRecordsWeb when
  // it is set.
  if (FPantalla == TPantalla::Tabla && FOrigen == TOrigen::Menu) {
    AlMenu();
    if (Confirmar && AbrirRecordsWeb) AbrirRecordsWeb();
    return;
  }
  // After a game, Confirm steps to the next screen. Escape, or any key from another origin, goes
  // to the menu.
  if (Confirmar && FOrigen == TOrigen::Partida) Siguiente();
  else AlMenu();
}

void TPantallasFin::Siguiente() {
  // The ending or the game-over screen leads to the table, and the table leads to the menu.
  if (FPantalla == TPantalla::Final || FPantalla == TPantalla::GameOver) {
    FPantalla = TPantalla::Tabla;
    FTiempo = 0;
    FJuego.EstadoJuego = EstadoPuntuaciones;
    return;
  }
  AlMenu();
}

void TPantallasFin::AlMenu() {
  FPantalla = TPantalla::Ninguna;
  // State 1 is entered each time the end screens are left.
  FJuego.EstadoJuego = 1;
}

const char* TPantallasFin::NombrePantalla() const {
  switch (FPantalla) {
    case TPantalla::Final: return "ending";
    case TPantalla::GameOver: return "gameOver";
    case TPantalla::Tabla: return "highScores";
    default: return "";
  }
}

// A table row is marked "new" when its index is among FNuevas.
void TPantallasFin::Trazar(TJsonTraza& J) const {
  J.Texto("screen", NombrePantalla());
  if (FPantalla == TPantalla::Final || FPantalla == TPantalla::GameOver) {
    J.AbrirLista("results");
    for (const TResultadoJugador& F : FFilas) {
      J.AbrirObjeto();
      J.Entero("slot", F.Puesto);
      J.Texto("name", F.Nombre);
      J.Entero("score", F.Puntos);
      J.Entero("stages", F.Fases);
      J.Entero("timeMs", F.TiempoMs);
      J.Texto("stage", F.Fase);
      J.CerrarObjeto();
    }
    J.CerrarLista();
  } else if (FPantalla == TPantalla::Tabla) {
    J.AbrirLista("highScores");
    for (size_t i = 0; i < FTabla.Filas().size(); ++i) {
      const TFilaPuntuacion& P = FTabla.Filas()[i];
      J.AbrirObjeto();
      J.Texto("name", P.Nombre);
      J.Entero("score", P.Puntos);
      J.Texto("stage", P.Fase);
      J.Entero("stageNumber", P.NumeroFase);
      J.Texto("date", P.Fecha);
      J.Booleano("new", std::find(FNuevas.begin(), FNuevas.end(), static_cast<int>(i)) != FNuevas.end());
      J.CerrarObjeto();
    }
    J.CerrarLista();
  }
}

// ---------------------------------------------------------------- drawing

void TPantallasFin::Escribir(int X, int Y, const std::string& T, TSDL_Color Color, bool Grande, int Justificado) {
  auto& J = FJuego;
  // Nothing is drawn without a font engine or for empty text.
  if (!J.MotorFuentes || T.empty()) return;
  const TVLMFontJustif Justif = Justificado == Centro ? VLMjCenter : Justificado == Derecha ? VLMjRight : VLMjLeft;
  // Grande selects the 20 font, otherwise the 10 font.
  J.MotorFuentes->EscribirTexto(Grande ? J.FuenteTexto20 : J.FuenteTexto10, X, Y, T, true, Color, Justif);
}

void TPantallasFin::Dibujar() {
  FVentana.LimpiarLienzo();
  if (FVentana.Dibuja()) {
    try {
      // The bubbles are drawn first, so the texts lie over them. Both Final and GameOver then take
      // the results branch below.
      if (FPantalla == TPantalla::Final) DibujarBurbujas();
      if (FPantalla == TPantalla::Tabla) DibujarTabla();
      else DibujarResultados();
      // The hint shows during even half-seconds: 0–499 ms shown, 500–999 ms hidden. On a table
      // opened from the menu it is always shown, with the m134 text.
      const bool Parpadeo = FTiempo / 500 % 2 == 0;
      const bool Web = FPantalla == TPantalla::Tabla && FOrigen == TOrigen::Menu;
      if (Parpadeo || Web) Escribir(320, 446, Texto(Web ? "m134" : "m133"), Gris, true, Centro);
    } catch (const std::exception& E) {
      VLMLog().LogError(NombreClase(E), E.what(), "ERROR drawing the end screens");
    }
  }
  FVentana.Presentar();
}

void TPantallasFin::DibujarBurbujas() {
  // The ending's bubbles rising slowly behind the texts, each on its own column and speed.
  TVLMGrafico* G = FJuego.GraficosJuego ? FJuego.GraficosJuego->Get("Burbuja") : nullptr;
  if (!G) return;
  // At least one frame, so the modulo below never divides by zero.
  const int Frames = std::max<int>(1, static_cast<int>(G->PatternCount()));
  for (int i = 0; i < 12; ++i) {
    // Speeds range from 20 to 59: i=1 gives 57, and i=2 gives 20+74%40=34.
    const int Velocidad = 20 + (i * 37) % 40;  // pixels per second
    // Y wraps every 600 pixels. Example: bubble 0 at 20 px/s starts at y=520 and is at y=320 after
    // 10 s.
    const int Y = 520 - static_cast<int>((FTiempo / 1000.0 * Velocidad + i * 97) ) % 600;
    const int X = 20 + (i * 53) % 600;
    // The animation frame advances every 120 ms, offset by i so the bubbles differ.
    G->Draw(X, Y, (i + FTiempo / 120) % Frames);
  }
}

void TPantallasFin::DibujarResultados() {
  const bool Final = FPantalla == TPantalla::Final;
  Escribir(320, 40, Texto(Final ? "m120" : "m122"), Final ? Oro : Rojo, true, Centro);
  Escribir(320, 80, Texto(Final ? "m121" : "m123"), Blanco, true, Centro);
  constexpr int XNombre = 70, XPuntos = 380, XFases = 470, XTiempo = 570, YCabecera = 140;
  Escribir(XNombre, YCabecera, Texto("m124"), Gris, true);
  Escribir(XPuntos, YCabecera, Texto("m125"), Gris, true, Derecha);
  Escribir(XFases, YCabecera, Texto("m126"), Gris, true, Derecha);
  Escribir(XTiempo, YCabecera, Texto("m127"), Gris, true, Derecha);
  // At most eight rows, 30 pixels apart, starting 38 pixels below the header.
  for (size_t i = 0; i < FFilas.size() && i < 8; ++i) {
    const TResultadoJugador& F = FFilas[i];
    const int Y = YCabecera + 38 + static_cast<int>(i) * 30;
    Escribir(XNombre, Y, F.Nombre, F.Color, true);
    Escribir(XPuntos, Y, std::to_string(F.Puntos), Blanco, true, Derecha);
    Escribir(XFases, Y, std::to_string(F.Fases), Blanco, true, Derecha);
    Escribir(XTiempo, Y, TextoTiempo(F.TiempoMs), Blanco, true, Derecha);
  }
  // The banner blinks in 400 ms halves, only when this game put a score in the table.
  if (!FNuevas.empty() && FTiempo / 400 % 2 == 0) Escribir(320, 410, Texto("m135"), Oro, true, Centro);
}

void TPantallasFin::DibujarTabla() {
  Escribir(320, 30, Texto("m128"), Oro, true, Centro);
  const auto& Filas = FTabla.Filas();
  if (Filas.empty()) {
    Escribir(320, 220, Texto("m132"), Blanco, true, Centro);
    return;
  }
  constexpr int XLugar = 50, XNombre = 62, XPuntos = 310, XFase = 330, XFecha = 632, YCabecera = 80;
  Escribir(XNombre, YCabecera, Texto("m129"), Gris, true);
  Escribir(XPuntos, YCabecera, Texto("m125"), Gris, true, Derecha);
  Escribir(XFase, YCabecera, Texto("m130"), Gris, true);
  Escribir(XFecha, YCabecera, Texto("m131"), Gris, true, Derecha);
  for (size_t i = 0; i < Filas.size(); ++i) {
    const TFilaPuntuacion& P = Filas[i];
    const bool Nueva = std::find(FNuevas.begin(), FNuevas.end(), static_cast<int>(i)) != FNuevas.end();
    // Hidden during odd 300 ms halves.
    if (Nueva && FTiempo / 300 % 2) continue;  // this game's scores blink
    // New entries are gold. Other rows alternate white (even index) and blue (odd index).
    const TSDL_Color C = Nueva ? Oro : i % 2 ? Azul : Blanco;
    const int Y = YCabecera + 34 + static_cast<int>(i) * 30;
    Escribir(XLugar, Y, std::to_string(i + 1) + ".", C, true, Derecha);
    Escribir(XNombre, Y, P.Nombre.substr(0, 10), C, true);
    Escribir(XPuntos, Y, std::to_string(P.Puntos), C, true, Derecha);
    Escribir(XFase, Y, std::to_string(P.NumeroFase) + " " + P.Fase.substr(0, 8), C, true);
    Escribir(XFecha, Y, P.Fecha, C, true, Derecha);
  }
}
