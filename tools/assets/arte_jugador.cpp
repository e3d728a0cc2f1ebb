// The players: a round, big-eyed little creature in the eight slot colours.
#include <cmath>
#include <vector>

#include "tools/assets/arte.h"
#include "tools/assets/pincel.h"

namespace assets {

namespace {

// Builds the player sprites from a Pose, a set of offsets and stretches applied to a standing
// figure facing right. Andar, Quieto, Saltar, Disparar and Empujar map a frame index to a Pose;
// Andar and Quieto read four-entry tables, so their f must be 0..3. Criatura turns a Pose, a
// Pelaje and the shared Rostro into a 40×42 canvas, and EnBurbuja, Aturdido, Morir and Tendido
// wrap it with a bubble, stars, rotation or squashing. DibujarJugadores lays out 63 frames per
// slot for slots 1..8, and MascotaJugador returns single poses for other art.
enum class Boca { Sonrisa, O, Abierta, Apretada, Ninguna };

// The default values are the neutral standing pose facing right; each pose function changes only
// the fields it needs.
struct Pose {
  double Sube = 0;  // whole body raised, pixels
  double EstiraX = 1, EstiraY = 1;
  double PieAtras = 0, PieDelante = 0;  // horizontal foot offsets
  double AlzaAtras = 0, AlzaDelante = 0;
  double Inclina = 0;  // top of the body leans forward by this much
  Mirada Ojos = Mirada::Abierta;
  double MiraX = 0.5, MiraY = 0.1;
  Boca Labios = Boca::Sonrisa;
  bool Mofletes = false;  // cheeks puffed to blow a bubble
  int Brazo = 0;          // 0 down, 1 forward, 2 up
  bool Frente = false;    // facing the player instead of the right
};

// Cuerpo is a shade ramp, and different parts use its Base, Sombra or Hondo tone; Oreja fills the
// inner ear.
struct Pelaje {
  Tonos Cuerpo;
  Color Panza, Oreja;
};

Lienzo Criatura(const Pose& P, const Pelaje& Pe, const Rostro& Ro) {
  Lienzo L(40, 42);
  // The front view is centred at x 20 and the profile at 19; raising Sube moves the centre up,
  // since y grows downwards.
  const double Cx = P.Frente ? 20 : 19, Cy = 26 - P.Sube;
  const double Rx = 13.5 * P.EstiraX, Ry = 12.5 * P.EstiraY;
  const double Top = Cy - Ry;
  // Ears and eyes get the full lean, while the body and cheeks get half or none, so the top tilts
  // further than the base.
  const double Lx = P.Inclina;  // lean shift for the upper parts

  // Tail, then the far foot, the body and the near foot, as one silhouette.
  if (!P.Frente) {
    L.Linea(Cx - Rx + 3, Cy + 5, Cx - Rx - 2, Cy - 2, 3.2, Pe.Cuerpo.Sombra);
    L.Elipse(Cx - Rx - 2.5, Cy - 3.5, 2.6, 2.6, Pe.Cuerpo.Base);
  } else {
    L.Linea(Cx + Rx - 3, Cy + 6, Cx + Rx + 2, Cy, 3.2, Pe.Cuerpo.Sombra);
    L.Elipse(Cx + Rx + 2.2, Cy - 1.5, 2.4, 2.4, Pe.Cuerpo.Base);
  }
  // The foot line is fixed, so feet stay on the ground while Sube lifts the body; only Alza lifts
  // a foot.
  const double PieY = 37.5;
  L.Elipse(Cx - 6 + P.PieAtras, PieY - P.AlzaAtras, 5, 3.2, Pe.Cuerpo.Hondo);
  // Ears.
  auto Oreja = [&](double Bx, double Ancho, double Punta) {
    std::vector<Punto> O{{Bx - Ancho, Top + 6}, {Bx + Punta + Lx, Top - 6}, {Bx + Ancho, Top + 5}};
    L.Poligono(O, Pe.Cuerpo.Base);
    std::vector<Punto> I{{Bx - Ancho + 2.5, Top + 5}, {Bx + Punta * 0.8 + Lx, Top - 2.5}, {Bx + Ancho - 2.5, Top + 4.5}};
    L.Poligono(I, Pe.Oreja);
  };
  if (P.Frente) {
    Oreja(Cx - 7, 4.5, -2);
    Oreja(Cx + 7, 4.5, 2);
  } else {
    Oreja(Cx - 5 + Lx, 4.5, -1.5);
    Oreja(Cx + 4 + Lx, 4.5, 1.5);
  }
  // Drawn after the far foot and ears so it covers their bases, and before the near foot so that
  // foot shows in front.
  L.Bola(Cx + Lx * 0.5, Cy, Rx, Ry, Pe.Cuerpo);
  // In profile the belly moves 4 pixels towards the facing side.
  const double Bx = P.Frente ? Cx : Cx + 4 + Lx * 0.5;
  L.Elipse(Bx, Cy + Ry * 0.45, Rx * 0.55, Ry * 0.45, Pe.Panza);
  L.Elipse(Cx + 6 + P.PieDelante, PieY - P.AlzaDelante, 5, 3.2, Pe.Cuerpo.Sombra);
  // Facing front, the back foot is drawn a second time over the body, so both feet show.
  if (P.Frente) L.Elipse(Cx - 6 + P.PieAtras, PieY - P.AlzaAtras, 5, 3.2, Pe.Cuerpo.Sombra);
  // Arm: a little paw.
  const double Ax = P.Frente ? Cx - Rx + 2 : Cx + 5 + Lx;
  // Only Brazo values 0, 1 and 2 draw a paw; any other value leaves the arm out.
  if (P.Brazo == 0) L.Elipse(Ax, Cy + 4, 2.6, 3.2, Pe.Cuerpo.Base);
  if (P.Brazo == 1) L.Elipse(Cx + Rx + Lx * 0.5, Cy + 2, 3.4, 2.4, Pe.Cuerpo.Base);
  if (P.Brazo == 2) L.Elipse(Ax - 2, Cy - Ry + 2, 2.6, 3.4, Pe.Cuerpo.Base);
  if (P.Mofletes) L.Bola(Cx + Rx - 1 + Lx, Cy + 2, 4.5, 4, Pe.Cuerpo);
  // Entintar runs after the whole silhouette and before the face.
  Entintar(L, Ro.Tinta);

  // Face.
  const double Oy = Cy - Ry * 0.28;
  if (P.Frente) {
    Ojo(L, Ro, Cx - 5, Oy, 3.3, P.Ojos, P.MiraX, P.MiraY);
    Ojo(L, Ro, Cx + 5, Oy, 3.3, P.Ojos, P.MiraX, P.MiraY);
  } else {
    Ojo(L, Ro, Cx + 2.5 + Lx, Oy, 3.1, P.Ojos, P.MiraX, P.MiraY);
    Ojo(L, Ro, Cx + 10 + Lx, Oy, 3.3, P.Ojos, P.MiraX, P.MiraY);
  }
  const double My = Cy + Ry * 0.25, Mx = P.Frente ? Cx : Cx + 8 + Lx;
  // The blush spots are placed Rb to each side of the mouth centre, wider in the front view.
  const double Rb = P.Frente ? 8 : 6.5;
  L.Elipse(Mx - Rb, My - 0.5, 1.8, 1.1, Ro.Rubor);
  L.Elipse(Mx + Rb, My - 0.5, 1.8, 1.1, Ro.Rubor);
  switch (P.Labios) {
    case Boca::Sonrisa:
      // Three pixels in a V: (Mx−1, My), (Mx, My+1), (Mx+1, My).
      L.Poner(static_cast<int>(Mx) - 1, static_cast<int>(My), Ro.Tinta);
      L.Poner(static_cast<int>(Mx), static_cast<int>(My) + 1, Ro.Tinta);
      L.Poner(static_cast<int>(Mx) + 1, static_cast<int>(My), Ro.Tinta);
      break;
    case Boca::O:
      L.Elipse(Mx + 0.5, My + 1, 1.9, 2.1, Ro.Tinta);
      L.Elipse(Mx + 0.5, My + 1, 1.0, 1.2, Ro.Boca);
      break;
    case Boca::Abierta:
      L.Elipse(Mx, My + 1, 2.6, 2.4, Ro.Tinta);
      L.Elipse(Mx, My + 1, 1.7, 1.5, Ro.Boca);
      L.Elipse(Mx, My + 2, 1.2, 0.7, Ro.Lengua);
      break;
    case Boca::Apretada:
      L.Linea(Mx - 2, My + 1, Mx + 2, My + 1, 1, Ro.Tinta);
      break;
    case Boca::Ninguna:
      break;
  }
  return L;
}

Pose Andar(int f) {
  Pose P;
  // The feet swing in opposition: f = 0 puts the back foot at −3 and the front at +3, f = 2 the
  // reverse. Frames 1 and 3 pass through the middle, lift one foot by 2 and raise the body a
  // pixel.
  const double Paso[4] = {-3, 0, 3, 0};
  P.PieAtras = Paso[f];
  P.PieDelante = -Paso[f];
  P.AlzaAtras = (f == 3) ? 2 : 0;
  P.AlzaDelante = (f == 1) ? 2 : 0;
  P.Sube = (f % 2) ? 1 : 0;
  return P;
}

Pose Quieto(int f) {
  Pose P;
  // A breathing squash: f = 2 gives height 0.95, width 1.05 and Sube −0.6, lowering the body as it
  // flattens. f = 3 adds a blink.
  const double E[4] = {1, 0.97, 0.95, 0.97};
  P.EstiraY = E[f];
  P.EstiraX = 2 - E[f];
  P.Sube = -(1 - E[f]) * 12;
  if (f == 3) P.Ojos = Mirada::Cerrada;
  return P;
}

Pose Saltar(int f) {
  Pose P;
  // Frames 0 and 1 stretch upwards, looking up with feet lifted 4 and 5; frames 2 and 3 land,
  // looking down with the mouth open.
  if (f < 2) {
    P.EstiraY = 1.07;
    P.EstiraX = 0.94;
    P.Sube = 2 + f;
    P.AlzaAtras = P.AlzaDelante = 4 + f;
    P.Brazo = 2;
    P.MiraY = -0.5;
    P.Labios = Boca::O;
  } else {
    P.EstiraY = 0.98;
    P.Sube = 1;
    P.AlzaAtras = f == 2 ? 1 : 0;
    P.PieAtras = -2;
    P.PieDelante = 2;
    P.Brazo = 2;
    P.MiraY = 0.7;
    P.Labios = Boca::Abierta;
  }
  return P;
}

Pose Disparar(int f) {
  Pose P;
  // Frame 0 puffs the cheeks and leans back, frames 1 and 2 lean forward with the paw out, and
  // frame 3 settles with a small lean.
  if (f == 0) {
    P.Mofletes = true;
    P.Inclina = -2;
    P.Labios = Boca::Ninguna;
    P.EstiraX = 1.04;
  } else if (f < 3) {
    P.Inclina = 2;
    P.Brazo = 1;
    P.Labios = Boca::O;
    P.Ojos = f == 1 ? Mirada::Cerrada : Mirada::Abierta;
  } else {
    P.Inclina = 1;
    P.Labios = Boca::Sonrisa;
  }
  return P;
}

Pose Empujar(int f) {
  Pose P;
  P.Inclina = 3;
  P.Brazo = 1;
  P.Labios = Boca::Apretada;
  P.Ojos = f == 1 ? Mirada::Cerrada : Mirada::Abierta;
  // The back foot slides further back on f = 2 and the front foot steps out on f = 0, so frames
  // 0..2 read as straining steps.
  P.PieAtras = f == 2 ? -4 : -2;
  P.PieDelante = f == 0 ? 3 : 1;
  P.AlzaAtras = f == 1 ? 1 : 0;
  return P;
}

// Waiting between stages: facing the screen inside a travelling bubble.
Lienzo EnBurbuja(int f, const Pelaje& Pe, const Rostro& Ro, Color Cristal) {
  Pose P;
  P.Frente = true;
  P.Sube = (f % 2) ? 1 : 0;
  P.Brazo = f == 4 ? 2 : 0;
  P.Ojos = f == 2 ? Mirada::Feliz : Mirada::Abierta;
  P.MiraX = 0;
  P.Labios = f == 4 ? Boca::Abierta : Boca::Sonrisa;
  Lienzo C = Criatura(P, Pe, Ro);
  // The creature is stamped one pixel higher on a fresh canvas, so the bubble rings are drawn over
  // it.
  Lienzo L(40, 42);
  L.Estampar(C, 0, -1);
  // Bob moves the bubble up by half a pixel on odd frames, the same frames in which Sube raises
  // the creature.
  const double Bob = (f % 2) ? -0.5 : 0.5;
  L.Anillo(20, 21 + Bob, 19.5, 20.5, 1.5, Cristal);
  L.Anillo(20, 21 + Bob, 17, 18, 1, Mezcla(Cristal, Transparente, 0.0));
  L.Linea(8, 12 + Bob, 12, 7 + Bob, 2, Rgb(255, 255, 255));
  L.Poner(0, 41, Transparente);
  return L;
}

Lienzo Aturdido(int f, const Pelaje& Pe, const Rostro& Ro) {
  Pose P;
  P.Frente = true;
  P.Ojos = Mirada::Espiral;
  P.Labios = Boca::Abierta;
  P.Sube = (f % 2) ? 0 : 1;
  Lienzo L = Criatura(P, Pe, Ro);
  for (int k = 0; k < 3; ++k) {
    // Three stars 120° apart on a 13×3 ellipse above the head, turning 30° each frame.
    const double A = (f * 30 + k * 120) * 3.14159 / 180;
    Estrella(L, 20 + 13 * std::cos(A), 10 + 3 * std::sin(A), 3.2, Rgb(255, 236, 80), Ro.Tinta);
  }
  return L;
}

Lienzo Morir(int f, const Pelaje& Pe, const Rostro& Ro) {
  Pose P;
  P.Ojos = Mirada::Cruz;
  P.Labios = Boca::Abierta;
  P.Brazo = 2;
  P.Sube = 2;
  // Each frame turns the same pose another 90°: 0, 90, 180 and 270 degrees.
  return Criatura(P, Pe, Ro).Rotado(f * 90);
}

Lienzo Tendido(int f, const Pelaje& Pe, const Rostro& Ro) {
  Pose P;
  // Squashed to 62% height and moved 4.5 pixels down, so the creature lies flat on the floor.
  P.EstiraY = 0.62;
  P.EstiraX = 1.12;
  P.Sube = -4.5;
  P.Ojos = Mirada::Cruz;
  P.Labios = Boca::Abierta;
  P.AlzaAtras = -1;
  Lienzo L = Criatura(P, Pe, Ro);
  for (int k = 0; k < 3; ++k) {
    const double A = (f * 30 + k * 120) * 3.14159 / 180;
    Estrella(L, 20 + 12 * std::cos(A), 19 + 3 * std::sin(A), 3, Rgb(255, 236, 80), Ro.Tinta);
  }
  return L;
}

}  // namespace

// Pose 1 gives the happy bubble frame, Pose 2 the shooting frame with closed eyes, and any other
// value the first idle frame.
Lienzo MascotaJugador(Catalogo& Cat, int Slot, int Pose) {
  const Rostro Ro = RostroComun(Cat);
  const Color Base = Cat.ColorNombrado("jugador" + std::to_string(Slot));
  // The inner ear is the slot colour mixed 60% of the way towards the blush colour.
  const Pelaje Pe{Rampa(Base), Cat.ColorNombrado("panza"), Mezcla(Base, Ro.Rubor, 0.6)};
  if (Pose == 1) return EnBurbuja(2, Pe, Ro, Cat.ColorNombrado("burbuja"));
  return Criatura(Pose == 2 ? Disparar(1) : Quieto(0), Pe, Ro);
}

bool DibujarJugadores(Catalogo& Cat) {
  const Rostro Ro = RostroComun(Cat);
  const Color Cristal = Cat.ColorNombrado("burbuja");
  for (int Slot = 1; Slot <= 8; ++Slot) {
    const std::string Id = std::to_string(Slot);
    const Color Base = Cat.ColorNombrado("jugador" + Id);
    Pelaje Pe{Rampa(Base), Cat.ColorNombrado("panza"), Mezcla(Base, Ro.Rubor, 0.6)};
    // Der gets 16 frames (walk, idle, jump, shoot) and Der2 gets 11 (3 push, 4 dying, 4 lying).
    std::vector<Lienzo> Der;  // frames facing right, in pose-table order
    for (int f = 0; f < 4; ++f) Der.push_back(Criatura(Andar(f), Pe, Ro));
    for (int f = 0; f < 4; ++f) Der.push_back(Criatura(Quieto(f), Pe, Ro));
    for (int f = 0; f < 4; ++f) Der.push_back(Criatura(Saltar(f), Pe, Ro));
    for (int f = 0; f < 4; ++f) Der.push_back(Criatura(Disparar(f), Pe, Ro));
    std::vector<Lienzo> Der2;  // the second block: pushing, dying
    for (int f = 0; f < 3; ++f) Der2.push_back(Criatura(Empujar(f), Pe, Ro));
    for (int f = 0; f < 4; ++f) Der2.push_back(Morir(f, Pe, Ro));
    for (int f = 0; f < 4; ++f) Der2.push_back(Tendido(f, Pe, Ro));

    // Each slot's sheet holds 63 frames in the order set out below; inserting a frame shifts the
    // index of every later one.
    Hoja& H = Cat.Nueva(Lista::Juego, "Jugador" + Id, 40, 42);
    H.FijarColumnas(9);
    for (const Lienzo& F : Der) H.Anadir(F);                 // 0..15
    for (const Lienzo& F : Der) H.Anadir(F.Espejo());        // 16..31
    for (const Lienzo& F : Der2) H.Anadir(F);                // 32..42
    for (int f = 0; f < 5; ++f) H.Anadir(EnBurbuja(f, Pe, Ro, Cristal));  // 43..47
    for (const Lienzo& F : Der2) H.Anadir(F.Espejo());       // 48..58
    for (int f = 0; f < 4; ++f) H.Anadir(Aturdido(f, Pe, Ro));  // 59..62
  }
  return true;
}

}  // namespace assets
