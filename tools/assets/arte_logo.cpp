// The title screen behind the menu and the start-up splash.
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"
#include "tools/assets/texto.h"

namespace assets {

namespace {

// A small fixed random sequence, so the picture is the same on every build.
struct Azar {
  uint32_t Estado;
  double Siguiente() {
    Estado = Estado * 1664525u + 1013904223u;
    return (Estado >> 8) / static_cast<double>(1u << 24);
  }
};

// Big title lettering: golden gradient, dark rim and a drop shadow, letters on a wave.
Lienzo Titulo(const LibroRejillas& Letras, const std::string& Texto, int Escala, Color Arriba, Color Abajo,
              Color Tinta, double Ola) {
  const int Ancho = static_cast<int>(Texto.size()) * 6 * Escala + 16, Alto = 9 * Escala + 24;
  Lienzo Relleno(Ancho, Alto);
  for (size_t i = 0; i < Texto.size(); ++i) {
    const int Dy = static_cast<int>(std::lround(Ola * std::sin(i * 1.1)));
    EscribirTexto(Relleno, Letras, 8 + static_cast<int>(i) * 6 * Escala, 8 + Dy + Escala, std::string(1, Texto[i]),
                  Rgb(255, 255, 255), Escala, 6);
  }
  Lienzo L(Ancho, Alto);
  for (int y = 0; y < Alto; ++y) {
    const Color C = Mezcla(Arriba, Abajo, static_cast<double>(y) / Alto);
    for (int x = 0; x < Ancho; ++x) {
      if (Relleno.Leer(x, y).a) L.Poner(x, y, (y % Escala == 0 && Relleno.Leer(x, y - 1).a == 0) ? Mezcla(C, Rgb(255, 255, 255), 0.6) : C);
    }
  }
  L.Contorno(Rampa(Abajo).Hondo, true);
  L.Contorno(Tinta, true);
  L.Contorno(Tinta);
  const Lienzo Sombra = L.Silueta(Rgb(10, 6, 30, 150));
  Lienzo R(Ancho, Alto);
  R.Estampar(Sombra, 4, 5);
  R.Estampar(L, 0, 0);
  return R;
}

void Cielo(Lienzo& L) {
  const Color Capas[4] = {Rgb(20, 18, 70), Rgb(58, 36, 120), Rgb(170, 70, 140), Rgb(255, 160, 110)};
  for (int y = 0; y < L.Alto(); ++y) {
    const double T = std::min(1.0, y / 420.0) * 3;
    const int i = std::min(2, static_cast<int>(T));
    const Color C = Mezcla(Capas[i], Capas[i + 1], T - i);
    for (int x = 0; x < L.Ancho(); ++x) L.Poner(x, y, C);
  }
  Azar A{7};
  for (int k = 0; k < 90; ++k) {
    const int X = static_cast<int>(A.Siguiente() * 640), Y = static_cast<int>(A.Siguiente() * 260);
    const Color Brillo = Rgb(255, 255, 230, 120 + static_cast<int>(A.Siguiente() * 135));
    L.Pintar(X, Y, Brillo);
    if (k % 9 == 0) {
      L.Pintar(X - 1, Y, ConAlfa(Brillo, 90));
      L.Pintar(X + 1, Y, ConAlfa(Brillo, 90));
      L.Pintar(X, Y - 1, ConAlfa(Brillo, 90));
      L.Pintar(X, Y + 1, ConAlfa(Brillo, 90));
    }
  }
  // Rising bubbles of many sizes drift across the whole scene.
  for (int k = 0; k < 26; ++k) {
    const double R = 5 + A.Siguiente() * 20;
    PintarBurbuja(L, A.Siguiente() * 640, 60 + A.Siguiente() * 380, R, R, Rgb(230, 240, 255, 150));
  }
}

// Platforms of bricks along the bottom, like a stage floor.
void Suelo(Lienzo& L, int Y, int X0, int X1, Color Ladrillo) {
  const Tonos T = Rampa(Ladrillo);
  for (int y = Y; y < Y + 24; ++y) {
    for (int x = X0; x < X1; ++x) {
      const int Fila = (y - Y) / 12, Bx = (x - X0 + (Fila % 2) * 12) % 24, By = (y - Y) % 12;
      Color C = T.Base;
      if (By == 0 || Bx == 0) C = T.Hondo;
      else if (By == 1 || Bx == 1) C = T.Luz;
      else if (By == 11 || Bx == 23) C = T.Sombra;
      L.Poner(x, y, C);
    }
  }
}

}  // namespace

bool DibujarLogo(Catalogo& Cat) {
  const LibroRejillas* Letras = Cat.Rejillas("graficos/letras.txt");
  if (!Letras) return false;
  const Color Tinta = Cat.ColorNombrado("tinta");

  Lienzo L(640, 480);
  Cielo(L);
  Suelo(L, 456, 0, 640, Rgb(120, 80, 200));
  Suelo(L, 400, 20, 236, Rgb(230, 120, 70));
  // Dark bands under the corner texts.
  L.Rect(0, 0, 640, 15, Rgb(8, 6, 24, 150));
  L.Rect(0, 462, 640, 18, Rgb(8, 6, 24, 170));

  const Lienzo Grande = Titulo(*Letras, "Tarvella", 8, Rgb(255, 246, 150), Rgb(255, 130, 40), Tinta, 4);
  L.Estampar(Grande, (640 - Grande.Ancho()) / 2, 18);
  const Lienzo Online = Titulo(*Letras, "ONLINE", 5, Rgb(150, 240, 255), Rgb(60, 120, 255), Tinta, 0);
  L.Estampar(Online, (640 - Online.Ancho()) / 2 + 80, 112);

  // The menu entries go on the right: a translucent panel keeps them readable.
  Lienzo Panel(640, 480);
  for (int y = 232; y < 452; ++y) {
    for (int x = 386; x < 630; ++x) {
      const bool Esquina = (x < 394 || x > 621) && (y < 240 || y > 443);
      if (!Esquina) Panel.Poner(x, y, Rgb(12, 10, 40, 165));
    }
  }
  L.Estampar(Panel, 0, 0);
  L.Rect(386, 232, 244, 2, Rgb(255, 220, 120, 200));
  L.Rect(386, 450, 244, 2, Rgb(255, 220, 120, 200));

  // The heroes: one blowing a bubble on the platform, friends floating by.
  L.Estampar(MascotaJugador(Cat, 1, 2).Escalado(3), 70, 275);
  PintarBurbuja(L, 222, 318, 22, 22, Rgb(220, 255, 220, 230));
  L.Estampar(MascotaJugador(Cat, 3, 1).Escalado(2), 196, 168);
  L.Estampar(MascotaJugador(Cat, 4, 1), 30, 200);
  L.Estampar(MascotaJugador(Cat, 2, 1), 300, 330);

  Hoja& H = Cat.Nueva(Lista::Juego, "Logo", 640, 480);
  H.Anadir(L);

  // The splash: title art on a key colour that the splash window cuts out.
  Lienzo S(440, 200);
  const Lienzo Chico = Titulo(*Letras, "Tarvella", 6, Rgb(255, 246, 150), Rgb(255, 130, 40), Tinta, 3);
  S.Estampar(Chico, (440 - Chico.Ancho()) / 2, 10);
  const Lienzo Sub = Titulo(*Letras, "ONLINE", 4, Rgb(150, 240, 255), Rgb(60, 120, 255), Tinta, 0);
  S.Estampar(Sub, (440 - Sub.Ancho()) / 2, 100);
  S.Estampar(MascotaJugador(Cat, 1, 0).Escalado(2), 4, 110);
  S.Estampar(MascotaJugador(Cat, 2, 0).Escalado(2).Espejo(), 356, 110);
  Cat.Suelto("Graficos/Logo.bmp", S, Rgb(255, 0, 255));
  return true;
}

}  // namespace assets
