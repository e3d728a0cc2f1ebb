// Country flags drawn from short shape lists, written as small GIF pictures.
//
//   fondo RRGGBB
//   franjas horizontal|vertical COLOUR WEIGHT COLOUR WEIGHT ...
//   rectangulo COLOUR X0 Y0 X1 Y1
//   cruz COLOUR CX CY THICKNESS          a horizontal and a vertical bar through (CX, CY)
//   aspa COLOUR THICKNESS                both diagonals
//   disco COLOUR CX CY RADIUS
//   anillo COLOUR CX CY INNER OUTER FROM TO   a ring arc, angles in degrees counter-clockwise
//   triangulo COLOUR X0 Y0 X1 Y1 X2 Y2
//   estrella COLOUR CX CY RADIUS         five points
//
// Positions are fractions of the width (x) and height (y); thicknesses and radii are
// fractions of the height. Shapes are painted in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assets {

constexpr int AnchoBandera = 32, AltoBandera = 20;

// Draws one flag description into RGB pixels (AnchoBandera x AltoBandera x 3).
bool DibujarBandera(const std::string& Descripcion, std::vector<uint8_t>& Rgb, std::string& Error);

// A GIF image of RGB pixels; colours beyond 256 are reduced.
std::vector<uint8_t> CodificarGif(const std::vector<uint8_t>& Rgb, int Ancho, int Alto, std::string& Error);

}  // namespace assets
