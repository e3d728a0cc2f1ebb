// The scoreboard strip, the continue panel, the chat frame and the hurry-up notice.
#include <string>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"
#include "tools/assets/texto.h"

namespace assets {

namespace {

// A rounded panel with a light rim and a darker body.
void Panel(Lienzo& L, int X, int Y, int W, int H, Color Cuerpo, Color Borde, int Radio = 5) {
  Lienzo P(L.Ancho(), L.Alto());
  P.Rect(X + Radio, Y, W - 2 * Radio, H, Borde);
  P.Rect(X, Y + Radio, W, H - 2 * Radio, Borde);
  for (int Ex : {X + Radio, X + W - Radio}) {
    for (int Ey : {Y + Radio, Y + H - Radio}) P.Elipse(Ex, Ey, Radio, Radio, Borde);
  }
  L.Estampar(P, 0, 0);
  Lienzo I(L.Ancho(), L.Alto());
  I.Rect(X + Radio, Y + 2, W - 2 * Radio, H - 4, Cuerpo);
  I.Rect(X + 2, Y + Radio, W - 4, H - 2 * Radio, Cuerpo);
  for (int Ex : {X + Radio, X + W - Radio}) {
    for (int Ey : {Y + Radio, Y + H - Radio}) I.Elipse(Ex, Ey, Radio - 2, Radio - 2, Cuerpo);
  }
  L.Estampar(I, 0, 0);
}

// Text centred on Cx with the letter font, white with a dark rim.
void Rotulo(Lienzo& L, const LibroRejillas& Letras, int Cx, int Y, const std::string& T, Color C, Color Tinta,
            int Escala = 1) {
  Lienzo R(L.Ancho(), L.Alto());
  const int Ancho = static_cast<int>(T.size()) * 6 * Escala;
  EscribirTexto(R, Letras, Cx - Ancho / 2, Y, T, C, Escala, 6);
  R.Contorno(Tinta, Escala > 1);
  L.Estampar(R, 0, 0);
}

// The face of a player, for the life icons.
Lienzo Cara(const Tonos& T, const Rostro& Ro) {
  Lienzo L(14, 14);
  L.Poligono({{2, 6}, {3.5, 0.5}, {6, 4}}, T.Base);
  L.Poligono({{8, 4}, {10.5, 0.5}, {12, 6}}, T.Base);
  L.Bola(7, 8, 6, 5.5, T, false);
  L.Contorno(Ro.Tinta);
  L.Rect(4, 6, 2, 3, Ro.Tinta);
  L.Rect(8, 6, 2, 3, Ro.Tinta);
  L.Poner(4, 6, Ro.Blanco);
  L.Poner(8, 6, Ro.Blanco);
  L.Poner(3, 10, Ro.Rubor);
  L.Poner(10, 10, Ro.Rubor);
  L.Poner(0, 13, Transparente);
  return L;
}

}  // namespace

bool DibujarMarcador(Catalogo& Cat) {
  const LibroRejillas* Letras = Cat.Rejillas("graficos/letras.txt");
  if (!Letras) return false;
  const Rostro Ro = RostroComun(Cat);
  const Color Blanco = Rgb(255, 255, 255);

  Hoja& M = Cat.Nueva(Lista::Juego, "Marcador", 78, 40);
  Lienzo Fondo(78, 40);
  Panel(Fondo, 0, 0, 78, 39, Rgb(24, 30, 72), Rgb(120, 150, 255));
  Fondo.Degradado(3, 3, 72, 14, Rgb(60, 70, 150), Rgb(30, 36, 90));
  M.Anadir(Fondo);

  for (int i = 1; i <= 8; ++i) {
    const std::string Id = std::to_string(i);
    const Color Slot = Cat.ColorNombrado("jugador" + Id);
    const Tonos T = Rampa(Slot);
    Hoja& F = Cat.Nueva(Lista::Juego, "f" + Id, 70, 34);
    for (int f = 0; f < 2; ++f) {
      Lienzo L(70, 34);
      // A key cap with the slot's F key, and an invitation that blinks.
      const int Baja = f;  // the cap looks pressed on the second frame
      Panel(L, 2, 2 + Baja, 26, 26, f ? T.Sombra : T.Base, Ro.Tinta, 4);
      L.Rect(5, 5 + Baja, 20, 3, T.Luz);
      Rotulo(L, *Letras, 15, 9 + Baja, "F" + Id, Blanco, Ro.Tinta, 1);
      Rotulo(L, *Letras, 49, 6, "PUSH", f ? Rgb(255, 236, 120) : Blanco, Ro.Tinta);
      Rotulo(L, *Letras, 49, 18, "TO JOIN", f ? Rgb(255, 236, 120) : Blanco, Ro.Tinta);
      L.Poner(0, 33, Transparente);
      F.Anadir(L);
    }
    Hoja& V = Cat.Nueva(Lista::Juego, "vida" + Id, 14, 14);
    V.Anadir(Cara(T, Ro));
  }

  const char* Palabra = "EXTEND";
  const Color Colores[6] = {Rgb(255, 70, 90), Rgb(255, 150, 40), Rgb(250, 215, 40),
                            Rgb(70, 210, 80), Rgb(60, 150, 255), Rgb(180, 90, 255)};
  Hoja& X = Cat.Nueva(Lista::Juego, "MiniExtend", 12, 12);
  for (int k = 0; k < 6; ++k) {
    Lienzo L(12, 12);
    L.Bola(6, 6, 5.5, 5.5, Rampa(Colores[k]), false);
    L.Contorno(Ro.Tinta);
    EscribirTexto(L, *Letras, 4, 2, std::string(1, Palabra[k]), Blanco, 1, 6);
    L.Poner(0, 11, Transparente);
    X.Anadir(L);
  }

  // Frame 0 after a game over, frame 1 while nobody has joined; the countdown digits
  // are written below the title, around (285, 253) on screen.
  Hoja& C = Cat.Nueva(Lista::Juego, "Continue", 220, 76);
  for (int f = 0; f < 2; ++f) {
    Lienzo L(220, 76);
    Panel(L, 0, 0, 220, 76, Rgb(30, 20, 70), Rgb(255, 210, 90), 8);
    L.Degradado(4, 4, 212, 28, f ? Rgb(60, 110, 200) : Rgb(170, 40, 70), Rgb(30, 20, 70));
    Rotulo(L, *Letras, 110, 6, f ? "PRESS F1 - F8" : "GAME OVER", Rgb(255, 236, 120), Ro.Tinta, 2);
    Rotulo(L, *Letras, 110, 25, f ? "TO PLAY!" : "CONTINUE?", Blanco, Ro.Tinta);
    L.Poner(0, 75, Transparente);
    C.Anadir(L);
  }

  // Across the free slots of the scoreboard while the menu's demo plays: a big title and
  // an invitation that blinks with the F keys'.
  Hoja& D = Cat.Nueva(Lista::Juego, "Demo", 320, 38);
  for (int f = 0; f < 2; ++f) {
    Lienzo L(320, 38);
    Panel(L, 0, 0, 320, 38, Rgb(30, 20, 70), Rgb(255, 210, 90), 6);
    L.Degradado(4, 3, 312, 16, Rgb(60, 110, 200), Rgb(30, 20, 70));
    Lienzo Titulo(320, 38);
    EscribirTexto(Titulo, *Letras, 30, 9, "DEMO", f ? Rgb(255, 170, 40) : Rgb(255, 236, 120), 3, 6);
    Titulo.Contorno(Rgb(120, 40, 10), true);
    Titulo.Contorno(Ro.Tinta);
    L.Estampar(Titulo, 0, 0);
    L.Rect(124, 7, 2, 24, Rgb(255, 210, 90));
    Rotulo(L, *Letras, 222, 8, "PRESS ANY KEY", f ? Rgb(255, 236, 120) : Blanco, Ro.Tinta);
    Rotulo(L, *Letras, 222, 22, "TO PLAY!", f ? Rgb(255, 236, 120) : Blanco, Ro.Tinta);
    L.Poner(0, 37, Transparente);
    D.Anadir(L);
  }

  // Stretched behind the chat lines to fit them, drawn translucent.
  Hoja& Chat = Cat.Nueva(Lista::Juego, "MarcoChat", 64, 32);
  Lienzo Marco(64, 32);
  Panel(Marco, 0, 0, 64, 32, Rgb(16, 20, 60), Rgb(110, 140, 255), 4);
  Chat.Anadir(Marco);

  // The menu cursor: the first player's face in a bubble, nudging towards the entry.
  Hoja& Cursor = Cat.Nueva(Lista::Juego, "CursorMenu", 40, 40);
  const Lienzo Cabeza = Cara(Rampa(Cat.ColorNombrado("jugador1")), Ro).Escalado(2);
  const int Empuje[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  for (int f = 0; f < 8; ++f) {
    Lienzo L(40, 40);
    const int Dx = Empuje[f];
    PintarBurbuja(L, 17 + Dx, 20, 16, 16, Rgb(235, 245, 255));
    L.Estampar(Cabeza, 3 + Dx, 6);
    // A little arrow after the bubble, pointing at the entry.
    L.Poligono({{33.0 + Dx, 14}, {39.0, 20}, {33.0 + Dx, 26}}, Rgb(255, 236, 120));
    L.Linea(33.0 + Dx, 14, 39, 20, 1, Ro.Tinta);
    L.Linea(39, 20, 33.0 + Dx, 26, 1, Ro.Tinta);
    Cursor.Anadir(L);
  }

  // The notice that rises when the stage runs late.
  Hoja& H = Cat.Nueva(Lista::Juego, "HurryUp", 180, 36);
  for (int f = 0; f < 4; ++f) {
    Lienzo L(180, 36);
    const Color Cuerpo = (f % 2) ? Rgb(255, 236, 80) : Rgb(255, 80, 60);
    Lienzo Texto(180, 36);
    EscribirTexto(Texto, *Letras, 8 + (f == 1 ? 1 : 0) - (f == 3 ? 1 : 0), 6, "HURRY UP!", Cuerpo, 3, 6);
    Texto.Contorno(Rampa(Cuerpo).Hondo, true);
    Texto.Contorno(Ro.Tinta);
    L.Estampar(Texto, 0, 0);
    L.Poner(0, 35, Transparente);
    H.Anadir(L);
  }
  return true;
}

}  // namespace assets
