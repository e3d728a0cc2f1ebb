/*
 * Builds one sprite sheet. Each added frame is copied onto a transparent cell of the fixed frame
 * size. Columnas chooses the grid, and both Componer and SeccionIni use that same grid, so the
 * image and its INI section agree.
 */
#include "tools/assets/hoja.h"

#include <algorithm>

namespace assets {

Hoja::Hoja(std::string Nombre, int AnchoFrame, int AltoFrame)
    : FNombre(std::move(Nombre)), FFichero(FNombre + ".png"), FAnchoFrame(AnchoFrame), FAltoFrame(AltoFrame) {}

void Hoja::Anadir(const Lienzo& Frame) {
  Lienzo F(FAnchoFrame, FAltoFrame);
  F.Estampar(Frame, 0, 0);
  FFrames.push_back(std::move(F));
}

void Hoja::AnadirCentrado(const Lienzo& Frame) {
  Lienzo F(FAnchoFrame, FAltoFrame);
  F.Estampar(Frame, (FAnchoFrame - Frame.Ancho()) / 2, (FAltoFrame - Frame.Alto()) / 2);
  FFrames.push_back(std::move(F));
}

int Hoja::Columnas() const {
  const int N = std::max(1, Frames());
  // An explicit column count is capped at the frame count.
  if (FColumnas > 0) return std::min(FColumnas, N);
  // Only a layout with full rows keeps the frame count exact, since the loader
  // counts columns times rows.
  const int Limite = std::max(1, 1024 / std::max(1, FAnchoFrame));
  // E.g. 30 frames of 64 pixels: the limit is 16, and the loop below tries 16 down to 2 and takes
  // 15, giving two full rows. A prime count such as 17 finds no divisor and stays a single row of
  // 17.
  if (N <= Limite) return N;
  for (int C = Limite; C > 1; --C) {
    if (N % C == 0) return C;
  }
  return N;
}

Lienzo Hoja::Componer() const {
  const int C = Columnas();
  const int Filas = (Frames() + C - 1) / C;
  Lienzo L(C * FAnchoFrame, std::max(1, Filas) * FAltoFrame);
  for (int i = 0; i < Frames(); ++i) {
    L.Estampar(FFrames[i], (i % C) * FAnchoFrame, (i / C) * FAltoFrame);
  }
  L.Poner(0, L.Alto() - 1, Transparente);
  return L;
}

std::string Hoja::SeccionIni() const {
  const int C = Columnas();
  const int Filas = (Frames() + C - 1) / C;
  std::string S = "[" + FNombre + "]\n";
  S += "Fichero=" + FFichero + "\n";
  S += std::string("Transparent=") + (FTransparent ? "1" : "0") + "\n";
  S += "FramesH=" + std::to_string(C) + "\n";
  S += "FramesV=" + std::to_string(std::max(1, Filas)) + "\n";
  if (FTipoDraw != 0) S += "TipoDraw=" + std::to_string(FTipoDraw) + "\n";
  if (FAlpha != 255) S += "Alpha=" + std::to_string(FAlpha) + "\n";
  return S + "\n";
}

}  // namespace assets
