// Colours and shading ramps of the pixel-art framework.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace assets {

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color&) const = default;
  bool Opaco() const { return a >= 128; }
};

inline constexpr Color Transparente{0, 0, 0, 0};

Color Rgb(int R, int G, int B, int A = 255);
// "#rrggbb" or "rrggbb", with an optional alpha "rrggbbaa"; false when malformed.
bool LeerColorHex(const std::string& Texto, Color& C);
// Linear mix: T 0 gives A, 1 gives B (alpha mixed too).
Color Mezcla(Color A, Color B, double T);
Color ConAlfa(Color C, int A);
// Source-over compositing of Arriba on Abajo.
Color Componer(Color Abajo, Color Arriba);

// Five tones of one material, from deep shadow to highlight. Shadows lean
// towards blue-violet and lights towards warm yellow, the usual pixel-art ramp.
struct Tonos {
  Color Hondo, Sombra, Base, Luz, Brillo;
};
Tonos Rampa(Color Base);

}  // namespace assets
