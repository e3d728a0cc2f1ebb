// The item pictures: small fruit and food dropped by enemies, the big end-of-stage
// fruit, the time gifts and the special gifts.
#pragma once

#include <vector>

#include "tools/assets/catalogo.h"
#include "tools/assets/lienzo.h"

namespace assets {

// Draws FrutasEnemigos, FrutasBaston, Frutas and Regalos into the catalogue. Runs before
// the art's stand-in items, which only fill sheets that do not exist yet.
bool DibujarObjetos(Catalogo& Cat);

// Drawing on a canvas in a 32-unit square scaled by E, so one picture serves both the
// small items and the big fruit.
struct Pincel {
  Lienzo& L;
  double E = 1.0;
  double Dx = 0.0, Dy = 0.0;  // offset in units, to centre a 32-unit picture on a larger cell

  double X(double V) const { return (V + Dx) * E; }
  double Y(double V) const { return (V + Dy) * E; }
  void Bola(double Cx, double Cy, double Rx, double Ry, Color C, bool Brillo = true) const {
    L.Bola(X(Cx), Y(Cy), Rx * E, Ry * E, Rampa(C), Brillo);
  }
  void Elipse(double Cx, double Cy, double Rx, double Ry, Color C) const { L.Elipse(X(Cx), Y(Cy), Rx * E, Ry * E, C); }
  void Linea(double X0, double Y0, double X1, double Y1, double G, Color C) const {
    L.Linea(X(X0), Y(Y0), X(X1), Y(Y1), G * E, C);
  }
  void Anillo(double Cx, double Cy, double Rx, double Ry, double G, Color C) const {
    L.Anillo(X(Cx), Y(Cy), Rx * E, Ry * E, G * E, C);
  }
  void Poli(std::vector<Punto> P, Color C) const {
    for (Punto& Q : P) Q = {X(Q.x), Y(Q.y)};
    L.Poligono(P, C);
  }
  void Rect(double X0, double Y0, double W, double H, Color C) const {
    Poli({{X0, Y0}, {X0 + W, Y0}, {X0 + W, Y0 + H}, {X0, Y0 + H}}, C);
  }
};

// The food pictures, shared by the enemy fruit and the time gifts. Kind 0..N-1.
int ComidasDisponibles();
void DibujarComida(const Pincel& P, int Tipo);
// The eleven big end-of-stage fruits, frame order.
void DibujarFrutaGrande(const Pincel& P, int Frame);
// The special gift of kind 0..49, each showing what it does.
void DibujarRegalo(const Pincel& P, int Tipo, Color Tinta);

}  // namespace assets
