// The eight enemy kinds, each as a sheet of eight groups: walking right and left,
// angry right and left, trapped in the three bubble phases, and the death flight.
#include <cmath>
#include <string>
#include <vector>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"

namespace assets {

namespace {

constexpr double Pi = 3.14159265358979;
// Frames per group. Each kind reads f from 0 to 3, and Murcibola and Saltarin index four-entry
// tables with it, so this value and those tables must change together.
constexpr int FramesGrupo = 4;

// Holds the body and detail ramps plus the shared face. The normal and angry styles built in
// DibujarEnemigos differ only in Cuerpo.
struct Estilo {
  Tonos Cuerpo, Detalle;
  Rostro Ro;
};

using Dibujo = Lienzo (*)(const Estilo&, int f, Mirada M);

// Kind 1: a round horned hopper on stubby legs.
Lienzo Cornito(const Estilo& E, int f, Mirada M) {
  // Bob lifts the body 1 px on odd frames. Paso moves the two feet 3 px in opposite directions on
  // frames 0 and 2. The back foot is drawn before the body and the front foot after it.
  Lienzo L(40, 42);
  const double Bob = (f % 2) ? 1 : 0, Paso = (f == 0) ? 3 : (f == 2 ? -3 : 0);
  L.Elipse(14 - Paso, 37.5, 5, 3, E.Cuerpo.Hondo);
  L.Poligono({{21, 13 - Bob}, {27, 1 - Bob}, {27, 14 - Bob}}, E.Detalle.Base);
  L.Bola(20, 25 - Bob, 14, 12.5, E.Cuerpo);
  L.Elipse(26 + Paso, 37.5, 5, 3, E.Cuerpo.Sombra);
  L.Poligono({{7, 22 - Bob}, {2, 18 - Bob}, {6, 28 - Bob}}, E.Cuerpo.Sombra);
  // Entintar runs after the body parts. The eye, mouth and teeth are drawn afterwards, so they
  // come out over the ink.
  Entintar(L, E.Ro.Tinta);
  Ojo(L, E.Ro, 28, 21 - Bob, 4.2, M, 0.6, 0.1);
  L.Poligono({{26, 30 - Bob}, {34, 30 - Bob}, {30, 33 - Bob}}, E.Ro.Boca);
  L.Poner(28, 30 - static_cast<int>(Bob), E.Ro.Blanco);
  L.Poner(32, 30 - static_cast<int>(Bob), E.Ro.Blanco);
  return L;
}

// Kind 2: a hooded caller of ghosts with glowing eyes.
Lienzo Encapuchado(const Estilo& E, int f, Mirada M) {
  Lienzo L(40, 42);
  // Ond = 1.5*sin(f*pi/2) sways the hem corners and bobs the hand orb by half as much.
  const double Ond = std::sin(f * Pi / 2) * 1.5;
  L.Poligono({{20, 2}, {33, 20}, {35 + Ond, 40}, {28, 37}, {20, 40}, {12, 37}, {5 - Ond, 40}, {8, 20}}, E.Cuerpo.Base);
  L.Poligono({{20, 2}, {8, 20}, {5 - Ond, 40}, {12, 37}, {14, 20}}, E.Cuerpo.Sombra);
  L.Poligono({{20, 2}, {24, 8}, {20, 10}}, E.Cuerpo.Luz);
  L.Elipse(24, 21, 9, 8, E.Cuerpo.Hondo);
  L.Elipse(33, 29 + Ond * 0.5, 3, 3, E.Detalle.Base);  // a little glowing orb in its hand
  Entintar(L, E.Ro.Tinta);
  L.Elipse(24, 21, 8, 7, Rgb(20, 14, 40));
  // Unless the eyes are crosses, they are two glow dots, red when angry and otherwise the light
  // detail tone, each with one white highlight pixel.
  const Color Brillo = M == Mirada::Enfadada ? Rgb(255, 70, 50) : E.Detalle.Luz;
  if (M == Mirada::Cruz) {
    Ojo(L, E.Ro, 21, 21, 2.5, M);
    Ojo(L, E.Ro, 28, 21, 2.5, M);
  } else {
    L.Elipse(21, 21, 2, 2.6, Brillo);
    L.Elipse(28, 21, 2, 2.6, Brillo);
    L.Poner(20, 20, Rgb(255, 255, 255));
    L.Poner(27, 20, Rgb(255, 255, 255));
  }
  L.Elipse(32.5, 28.5 + Ond * 0.5, 1, 1, E.Detalle.Brillo);
  return L;
}

// Kind 3: a bat ball with flapping wings.
Lienzo Murcibola(const Estilo& E, int f, Mirada M) {
  Lienzo L(40, 42);
  const double Ala[4] = {-7, 0, 6, 0};
  // Wing offsets per frame are -7, 0, 6 and 0. The loop over Lado = -1 and 1 mirrors each wing
  // around x=20 before the body covers the wing roots.
  const double A = Ala[f];
  for (int Lado : {-1, 1}) {
    const double Bx = 20 + Lado * 9;
    L.Poligono({{Bx, 17}, {20 + Lado * 19.0, 10 + A}, {20 + Lado * 17.0, 20 + A}, {20 + Lado * 19.0, 28 + A * 0.5},
                {Bx, 27}},
               E.Detalle.Sombra);
  }
  L.Poligono({{12, 12}, {14, 4}, {18, 11}}, E.Cuerpo.Base);
  L.Poligono({{22, 11}, {26, 4}, {28, 12}}, E.Cuerpo.Base);
  L.Bola(20, 21, 11, 11, E.Cuerpo);
  Entintar(L, E.Ro.Tinta);
  Ojo(L, E.Ro, 16, 19, 3.2, M, 0.4, 0.2);
  Ojo(L, E.Ro, 25, 19, 3.2, M, 0.4, 0.2);
  L.Poner(18, 27, E.Ro.Blanco);
  L.Poner(23, 27, E.Ro.Blanco);
  L.Linea(18, 26, 23, 26, 1, E.Ro.Tinta);
  return L;
}

// Kind 4: a drifting jelly with waving tentacles.
Lienzo Medusa(const Estilo& E, int f, Mirada M) {
  Lienzo L(40, 42);
  const double Fase = f * Pi / 2;
  // Four tentacles of twelve dots each. The phase shifts by 0.5 per dot along a tentacle and by 1
  // per tentacle, so neighbouring tentacles wave out of step.
  for (int k = 0; k < 4; ++k) {
    const double X = 10 + k * 6.7;
    for (int s = 0; s < 12; ++s) {
      const double Y = 24 + s * 1.3;
      L.Elipse(X + 2 * std::sin(Fase + s * 0.5 + k), Y, 1.6, 1.6, k % 2 ? E.Detalle.Base : E.Detalle.Sombra);
    }
  }
  L.Elipse(20, 20, 15, 13, E.Cuerpo.Sombra);
  // Clears a 32x5 band of the shadow ellipse back to transparent before the cap is painted, and
  // the skirt polygon then refills that band.
  L.Rect(4, 20, 32, 5, Transparente);
  L.Bola(20, 18, 15, 12.5 + 0.5 * std::sin(Fase), E.Cuerpo);
  L.Poligono({{5, 20}, {35, 20}, {35, 25}, {5, 25}}, E.Cuerpo.Sombra);
  Entintar(L, E.Ro.Tinta);
  Ojo(L, E.Ro, 15, 16, 3.4, M, 0.2, 0.3);
  Ojo(L, E.Ro, 25, 16, 3.4, M, 0.2, 0.3);
  L.Elipse(11, 22, 1.8, 1, E.Ro.Rubor);
  L.Elipse(29, 22, 1.8, 1, E.Ro.Rubor);
  return L;
}

// Kind 5: a springy hopper with long ears.
Lienzo Saltarin(const Estilo& E, int f, Mirada M) {
  Lienzo L(40, 42);
  const double Comp[4] = {0, 3, 5, 2};
  // The squash C runs 0, 3, 5 and 2 and lowers the ears and body. The four spring coils start at y
  // = 30 + 0.6C with spacing (10 - C)/4. For example, C=5 starts at 33 with a spacing of 1.25, so
  // the spring looks compressed.
  const double C = Comp[f];
  for (int k = 0; k < 4; ++k) {
    const double Y = 30 + C * 0.6 + k * (10 - C) / 4;
    L.Elipse(20, Y, 6, 1.6, k % 2 ? E.Detalle.Sombra : E.Detalle.Base);
  }
  L.Rect(13, 38, 14, 3, E.Detalle.Hondo);
  L.Elipse(13, 6 + C, 3, 8, E.Cuerpo.Base);
  L.Elipse(25, 5 + C, 3, 8, E.Cuerpo.Base);
  L.Bola(20, 20 + C, 12, 10 - C * 0.3, E.Cuerpo);
  Entintar(L, E.Ro.Tinta);
  L.Elipse(13, 7 + C, 1.3, 5, E.Ro.Rubor);
  L.Elipse(25, 6 + C, 1.3, 5, E.Ro.Rubor);
  Ojo(L, E.Ro, 20, 18 + C, 3.4, M, 0.6, 0);
  Ojo(L, E.Ro, 28, 18 + C, 3.4, M, 0.6, 0);
  L.Linea(24, 25 + C, 28, 25 + C, 1, E.Ro.Tinta);
  return L;
}

// Kind 6: a fluffy furball on thin legs.
Lienzo Pelusa(const Estilo& E, int f, Mirada M) {
  Lienzo L(40, 42);
  const double Paso = (f == 0) ? 3 : (f == 2 ? -3 : 0);
  L.Linea(15, 30, 13 - Paso, 39, 2, E.Cuerpo.Hondo);
  L.Linea(25, 30, 27 + Paso, 39, 2, E.Cuerpo.Hondo);
  std::vector<Punto> Pelo;
  // The 28-point outline alternates between radius 12.5 and 16.5 and adds 1 px on every fourth
  // point. That choice shifts with f, so the tufts ripple.
  for (int k = 0; k < 28; ++k) {
    const double A = k * 2 * Pi / 28;
    const double R = (k % 2 ? 16.5 : 12.5) + ((k + f) % 4 == 0 ? 1 : 0);
    Pelo.push_back({20 + R * std::cos(A), 20 + R * 0.95 * std::sin(A)});
  }
  L.Poligono(Pelo, E.Cuerpo.Sombra);
  L.Bola(20, 20, 13, 12.5, E.Cuerpo, false);
  for (int k = 0; k < 6; ++k) L.Poner(12 + k * 3, 9 + (k % 2) * 2, E.Cuerpo.Luz);
  Entintar(L, E.Ro.Tinta);
  Ojo(L, E.Ro, 21, 18, 3.6, M, 0.6, 0.1);
  Ojo(L, E.Ro, 29, 18, 3.6, M, 0.6, 0.1);
  L.Elipse(27, 26, 2.5, 1.6, E.Ro.Boca);
  L.Elipse(33, 22, 1.6, 1, E.Detalle.Base);
  return L;
}

// Kind 7: a wind-up robot with a turning key.
Lienzo Robot(const Estilo& E, int f, Mirada M) {
  Lienzo L(40, 42);
  const double Bob = (f % 2) ? 1 : 0, Paso = (f == 0) ? 2 : (f == 2 ? -2 : 0);
  L.Rect(12 - static_cast<int>(Paso), 33, 6, 7, E.Cuerpo.Hondo);
  L.Rect(22 + static_cast<int>(Paso), 33, 6, 7, E.Cuerpo.Sombra);
  const int Gx = 3, Gy = 20 - static_cast<int>(Bob);
  // The key turns by pi/4 per frame, and cos(Giro) goes 1, 0.71, 0 and -0.71, swinging the key's
  // two blades.
  const double Giro = f * Pi / 4;
  L.Linea(Gx + 4, Gy, Gx + 4 + 4 * std::cos(Giro), Gy - 5, 2, E.Detalle.Sombra);
  L.Linea(Gx + 4, Gy, Gx + 4 - 4 * std::cos(Giro), Gy + 5, 2, E.Detalle.Sombra);
  L.Rect(7, 10 - static_cast<int>(Bob), 26, 24, E.Cuerpo.Base);
  L.Rect(7, 10 - static_cast<int>(Bob), 26, 3, E.Cuerpo.Luz);
  L.Rect(7, 30 - static_cast<int>(Bob), 26, 4, E.Cuerpo.Sombra);
  L.Linea(20, 10 - Bob, 20, 4 - Bob, 1.2, E.Cuerpo.Sombra);
  L.Elipse(20, 3 - Bob, 2.2, 2.2, (f % 2) ? E.Detalle.Luz : E.Detalle.Base);
  Entintar(L, E.Ro.Tinta);
  // A dark screen covers the face. The eyes are square lamps on it, red when angry and green-cyan
  // otherwise, or cross eyes for the Cruz look.
  L.Rect(14, 14 - static_cast<int>(Bob), 18, 10, Rgb(30, 36, 60));
  const Color Luz = M == Mirada::Enfadada ? Rgb(255, 60, 40) : Rgb(120, 255, 200);
  if (M == Mirada::Cruz) {
    Ojo(L, E.Ro, 19, 19 - Bob, 2.4, M);
    Ojo(L, E.Ro, 27, 19 - Bob, 2.4, M);
  } else {
    L.Rect(17, 17 - static_cast<int>(Bob), 4, 4, Luz);
    L.Rect(25, 17 - static_cast<int>(Bob), 4, 4, Luz);
  }
  L.Rect(16, 27 - static_cast<int>(Bob), 12, 2, E.Detalle.Base);
  return L;
}

// Kind 8: a shell beetle on six busy legs.
Lienzo Escarabajo(const Estilo& E, int f, Mirada M) {
  Lienzo L(40, 42);
  for (int k = 0; k < 3; ++k) {
    // Leg k swings ±2 px depending on the parity of k+f, so neighbouring legs always move in
    // opposite directions.
    const double X = 11 + k * 9, Mueve = ((k + f) % 2) ? 2 : -2;
    L.Linea(X, 32, X + Mueve, 39, 2, E.Detalle.Base);
  }
  // The head uses a five-tone ramp built only from Detalle's own tones.
  L.Bola(31, 27, 7, 6.5, Tonos{E.Detalle.Hondo, E.Detalle.Hondo, E.Detalle.Base, E.Detalle.Luz, E.Detalle.Luz});
  L.Linea(33, 21, 37, 13, 1.2, E.Detalle.Base);
  L.Bola(18, 25, 14, 11, E.Cuerpo);
  L.Linea(18, 14, 18, 35, 1, E.Cuerpo.Hondo);
  Entintar(L, E.Ro.Tinta);
  L.Elipse(12, 22, 2.5, 2.5, E.Detalle.Base);
  L.Elipse(22, 29, 2, 2, E.Detalle.Base);
  L.Elipse(12, 30, 1.6, 1.6, E.Detalle.Base);
  Ojo(L, E.Ro, 33, 25, 2.6, M, 0.6, 0);
  return L;
}

// The enemy rolled up inside a bubble of the phase's tint.
Lienzo Atrapado(Dibujo D, const Estilo& E, int f, Color Tinte) {
  Lienzo L(40, 42);
  // Only poses 0 and 1 are used inside the bubble, and the eyes close on frame 3. The body is
  // tilted by ±8 on alternate frames before the bubble shell is painted over it.
  const Lienzo Dentro = D(E, f % 2, f == 3 ? Mirada::Cerrada : Mirada::Abierta);
  L.Estampar(Dentro.Rotado((f % 2) ? 8 : -8), 0, 0);
  PintarBurbuja(L, 20, 21, 19.5, 20.5, Tinte);
  L.Poner(0, 41, Transparente);
  return L;
}

void Hoja8Grupos(Catalogo& Cat, const std::string& Nombre, Dibujo D, const Estilo& Normal, const Estilo& Furia,
                 Color Cristal) {
  Hoja& H = Cat.Nueva(Lista::Enemigos, Nombre, 40, 42);
  H.FijarAlfa(true);
  // Eight columns put two groups of four in each row: walk right and left, angry right and left,
  // trapped normal and ageing, then trapped about-to-burst and the death flight. That makes 32
  // frames in four rows.
  H.FijarColumnas(FramesGrupo * 2);
  std::vector<Lienzo> Andar, Enfadado;
  for (int f = 0; f < FramesGrupo; ++f) {
    Andar.push_back(D(Normal, f, Mirada::Abierta));
    Enfadado.push_back(D(Furia, f, Mirada::Enfadada));
  }
  for (const Lienzo& F : Andar) H.Anadir(F);
  for (const Lienzo& F : Andar) H.Anadir(F.Espejo());
  for (const Lienzo& F : Enfadado) H.Anadir(F);
  for (const Lienzo& F : Enfadado) H.Anadir(F.Espejo());
  // These are the same three blends used for the free Burbuja phases, so a trapped enemy's bubble
  // matches a free bubble of the same phase.
  const Color Fases[3] = {Cristal, Mezcla(Cristal, Rgb(255, 214, 90), 0.55), Mezcla(Cristal, Rgb(255, 70, 70), 0.7)};
  for (Color T : Fases) {
    for (int f = 0; f < FramesGrupo; ++f) H.Anadir(Atrapado(D, Normal, f, T));
  }
  // The death flight turns pose 0 with cross eyes to 180, 270, 360 and 450.
  for (int f = 0; f < FramesGrupo; ++f) H.Anadir(D(Normal, 0, Mirada::Cruz).Rotado(180 + f * 90));
}

}  // namespace

bool DibujarEnemigos(Catalogo& Cat) {
  const Dibujo Clases[8] = {Cornito, Encapuchado, Murcibola, Medusa, Saltarin, Pelusa, Robot, Escarabajo};
  const Rostro Ro = RostroComun(Cat);
  const Color Cristal = Cat.ColorNombrado("burbuja");
  // Eight kinds times three variants A, B and C give 24 sheets. Colours are looked up as
  // enemy0kX_cuerpo and enemy0kX_detalle, and sheets are named Enemy0kX. Clases[k - 1] picks the
  // drawing for kind k.
  for (int k = 1; k <= 8; ++k) {
    for (char Sub : {'A', 'B', 'C'}) {
      const std::string Id = std::string("enemy0") + std::to_string(k) + Sub;
      const Color Cuerpo = Cat.ColorNombrado(Id + "_cuerpo"), Detalle = Cat.ColorNombrado(Id + "_detalle");
      // Both styles share the same detail ramp and face, so only the body changes between normal
      // and angry.
      const Estilo Normal{Rampa(Cuerpo), Rampa(Detalle), Ro};
      // Angry: the body flushes towards red.
      const Estilo Furia{Rampa(Mezcla(Cuerpo, Rgb(255, 40, 40), 0.45)), Rampa(Detalle), Ro};
      Hoja8Grupos(Cat, "Enemy0" + std::to_string(k) + Sub, Clases[k - 1], Normal, Furia, Cristal);
    }
  }
  return true;
}

}  // namespace assets
