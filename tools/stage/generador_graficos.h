#pragma once
#include <map>
#include <string>

#include "tools/stage/imagen.h"

// Paints the stage graphics described in a stage source: blocks, decorations and
// backgrounds, each from a few readable options (colours, pattern, seed).
class TGeneradorGraficos {
 public:
  using TOpciones = std::map<std::string, std::string>;

  struct TResultado {
    TImagen Imagen;
    int FramesH = 1;
    bool Transparente = true;
    int AnchoTile = 0, AltoTile = 0;  // size of one frame
  };

  // Generador: bloque, estrella, antorcha, gema, burbuja, farol, flor, hongo, ventana,
  // cadena, fondo or imagen (an image file next to the source: fichero=...).
  // CarpetaFuente resolves the files of "imagen". False with Error set on a bad option.
  bool Generar(const std::string& Generador, const TOpciones& Opciones, const std::string& CarpetaFuente,
               TResultado& R, std::string& Error) const;

  // Names of the block patterns (dibujo=...).
  static const char* const* Dibujos();

 private:
  bool Bloque(const TOpciones& O, TResultado& R, std::string& Error) const;
  bool Decorado(const std::string& Tipo, const TOpciones& O, TResultado& R, std::string& Error) const;
  bool Fondo(const TOpciones& O, TResultado& R, std::string& Error) const;
};
