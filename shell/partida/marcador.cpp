/*
 * Draws each play frame in a fixed order: clear the canvas, the sprites, the continue countdown
 * when no player is in the game, the eight-slot scoreboard, the chat, then the optional counters,
 * and finally presents it. PintarMarcador advances two clocks by the tick's milliseconds, and
 * PintarPuesto and PintarDemo read them to pick blink frames. PintarChat tracks only the age of
 * the oldest chat line in TiempoChat, and it sizes the chat frame sprite to the lines that are
 * left.
 */
#include "shell/partida/marcador.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/texto_utf8.h"
#include "actors/jugador.h"
#include "engine/log.h"
#include "shell/juego.h"
#include "shell/partida/ventana_partida.h"

namespace {
// Pixel width of one slot: slot i starts at x=(i-1)*80, so eight slots fill 640 pixels.
constexpr int AnchoPuesto = 80;
}

TMarcador::TMarcador(TVentanaPartida& Ventana) : FVentana(Ventana), FJuego(Ventana.Juego()) {}

void TMarcador::PintarPantalla(int32_t MoveCount) {
  auto& J = FJuego;
  FVentana.LimpiarLienzo();
  J.MotorSprites->Draw();
  if (J.Mundo.ListaJugadores.empty() && FVentana.Dibuja()) PintarContinue();
  // The scoreboard and the chat are in separate try blocks, so a failure in one still lets the
  // other draw and the frame be presented.
  try {
    PintarMarcador(MoveCount);
  } catch (const std::exception& E) {
    VLMLog().LogError(NombreClase(E), E.what(), "ERROR drawing the scoreboard");
  }
  try {
    PintarChat(MoveCount);
  } catch (const std::exception& E) {
    VLMLog().LogError(NombreClase(E), E.what(), "ERROR drawing the chat");
  }
  // Counters on row 472: the sprite count at the left, the network text in the middle (only when
  // it is not empty), and FPS at the right.
  if (J.FicheroConfiguracion.VerFrames && J.MotorFuentes && J.FuenteLetras) {
    J.MotorFuentes->EscribirGrafico(J.FuenteLetras.get(), 570, 472,
                                    "FPS: " + std::to_string(FVentana.FrameRate()), 0, J.Mundo.ColorBlanco);
    if (const std::string Red = FVentana.TextoRed(); !Red.empty())
      J.MotorFuentes->EscribirGrafico(J.FuenteLetras.get(), 380, 472, Red, 0, J.Mundo.ColorBlanco);
    J.MotorFuentes->EscribirGrafico(J.FuenteLetras.get(), 0, 472, "SPR: " + std::to_string(J.MotorSprites->Count()), 0,
                                    J.Mundo.ColorBlanco);
  }
  FVentana.Presentar();
}

void TMarcador::PintarContinue() {
  auto& J = FJuego;
  // Pattern 0 after a game over, pattern 1 otherwise.
  if (TVLMGrafico* G = J.GraficosJuego->Get("Continue")) G->Draw(210, 214, J.Mundo.Tiempos.HuboGameOver ? 0 : 1);
  // Whole seconds left, rounded: 20 at the start of the countdown, 0 at its end.
  const double Segundos = std::max(0, 20000 - J.Mundo.Tiempos.TiempoContinue) / 1000.0;
  // Example: TiempoContinue 12300 leaves 7700 ms, which is 7.7 s, drawn as 8. Past 20000 the max
  // clamps the value to 0.
  const long Redondo = std::lround(std::nearbyint(Segundos));
  if (J.MotorFuentes && J.FuenteContinue)
    J.MotorFuentes->EscribirGrafico(J.FuenteContinue.get(), 285, 253, std::to_string(Redondo), 0, J.Mundo.ColorBlanco);
}

void TMarcador::PintarMarcador(int32_t MoveCount) {
  RelojMarcador += MoveCount;
  while (RelojMarcador >= 512) RelojMarcador -= 512;
  RelojLetras += MoveCount;
  while (RelojLetras >= 2048) RelojLetras -= 2048;
  // The clocks advance even when frames are not drawn, so blinking keeps the same timing.
  if (FVentana.Dibuja()) {
    for (int i = 1; i <= 8; ++i) PintarPuesto(i);
    if (FJuego.Demo) PintarDemo();
  }
}

void TMarcador::PintarDemo() {
  auto& J = FJuego;
  // Over the free slots right of the bots' ones, blinking with the F keys' invitations.
  const int Desde = std::clamp(J.Bots, 0, 6) * AnchoPuesto;
  if (TVLMGrafico* G = J.GraficosJuego->Get("Demo")) {
    // Centred in the space right of the bot slots. Example: with 2 bots, Desde=160, and a
    // 200-pixel graphic is drawn at 160+(480-200)/2=300. RelojMarcador/256 alternates patterns 0
    // and 1 every 256 ms.
    G->Draw(Desde + (640 - Desde - static_cast<int>(G->PatternWidth())) / 2, 1, RelojMarcador / 256);
  } else if (J.MotorFuentes && J.FuenteLetras) {
    J.MotorFuentes->EscribirGrafico(J.FuenteLetras.get(), Desde + (640 - Desde) / 2 - 16, 14, "DEMO", 0, J.Mundo.ColorBlanco);
  }
}

void TMarcador::PintarPuesto(int i) {
  auto& J = FJuego;
  auto& Fuentes = *J.MotorFuentes;
  const TVLMFontGrafico* Letras = J.FuenteLetras.get();
  auto& Graficos = *J.GraficosJuego;
  // Text starts 4 pixels left of the slot's graphics.
  const int x0 = (i - 1) * AnchoPuesto, xt = x0 - 4;
  auto Texto = [&](int X, int Y, const std::string& T) {
    if (Letras) Fuentes.EscribirGrafico(Letras, X, Y, T, 0, J.Mundo.ColorBlanco);
  };
  const TJugador* P = J.Mundo.Jugadores[static_cast<size_t>(i)];
  // Nobody joins a demo: its title stands in for the free slots.
  if (!P && J.Demo) return;
  if (J.FicheroConfiguracion.Transparencias)
    if (TVLMGrafico* G = Graficos.Get("Marcador")) G->Draw(x0 + 1, 0, 0);
  // An empty slot shows either a pending name with its F-key hint and wait, or the slot's blinking
  // F-key invitation graphic.
  if (!P) {
    const std::string& Pendiente = J.NombrePendiente[static_cast<size_t>(i)];
    if (!Pendiente.empty()) {
      Texto(xt, 2, CentrarTexto(Pendiente, 9));
      Texto(xt, 15, "F" + std::to_string(i) + " Change");
      char Espera[32];
      // The wait is clamped at 0 and shown in tenths of a second: 1500 ms gives "Wait  1.5".
      std::snprintf(Espera, sizeof Espera, "Wait  %.1f", std::max(0, J.EsperaPendiente[static_cast<size_t>(i)]) / 1000.0);
      Texto(xt, 28, Espera);
    } else if (TVLMGrafico* G = Graficos.Get("f" + std::to_string(i))) {
      G->Draw(x0 + 5, 2, RelojMarcador / 256);
    }
    return;
  }
  Texto(xt, 2, CentrarTexto(P->Nombre, 9));
  char Puntos[32];
  // Zero-padded to seven digits: 1234 gives " 0001234 ".
  std::snprintf(Puntos, sizeof Puntos, " %07d ", P->Puntos);
  Texto(xt, 14, Puntos);
  const bool Tiene[6] = {P->TengoE, P->TengoX, P->TengoT, P->TengoEverde, P->TengoN, P->TengoD};
  const bool AlgunaLetra = std::any_of(std::begin(Tiene), std::end(Tiene), [](bool B) { return B; });
  // During the second half of each 2048 ms cycle, a player holding any letter shows the letters
  // instead of the lives. Letter k uses pattern k and is drawn 12 pixels further right.
  if (RelojLetras / 1024 == 1 && AlgunaLetra) {
    if (TVLMGrafico* G = Graficos.Get("MiniExtend"))
      for (int k = 0; k < 6; ++k)
        if (Tiene[k]) G->Draw(x0 + 4 + 12 * k, 24, k);
    return;
  }
  // At most five life icons, 15 pixels apart, each slot with its own graphic.
  if (TVLMGrafico* G = Graficos.Get("Vida" + std::to_string(i)))
    for (int n = 0; n < std::min<int>(P->Vidas, 5); ++n) G->Draw(x0 + 2 + 15 * n, 23, 0);
}

void TMarcador::PintarChat(int32_t MoveCount) {
  auto& J = FJuego;
  auto& Lineas = J.Chat.ListaChat;
  size_t Mayor = 0;
  size_t i = 0;
  // Only row 0 is aged. Once it reaches 6000 ms it is removed, and the loop restarts at row 0 with
  // a reset age.
  while (i < Lineas.size()) {
    if (i == 0) {
      TiempoChat = static_cast<int16_t>(TiempoChat + MoveCount);
      if (TiempoChat >= 6000) {
        // The oldest line goes; the next one takes the first row.
        Lineas.pop_front();
        TiempoChat = 0;
        continue;
      }
    }
    // One row every 12 pixels, starting at y=80.
    if (J.FuenteLetras)
      J.MotorFuentes->EscribirGrafico(J.FuenteLetras.get(), 88, 80 + 12 * static_cast<int>(i), Lineas[i], 0,
                                      J.Mundo.ColorBlanco);
    Mayor = std::max(Mayor, Lineas[i].size());
    ++i;
  }
  if (J.FicheroConfiguracion.Transparencias && J.SpriteMarcoChat) {
    auto* M = J.SpriteMarcoChat;
    M->X = 80;
    M->Y = 72;
    // Example: 3 lines with the longest 20 characters give a 46-pixel-high, 184-pixel-wide frame.
    M->SetHeight(12 * static_cast<int>(Lineas.size()) + 10);
    M->SetWidth(8 * static_cast<int>(Mayor) + 24);
    M->Visible = !Lineas.empty();
  } else if (J.SpriteMarcoChat) {
    J.SpriteMarcoChat->Visible = false;
  }
}
