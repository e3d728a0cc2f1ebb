// One graphic of a graphics list: equal frames laid out in a grid, plus its INI section.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/lienzo.h"

namespace assets {

class Hoja {
 public:
  Hoja(std::string Nombre, int AnchoFrame, int AltoFrame);

  // Appends a frame; a canvas of another size is placed at the frame's top-left (clipped).
  void Anadir(const Lienzo& Frame);
  // Appends a frame drawn centred on the frame cell.
  void AnadirCentrado(const Lienzo& Frame);

  const std::string& Nombre() const { return FNombre; }
  const std::string& Fichero() const { return FFichero; }
  int AnchoFrame() const { return FAnchoFrame; }
  int AltoFrame() const { return FAltoFrame; }
  int Frames() const { return static_cast<int>(FFrames.size()); }
  const Lienzo& Frame(int I) const { return FFrames[I]; }

  // Frames per row; by default the widest layout up to about 1024 pixels whose rows come out full.
  void FijarColumnas(int Columnas) { FColumnas = Columnas; }
  int Columnas() const;
  // Keep partial transparency (alpha PNG) instead of a colour key.
  void FijarAlfa(bool Alfa) { FAlfa = Alfa; }
  bool Alfa() const { return FAlfa; }
  void FijarTipoDraw(int TipoDraw) { FTipoDraw = TipoDraw; }
  void FijarAlpha(int Alpha) { FAlpha = Alpha; }
  void FijarTransparent(bool Transparent) { FTransparent = Transparent; }

  // The whole sheet; its bottom-left pixel is always clear, since the
  // loader takes the key colour from there.
  Lienzo Componer() const;
  std::string SeccionIni() const;

 private:
  std::string FNombre;
  std::string FFichero;
  int FAnchoFrame;
  int FAltoFrame;
  int FColumnas = 0;
  bool FAlfa = false;
  bool FTransparent = true;
  int FTipoDraw = 0;
  int FAlpha = 255;
  std::vector<Lienzo> FFrames;
};

}  // namespace assets
