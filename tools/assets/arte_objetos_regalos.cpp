// The fifty special gifts. Each picture says what the gift does: candies for better
// shots, a shoe for speed, umbrellas that skip stages, potions that sweep the stage
// with an element, a clock that freezes the enemies, a bell, bombs, a necklace...
#include <cmath>
#include <numbers>

#include "tools/assets/arte_objetos.h"
#include "tools/assets/pincel.h"

namespace assets {

namespace {

constexpr double Pi = std::numbers::pi;
// Shared gold, silver, warm white and dark tones.
const Color Oro = Rgb(250, 200, 50), Plata = Rgb(210, 216, 228), Blanco = Rgb(250, 248, 240), Negro = Rgb(52, 44, 60);

// The wrapper ends are four-point arrows in the light tone. Four white stripes leave the centre
// every π/2, turned 0.6 rad, each 8 long inside the ball of radius 9.
void Caramelo(const Pincel& P, Color C) {
  const Tonos T = Rampa(C);
  P.Poli({{2, 9}, {9, 16}, {2, 23}, {4, 16}}, T.Luz);
  P.Poli({{30, 9}, {23, 16}, {30, 23}, {28, 16}}, T.Luz);
  P.Bola(16, 16, 9, 9, C);
  for (int I = 0; I < 4; ++I) {
    const double A = I * Pi / 2;
    P.Linea(16, 16, 16 + 8 * std::cos(A + 0.6), 16 + 8 * std::sin(A + 0.6), 2, Blanco);
  }
}

void Zapato(const Pincel& P) {
  P.Poli({{4, 10}, {13, 8}, {16, 16}, {28, 19}, {29, 25}, {4, 25}}, Rgb(230, 50, 50));
  P.Rect(3, 24, 27, 4, Blanco);
  P.Linea(8, 13, 13, 12, 1, Blanco);
  P.Linea(9, 17, 14, 16, 1, Blanco);
  P.Poli({{2, 15}, {0, 13}, {0, 19}}, Rgb(120, 200, 255));  // speed lines
  P.Linea(0, 22, 3, 22, 1, Rgb(120, 200, 255));
}

// The canopy is a half-ellipse from (2, 15) over the top to (30, 15), with two shadow ribs.
// Estrellas white dots at Y 9 are spaced 4 units from X 10; 3 dots sit at 10, 14 and 18. Cases 4
// to 6 pass 3, 5 and 7.
void Paraguas(const Pincel& P, Color C, int Estrellas) {
  std::vector<Punto> Cupula;
  for (int I = 0; I <= 16; ++I) Cupula.push_back({16 - 14 * std::cos(I * Pi / 16), 15 - 12 * std::sin(I * Pi / 16)});
  P.Poli(Cupula, C);
  const Tonos T = Rampa(C);
  P.Linea(9, 14, 14, 4, 0.8, T.Sombra);
  P.Linea(23, 14, 18, 4, 0.8, T.Sombra);
  P.Linea(16, 3, 16, 27, 1.5, Rgb(120, 80, 50));
  P.Anillo(13, 27, 3, 3, 1.3, Rgb(120, 80, 50));
  for (int I = 0; I < Estrellas; ++I) P.Elipse(10 + I * 4, 9, 1, 1, Blanco);
}

void Anillo(const Pincel& P, Color Piedra) {
  // The gold band is drawn before the stone so the stone sits on top of it.
  P.Anillo(16, 20, 9, 8, 2.2, Oro);
  P.Bola(16, 10, 5, 5, Piedra);
  P.Linea(12, 12, 20, 12, 1, Rampa(Oro).Sombra);
}

// Cap, fuse, spark and body come in that order. Rayo adds the yellow bolt for case 36; case 10
// leaves it out.
void Bomba(const Pincel& P, Color C, bool Rayo) {
  P.Rect(19, 6, 5, 5, Plata);
  P.Linea(22, 6, 26, 2, 1.2, Rgb(160, 120, 80));
  P.Bola(27, 2, 2.5, 2.5, Rgb(255, 190, 40), false);
  P.Bola(15, 18, 11, 11, C);
  if (Rayo) P.Poli({{15, 11}, {11, 19}, {15, 19}, {13, 26}, {20, 16}, {16, 16}, {18, 11}}, Rgb(255, 230, 60));
}

void Corona(const Pincel& P) {
  // The crown's three points are at (3, 9), (16, 6) and (29, 9), where the white balls are placed.
  P.Poli({{4, 26}, {3, 9}, {10, 17}, {16, 6}, {22, 17}, {29, 9}, {28, 26}}, Oro);
  P.Rect(4, 22, 24, 4, Rampa(Oro).Sombra);
  P.Bola(9, 24, 1.8, 1.8, Rgb(230, 40, 60));
  P.Bola(16, 24, 1.8, 1.8, Rgb(60, 140, 250));
  P.Bola(23, 24, 1.8, 1.8, Rgb(60, 200, 90));
  for (const auto& Q : {std::pair{3.0, 9.0}, {16.0, 6.0}, {29.0, 9.0}}) P.Bola(Q.first, Q.second, 1.8, 1.8, Blanco);
}

void Piruleta(const Pincel& P) {
  P.Rect(15, 20, 2.5, 12, Blanco);
  const Color Arco[] = {Rgb(240, 60, 70), Rgb(255, 160, 40), Rgb(250, 230, 60), Rgb(80, 200, 90), Rgb(70, 140, 250), Rgb(170, 90, 230)};
  // Six discs, each with a radius 2 smaller (12, 10, 8, 6, 4, 2), give concentric rainbow bands.
  P.Bola(16, 12, 12, 12, Arco[0]);
  for (int K = 1; K < 6; ++K) P.Elipse(16, 12, 12 - K * 2, 12 - K * 2, Arco[K]);
  P.Elipse(12, 7, 2.5, 1.5, Blanco);
}

void Trofeo(const Pincel& P) {
  // The handles go first so the cup covers their inner halves.
  P.Anillo(6, 11, 4, 5, 1.5, Oro);
  P.Anillo(26, 11, 4, 5, 1.5, Oro);
  P.Poli({{6, 4}, {26, 4}, {24, 14}, {19, 19}, {13, 19}, {8, 14}}, Oro);
  P.Rect(14, 18, 4, 5, Rampa(Oro).Sombra);
  P.Rect(9, 23, 14, 5, Rgb(140, 80, 40));
  // Estrella works on the canvas in pixels, so the centre goes through P.X and P.Y and the radius
  // is scaled by P.E.
  Estrella(P.L, P.X(16), P.Y(10), 3.5 * P.E, Blanco, Rampa(Oro).Hondo);
}

// Simbolo 0, 1 and 2 add a drop, a bolt or a flame (cases 14 to 16). Any other value leaves the
// bottle plain.
void Pocion(const Pincel& P, Color C, int Simbolo) {
  P.Rect(13, 2, 6, 3, Rgb(160, 110, 70));
  P.Rect(14, 5, 4, 5, Rgb(210, 235, 250));
  P.Bola(16, 20, 11, 10, Rgb(210, 235, 250));
  P.Elipse(16, 22, 9.5, 7.5, C);
  P.Elipse(11, 15, 2, 3, Blanco);
  if (Simbolo == 0) P.Poli({{16, 16}, {19, 23}, {16, 26}, {13, 23}}, Blanco);  // drop
  if (Simbolo == 1) P.Poli({{17, 15}, {13, 22}, {16, 22}, {14, 28}, {20, 20}, {17, 20}, {19, 15}}, Blanco);  // bolt
  if (Simbolo == 2) P.Poli({{16, 15}, {20, 22}, {18, 27}, {14, 27}, {12, 22}, {15, 21}}, Rgb(255, 240, 150));  // flame
}

void Carta(const Pincel& P, int Frame) {
  P.Rect(4, 1, 24, 30, Oro);
  P.Rect(6, 3, 20, 26, Blanco);
  // A side canvas at 0.6 scale: 32*E*0.6 pixels, truncated. E 2 gives 38.
  Lienzo Mini(static_cast<int>(32 * P.E * 0.6), static_cast<int>(32 * P.E * 0.6));
  DibujarFrutaGrande(Pincel{Mini, P.E * 0.6}, Frame);
  // Stamped at unit 6.4. The mini picture spans 19.2 units, so it ends at 25.6 with equal margins
  // on both sides.
  P.L.Estampar(Mini, static_cast<int>(P.X(6.4)), static_cast<int>(P.Y(6.4)));
  // Draws Frame+1 red dots, at most 11, six to a row. Frame 7 gives 6 dots at Y 26 and 2 at Y 28.
  for (int I = 0; I <= Frame && I < 11; ++I) P.Elipse(7.5 + (I % 6) * 3.4, 26 + (I / 6) * 2, 0.8, 0.8, Rgb(230, 60, 80));
}

void Varita(const Pincel& P) {
  P.Linea(6, 29, 18, 14, 2.2, Rgb(90, 60, 150));
  P.Linea(7, 28, 9, 25.5, 2.2, Blanco);
  Estrella(P.L, P.X(21), P.Y(10), 8 * P.E, Rgb(255, 230, 80), Rgb(170, 110, 20));
  for (const auto& Q : {std::pair{5.0, 8.0}, {28.0, 22.0}, {12.0, 4.0}}) P.Elipse(Q.first, Q.second, 1, 1, Rgb(255, 255, 200));
}

void BolaCristal(const Pincel& P) {
  P.Poli({{8, 30}, {24, 30}, {21, 24}, {11, 24}}, Rgb(150, 90, 50));
  P.Bola(16, 14, 11, 11, Rgb(170, 140, 255));
  // The glow colour has alpha 200, so the ball shows through it.
  P.Elipse(17, 16, 4, 3, Rgb(240, 230, 255, 200));
  P.Elipse(11, 9, 2.5, 2, Blanco);
}

void Libro(const Pincel& P) {
  P.Poli({{5, 5}, {25, 3}, {27, 27}, {7, 29}}, Rgb(120, 50, 150));
  P.Poli({{7, 29}, {27, 27}, {27, 29}, {8, 31}}, Blanco);
  P.Linea(8, 5, 9, 29, 1.5, Rgb(80, 30, 100));
  Estrella(P.L, P.X(17), P.Y(16), 6 * P.E, Oro, Rgb(160, 100, 20));
}

void Amuleto(const Pincel& P) {
  P.Linea(8, 2, 16, 8, 1, Oro);
  P.Linea(24, 2, 16, 8, 1, Oro);
  P.Bola(16, 18, 10, 10, Oro);
  P.Elipse(16, 18, 7, 4.5, Blanco);
  P.Bola(16, 18, 3.5, 3.5, Rgb(60, 150, 220));
  P.Elipse(16, 18, 1.4, 1.4, Negro);
}

void ArcoIris(const Pincel& P) {
  const Color Arco[] = {Rgb(240, 60, 70), Rgb(255, 160, 40), Rgb(250, 230, 60), Rgb(80, 200, 90), Rgb(70, 140, 250), Rgb(170, 90, 230)};
  // Six half-discs with radii 15 down to 5 around (16, 24), all at Y 24 or less. Each smaller one
  // paints over the larger, leaving 2-unit bands.
  for (int K = 0; K < 6; ++K) {
    std::vector<Punto> Media;
    const double R = 15 - K * 2;
    for (int I = 0; I <= 20; ++I) Media.push_back({16 - R * std::cos(I * Pi / 20), 24 - R * std::sin(I * Pi / 20)});
    P.Poli(Media, Arco[K]);
  }
  // Clouds on both sides cover the arch ends.
  for (int I = 0; I < 3; ++I) P.Bola(4 + I * 4, 25, 4, 3, Blanco, false);
  for (int I = 0; I < 3; ++I) P.Bola(20 + I * 4, 25, 4, 3, Blanco, false);
}

void Reloj(const Pincel& P) {
  P.Bola(7, 6, 4, 4, Oro);
  P.Bola(25, 6, 4, 4, Oro);
  P.Linea(8, 27, 5, 30, 2, Rampa(Oro).Sombra);
  P.Linea(24, 27, 27, 30, 2, Rampa(Oro).Sombra);
  P.Bola(16, 17, 12, 12, Rgb(240, 70, 70));
  P.Elipse(16, 17, 9, 9, Blanco);
  for (int I = 0; I < 12; I += 3) P.Elipse(16 + 7 * std::cos(I * Pi / 6), 17 + 7 * std::sin(I * Pi / 6), 0.8, 0.8, Negro);
  P.Linea(16, 17, 16, 11, 1.3, Negro);
  P.Linea(16, 17, 20, 19, 1.3, Negro);
  P.Poli({{28, 3}, {31, 0}, {31, 5}}, Rgb(150, 220, 255));  // frost sparkle: the clock freezes
}

void Dinamita(const Pincel& P) {
  for (int I = 0; I < 3; ++I) P.Rect(6 + I * 7, 10, 6.5, 19, Rgb(220, 50, 40));
  P.Rect(5, 17, 22, 4, Rgb(60, 50, 50));
  P.Linea(16, 10, 20, 3, 1.2, Rgb(160, 120, 80));
  Estrella(P.L, P.X(21), P.Y(3), 3.5 * P.E, Rgb(255, 230, 80), Rgb(220, 90, 20));
}

void Campana(const Pincel& P) {
  P.Anillo(16, 4, 2.5, 2.5, 1.2, Rampa(Oro).Sombra);
  // The bell body; the ball after it rounds the crown.
  P.Poli({{9, 11}, {16, 6}, {23, 11}, {25, 22}, {29, 26}, {3, 26}, {7, 22}}, Oro);
  P.Bola(16, 12, 7, 6, Oro);
  P.Bola(16, 28, 3, 3, Rampa(Oro).Sombra);
  P.Linea(10, 13, 9, 22, 1.2, Rampa(Oro).Luz);
}

void Corazon(const Pincel& P, Color C) {
  P.Bola(11, 12, 7, 7, C);
  P.Bola(21, 12, 7, 7, C);
  // The triangle's top corners at 4.5 and 27.5 meet the outer sides of the two lobes, which span
  // 4..28.
  P.Poli({{4.5, 14}, {27.5, 14}, {16, 29}}, C);
  P.Elipse(9, 10, 2, 1.5, Blanco);
}

void Concha(const Pincel& P) {
  std::vector<Punto> Abanico;
  // A 13-point fan of radius 14 around (16, 26), on the side of smaller Y.
  for (int I = 0; I <= 12; ++I) Abanico.push_back({16 - 14 * std::cos(I * Pi / 12), 26 - 14 * std::sin(I * Pi / 12)});
  P.Poli(Abanico, Rgb(255, 180, 170));
  // Five ribs every π/6, of length 13, stay inside the fan edge.
  for (int I = 1; I < 6; ++I) P.Linea(16, 26, 16 - 13 * std::cos(I * Pi / 6), 26 - 13 * std::sin(I * Pi / 6), 0.8, Rgb(220, 120, 120));
  P.Rect(6, 26, 20, 4, Rgb(240, 150, 150));
  P.Bola(16, 22, 5, 5, Rgb(245, 245, 255));
}

void Collar(const Pincel& P) {
  for (int I = 0; I < 14; ++I) {
    // Beads spread from 0.1π to 0.9π in 13 equal steps. Sin is positive there, so the string hangs
    // below Y 8 to at most 23, and the pendant goes under it at 26.
    const double A = Pi * 0.1 + I * Pi * 0.8 / 13;
    P.Bola(16 + 12 * std::cos(A), 8 + 15 * std::sin(A), 2.6, 2.6, Rgb(245, 240, 255));
  }
  P.Bola(16, 26, 4, 4, Rgb(255, 110, 170));
}

void Cofre(const Pincel& P) {
  P.Rect(3, 14, 26, 15, Rgb(160, 90, 40));
  P.Bola(16, 14, 13, 7, Rgb(180, 100, 45));
  P.Rect(3, 14, 26, 2, Oro);
  P.Rect(3, 26, 26, 2, Oro);
  P.Rect(14, 13, 4, 6, Oro);
  for (const auto& Q : {std::pair{8.0, 8.0}, {23.0, 9.0}}) P.Bola(Q.first, Q.second, 2, 2, Oro);
}

void Caja(const Pincel& P) {
  P.Rect(4, 12, 24, 17, Rgb(80, 170, 240));
  P.Rect(3, 9, 26, 5, Rgb(110, 190, 250));
  P.Rect(14, 9, 4, 20, Rgb(240, 60, 90));
  P.Bola(11, 6, 4.5, 3.5, Rgb(240, 60, 90));
  P.Bola(21, 6, 4.5, 3.5, Rgb(240, 60, 90));
}

void Moneda(const Pincel& P, Color C, bool Estrellita) {
  P.Bola(16, 16, 12, 12, C);
  P.Anillo(16, 16, 9, 9, 1, Rampa(C).Sombra);
  // Estrellita picks a star face (case 43) over the upright bar (case 42).
  if (Estrellita) Estrella(P.L, P.X(16), P.Y(16), 5 * P.E, Rampa(C).Luz, Rampa(C).Hondo);
  else P.Rect(14.5, 10, 3, 12, Rampa(C).Luz);
}

void Cohete(const Pincel& P) {
  P.Poli({{6, 30}, {10, 22}, {14, 26}}, Rgb(255, 160, 40));
  P.Poli({{4, 20}, {12, 16}, {16, 20}, {12, 28}}, Rgb(220, 50, 60));
  P.Poli({{10, 22}, {25, 7}, {30, 2}, {25, 12}, {14, 26}}, Plata);
  P.Bola(22, 10, 2.6, 2.6, Rgb(90, 170, 250));
  P.Poli({{26, 3}, {30, 2}, {29, 6}}, Rgb(220, 50, 60));
}

void Calavera(const Pincel& P) {
  P.Bola(16, 13, 11, 10, Rgb(240, 235, 220));
  P.Rect(10, 20, 12, 7, Rgb(240, 235, 220));
  P.Elipse(12, 13, 3, 3.5, Negro);
  P.Elipse(20, 13, 3, 3.5, Negro);
  P.Poli({{16, 17}, {14, 21}, {18, 21}}, Negro);
  for (int I = 0; I < 3; ++I) P.Linea(13 + I * 3, 23, 13 + I * 3, 27, 0.8, Negro);
}

void Diamante(const Pincel& P, Color Tinta) {
  // Uses fixed light-blue tones and ignores the per-type colour. The gem is outlined with Tinta
  // before PintarBurbuja, which is why DibujarRegalo returns for type 46 without outlining again.
  const Tonos T = Rampa(Rgb(120, 230, 255));
  P.Poli({{8, 12}, {12, 7}, {20, 7}, {24, 12}, {16, 25}}, T.Base);
  P.Poli({{8, 12}, {24, 12}, {16, 25}}, T.Sombra);
  P.Poli({{12, 12}, {20, 12}, {16, 25}}, T.Base);
  P.Poli({{12, 7}, {16, 12}, {20, 7}}, T.Luz);
  P.L.Contorno(Tinta);
  PintarBurbuja(P.L, 20, 20, 18, 18, Rgb(235, 250, 255));
}

void Llave(const Pincel& P) {
  P.Anillo(9, 10, 6, 6, 2.5, Oro);
  P.Linea(13, 14, 27, 28, 2.6, Oro);
  P.Linea(21, 22, 24, 19, 2.2, Oro);
  P.Linea(25, 26, 28, 23, 2.2, Oro);
}

void Medalla(const Pincel& P) {
  P.Poli({{9, 2}, {14, 2}, {18, 14}, {13, 14}}, Rgb(60, 130, 230));
  P.Poli({{23, 2}, {18, 2}, {14, 14}, {19, 14}}, Rgb(230, 60, 80));
  P.Bola(16, 21, 9, 9, Oro);
  Estrella(P.L, P.X(16), P.Y(21), 5.5 * P.E, Rampa(Oro).Luz, Rampa(Oro).Hondo);
}

void Herradura(const Pincel& P) {
  std::vector<Punto> Arco;
  // The outer arc of radius 12 runs from angle -0.3 to π+0.3. The inner arc of radius 7 is traced
  // backwards, closing a band 5 units thick that opens towards smaller Y.
  for (int I = 0; I <= 16; ++I) Arco.push_back({16 - 12 * std::cos(-0.3 + I * (Pi + 0.6) / 16), 16 + 12 * std::sin(-0.3 + I * (Pi + 0.6) / 16)});
  for (int I = 16; I >= 0; --I) Arco.push_back({16 - 7 * std::cos(-0.3 + I * (Pi + 0.6) / 16), 16 + 7 * std::sin(-0.3 + I * (Pi + 0.6) / 16)});
  P.Poli(Arco, Plata);
  // Nail holes sit at radius 9.5, between the two arcs, at angles 0.1 to 3.0.
  for (int I = 0; I < 6; ++I) P.Elipse(16 - 9.5 * std::cos(0.1 + I * 0.58), 16 + 9.5 * std::sin(0.1 + I * 0.58), 0.8, 0.8, Negro);
  Estrella(P.L, P.X(16), P.Y(9), 3 * P.E, Rgb(255, 240, 120), Rgb(180, 120, 20));
}

}  // namespace

void DibujarRegalo(const Pincel& P, int Tipo, Color Tinta) {
  const Color Azul = Rgb(70, 140, 250), Amarillo = Rgb(250, 220, 50), Rojo = Rgb(235, 55, 60);
  // Types 17 to 27 are the cards, with frames 0 to 10. The default case draws the horseshoe for 49
  // and for any value not listed.
  if (Tipo >= 17 && Tipo <= 27) {
    Carta(P, Tipo - 17);
  } else {
    switch (Tipo) {
      case 0: Caramelo(P, Azul); break;
      case 1: Caramelo(P, Amarillo); break;
      case 2: Caramelo(P, Rojo); break;
      case 3: Zapato(P); break;
      case 4: Paraguas(P, Rgb(250, 210, 50), 3); break;
      case 5: Paraguas(P, Rgb(240, 80, 130), 5); break;
      case 6: Paraguas(P, Rgb(150, 90, 230), 7); break;
      case 7: Anillo(P, Rojo); break;
      case 8: Anillo(P, Azul); break;
      case 9: Anillo(P, Rgb(70, 200, 90)); break;
      case 10: Bomba(P, Rgb(70, 64, 90), false); break;
      case 11: Corona(P); break;
      case 12: Piruleta(P); break;
      case 13: Trofeo(P); break;
      case 14: Pocion(P, Rgb(60, 140, 250), 0); break;
      case 15: Pocion(P, Rgb(250, 210, 40), 1); break;
      case 16: Pocion(P, Rgb(240, 80, 40), 2); break;
      case 28: Varita(P); break;
      case 29: BolaCristal(P); break;
      case 30: Libro(P); break;
      case 31: Amuleto(P); break;
      case 32: ArcoIris(P); break;
      case 33: Reloj(P); break;
      case 34: Dinamita(P); break;
      case 35: Campana(P); break;
      case 36: Bomba(P, Rgb(60, 90, 200), true); break;
      case 37: Corazon(P, Rgb(230, 30, 70)); break;
      case 38: Concha(P); break;
      case 39: Collar(P); break;
      case 40: Cofre(P); break;
      case 41: Caja(P); break;
      case 42: Moneda(P, Plata, false); break;
      case 43: Moneda(P, Oro, true); break;
      case 44: Cohete(P); break;
      case 45: Calavera(P); break;
      case 46: Diamante(P, Tinta); return;  // already outlined under its bubble
      case 47: Llave(P); break;
      case 48: Medalla(P); break;
      default: Herradura(P); break;
    }
  }
  // Every drawing except the diamond is outlined here, after everything inside it has been
  // painted.
  P.L.Contorno(Tinta);
}

}  // namespace assets
