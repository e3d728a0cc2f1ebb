/*
 * Implements the colour helpers: hex parsing, linear mixing, source-over compositing and the
 * five-tone ramp. Rampa converts the base to HSV with AHsv, shifts hue, saturation and value for
 * each tone, and converts back with DeHsv. Limitar rounds and clamps every channel to 0..255.
 */
#include "tools/assets/color.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>

namespace assets {

namespace {

uint8_t Limitar(double V) { return static_cast<uint8_t>(std::clamp(std::lround(V), 0L, 255L)); }

void AHsv(Color C, double& H, double& S, double& V) {
  const double R = C.r / 255.0, G = C.g / 255.0, B = C.b / 255.0;
  const double Max = std::max({R, G, B}), Min = std::min({R, G, B}), D = Max - Min;
  V = Max;
  S = Max > 0 ? D / Max : 0;
  if (D <= 0) {
    H = 0;
  } else if (Max == R) {
    // Adding 6 before fmod keeps red-dominant hues positive when G < B; e.g. R=1, G=0, B=0.5 gives
    // (-0.5+6) mod 6 = 5.5, which is hue 330.
    H = 60 * std::fmod((G - B) / D + 6, 6);
  } else if (Max == G) {
    H = 60 * ((B - R) / D + 2);
  } else {
    H = 60 * ((R - G) / D + 4);
  }
}

Color DeHsv(double H, double S, double V, uint8_t A) {
  H = std::fmod(H + 360, 360);
  S = std::clamp(S, 0.0, 1.0);
  V = std::clamp(V, 0.0, 1.0);
  const double C = V * S, X = C * (1 - std::fabs(std::fmod(H / 60, 2) - 1)), M = V - C;
  double R = 0, G = 0, B = 0;
  // The 60-degree sector of H chooses which two channels take C and X; the third stays 0 until M
  // is added.
  switch (static_cast<int>(H / 60) % 6) {
    case 0: R = C; G = X; break;
    case 1: R = X; G = C; break;
    case 2: G = C; B = X; break;
    case 3: G = X; B = C; break;
    case 4: R = X; B = C; break;
    default: R = C; B = X; break;
  }
  return Color{Limitar((R + M) * 255), Limitar((G + M) * 255), Limitar((B + M) * 255), A};
}

// Moves a hue a little towards a target hue along the shorter way round.
double Girar(double H, double Hacia, double Cuanto) {
  // D is the signed difference in degrees, taken the short way round; e.g. H 350 towards 10 gives
  // fmod(200,360)-180 = 20, so the hue moves up by at most Cuanto instead of down by 340. Results
  // past 360 are wrapped later by DeHsv.
  double D = std::fmod(Hacia - H + 540, 360) - 180;
  return H + std::clamp(D, -Cuanto, Cuanto);
}

}  // namespace

Color Rgb(int R, int G, int B, int A) {
  return Color{static_cast<uint8_t>(R), static_cast<uint8_t>(G), static_cast<uint8_t>(B), static_cast<uint8_t>(A)};
}

bool LeerColorHex(const std::string& Texto, Color& C) {
  std::string T = Texto;
  if (!T.empty() && T[0] == '#') T.erase(0, 1);
  if (T.size() != 6 && T.size() != 8) return false;
  for (char Ch : T) {
    if (!std::isxdigit(static_cast<unsigned char>(Ch))) return false;
  }
  // Every character was checked as a hex digit, so strtoul reads the whole text; eight digits fit
  // because unsigned long holds at least 32 bits.
  const unsigned long V = std::strtoul(T.c_str(), nullptr, 16);
  if (T.size() == 6) {
    C = Rgb((V >> 16) & 255, (V >> 8) & 255, V & 255);
  } else {
    C = Rgb((V >> 24) & 255, (V >> 16) & 255, (V >> 8) & 255, V & 255);
  }
  return true;
}

Color Mezcla(Color A, Color B, double T) {
  return Color{Limitar(A.r + (B.r - A.r) * T), Limitar(A.g + (B.g - A.g) * T), Limitar(A.b + (B.b - A.b) * T),
               Limitar(A.a + (B.a - A.a) * T)};
}

Color ConAlfa(Color C, int A) {
  C.a = static_cast<uint8_t>(std::clamp(A, 0, 255));
  return C;
}

Color Componer(Color Abajo, Color Arriba) {
  // An opaque top or an empty bottom needs no blending, and this shortcut also avoids dividing by
  // a zero Ao.
  if (Arriba.a == 255 || Abajo.a == 0) return Arriba;
  if (Arriba.a == 0) return Abajo;
  const double Aa = Arriba.a / 255.0, Ab = Abajo.a / 255.0;
  // Ao is the combined coverage; each channel is weighted by its layer's share and divided by Ao.
  // E.g. red at alpha 128 over opaque blue gives alpha 255, red 128 and blue 127.
  const double Ao = Aa + Ab * (1 - Aa);
  auto Canal = [&](uint8_t Cb, uint8_t Ca) { return Limitar((Ca * Aa + Cb * Ab * (1 - Aa)) / Ao); };
  return Color{Canal(Abajo.r, Arriba.r), Canal(Abajo.g, Arriba.g), Canal(Abajo.b, Arriba.b), Limitar(Ao * 255)};
}

Tonos Rampa(Color Base) {
  double H, S, V;
  AHsv(Base, H, S, V);
  // Bases with saturation under 0.08 keep their hue and saturation, so the ramp does not tint
  // greys; only their value changes.
  const bool Gris = S < 0.08;
  auto Tono = [&](double Giro, double Hacia, double DS, double DV) {
    return DeHsv(Gris ? H : Girar(H, Hacia, Giro), S + (Gris ? 0 : DS), V + DV, Base.a);
  };
  Tonos T;
  // Shadows turn up to 28 degrees towards hue 250 and drop value by 0.42. The lights below turn
  // towards hue 60 and lose saturation.
  T.Hondo = Tono(28, 250, 0.12, -0.42);
  T.Sombra = Tono(14, 250, 0.08, -0.22);
  T.Base = Base;
  T.Luz = Tono(12, 60, -0.12, 0.14);
  T.Brillo = Tono(18, 60, -0.35, 0.3);
  return T;
}

}  // namespace assets
