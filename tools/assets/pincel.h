// Features shared by the creatures: eyes, mouths, outlines and little effects.
#pragma once

#include "tools/assets/catalogo.h"
#include "tools/assets/lienzo.h"

namespace assets {

enum class Mirada { Abierta, Cerrada, Cruz, Espiral, Enfadada, Feliz };

struct Rostro {
  Color Tinta, Blanco, Iris, Rubor, Boca, Lengua;
};
Rostro RostroComun(Catalogo& Cat);

// A big eye of radius R x (R * 1.25) centred on (Cx, Cy), looking towards (Mx, My) in -1..1.
void Ojo(Lienzo& L, const Rostro& Ro, double Cx, double Cy, double R, Mirada M, double Mx = 0.3, double My = 0.1);
// A little star of five points used for dizziness and sparkles.
void Estrella(Lienzo& L, double Cx, double Cy, double R, Color Relleno, Color Borde);
// A glass bubble of radii Rx, Ry: faint body, bright rim and highlights, all in Tinte
// (near white so a colour modulation tints it). Goes on an alpha sheet.
void PintarBurbuja(Lienzo& L, double Cx, double Cy, double Rx, double Ry, Color Tinte);
// Rings the picture with the outline ink and keeps the bottom-left pixel clear.
void Entintar(Lienzo& L, Color Tinta);

}  // namespace assets
