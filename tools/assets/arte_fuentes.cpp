// The four bitmap fonts: white glyphs with a dark rim, so a colour modulation colours
// the letters and keeps them readable on any background.
#include <string>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"
#include "tools/assets/texto.h"

namespace assets {

namespace {

// One glyph grid drawn at (1 + Escala - 1, 1) of a cell, in white with a dark rim.
Lienzo Glifo(const LibroRejillas& Libro, const std::string& Nombre, int Ancho, int Alto, int Escala, int Dy,
             Color Tinta, Color Relleno) {
  Lienzo L(Ancho, Alto);
  if (Libro.Existe(Nombre)) L.Estampar(Libro.Dibujar(Nombre, Escala, {{'x', Relleno}}), 1, Dy);
  L.Contorno(Tinta, Escala > 1);
  L.Poner(0, Alto - 1, Transparente);
  return L;
}

}  // namespace

bool DibujarFuentes(Catalogo& Cat) {
  const LibroRejillas* Letras = Cat.Rejillas("graficos/letras.txt");
  const LibroRejillas* Numeros = Cat.Rejillas("graficos/numeros.txt");
  if (!Letras || !Numeros) return false;
  const Color Tinta = Cat.ColorNombrado("tinta");
  const Color Blanco = Rgb(255, 255, 255);

  const std::string Alfabeto = "0123456789 ?!/+_-=.,:;()<>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  Hoja& F = Cat.Nueva(Lista::Juego, "Fonts", 8, 12);
  for (char Ch : Alfabeto) F.Anadir(Glifo(*Letras, NombreGlifo(Ch), 8, 12, 1, 1, Tinta, Blanco));

  const std::string Cifras = "0123456789.";
  Hoja& P = Cat.Nueva(Lista::Juego, "NumerosPeques", 8, 10);
  for (char Ch : Cifras) P.Anadir(Glifo(*Numeros, std::string(1, Ch), 8, 10, 1, 1, Tinta, Blanco));

  Hoja& G = Cat.Nueva(Lista::Juego, "NumerosGrandes", 16, 18);
  for (char Ch : Cifras) G.Anadir(Glifo(*Numeros, std::string(1, Ch), 16, 18, 2, 2, Tinta, Blanco));

  // The continue countdown: big golden digits, drawn with white modulation.
  Hoja& C = Cat.Nueva(Lista::Juego, "ContinueNumeros", 24, 30);
  for (char Ch : std::string("0123456789")) {
    Lienzo L(24, 30);
    const Lienzo D = Numeros->Dibujar(std::string(1, Ch), 3);
    Lienzo Dorado(D.Ancho(), D.Alto());
    for (int y = 0; y < D.Alto(); ++y) {
      for (int x = 0; x < D.Ancho(); ++x) {
        if (D.Leer(x, y).a) Dorado.Poner(x, y, y < D.Alto() / 2 ? Rgb(255, 236, 120) : Rgb(255, 170, 40));
      }
    }
    L.Estampar(Dorado, 2, 3);
    L.Contorno(Rgb(120, 40, 10), true);
    L.Contorno(Tinta);
    L.Poner(0, 29, Transparente);
    C.Anadir(L);
  }
  return true;
}

}  // namespace assets
