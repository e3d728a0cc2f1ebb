// Decorations and backgrounds of the stage graphics.
#include <cmath>

#include "tools/stage/generador_graficos.h"
#include "tools/stage/ruido.h"

namespace {

// Opaque white, used for highlights and for blending colours toward white.
const TColor Blanco{255, 255, 255, 255};

// A key given with an empty value looks the same as a missing key to callers, so Color falls back
// to its default for both.
std::string Opcion(const TGeneradorGraficos::TOpciones& O, const char* Clave) {
  auto It = O.find(Clave);
  return It == O.end() ? std::string() : It->second;
}

// Tries the option, or the default when it is missing or empty. On failure the error names the
// offending key.
bool Color(const TGeneradorGraficos::TOpciones& O, const char* Clave, const char* PorDefecto, TColor& C,
           std::string& Error) {
  std::string V = Opcion(O, Clave);
  if (V.empty()) V = PorDefecto;
  if (LeerColor(V, C)) return true;
  Error = std::string(Clave) + " is not a colour #rrggbb";
  return false;
}

// Draws a plus-shaped sparkle centred at (Ox+7, 7). The arm half-length depends on the frame: 2,
// 4, 6, 4 for frames 0 to 3, so the star swells and shrinks. In frame 2 (s=6), the arms span Ox+1
// to Ox+13, and the inner part with |k| up to 3 is lightened 40% toward white. The frame must be 0
// to 3.
void Estrella(TImagen& I, int Ox, int f, TColor C) {
  static const int Tam[] = {2, 4, 6, 4};
  const int s = Tam[f];
  for (int k = -s; k <= s; ++k) {
    TColor T = std::abs(k) <= s / 2 ? Mezclar(C, Blanco, 0.4) : C;
    I.Poner(Ox + 7 + k, 7, T);
    I.Poner(Ox + 7, 7 + k, T);
  }
  // The four diagonal neighbours of the centre are filled only in the larger frames, which
  // thickens the core.
  if (s >= 4) {
    I.Poner(Ox + 6, 6, C);
    I.Poner(Ox + 8, 8, C);
    I.Poner(Ox + 6, 8, C);
    I.Poner(Ox + 8, 6, C);
  }
  I.Poner(Ox + 7, 7, Blanco);
}

void Antorcha(TImagen& I, int Ox, int f, TColor C) {
  const TColor Hierro{70, 64, 60, 255}, HierroLuz{120, 110, 100, 255};
  // The iron handle fills rows 21 to 31 and the cup rows 17 to 20, each with a one-pixel lit edge
  // on the left or top.
  I.Rect(Ox + 7, 21, 2, 11, Hierro);
  I.Rect(Ox + 7, 21, 1, 11, HierroLuz);
  I.Rect(Ox + 4, 17, 8, 4, Hierro);
  I.Rect(Ox + 4, 17, 8, 1, HierroLuz);
  static const double Osc[] = {0.0, 0.8, -0.5, 0.4};
  // Osc sways the flame centre and, with a one-frame offset, its height. In frame 0 the centre is
  // Ox+8 and the height is 11 + 0.8 × 2 = 12.6 rows.
  const double Cx = Ox + 8 + Osc[f] * 0.8, Alto = 11 + Osc[(f + 1) % 4] * 2;
  for (int y = 2; y < 17; ++y)
    for (int x = Ox; x < Ox + 16; ++x) {
      const double t = (17 - y) / Alto;  // 0 at the base, 1 at the tip
      if (t > 1) continue;
      // The half-width narrows from 4.5 pixels at the base (t=0) to 0.3 at the tip (t=1).
      const double Ancho = 4.2 * std::sqrt(std::max(0.0, 1 - t)) * (1 - 0.25 * t) + 0.3;
      // The flame leans by Osc[f] × t × 1.5, so the tip sways more than the base.
      const double d = std::fabs(x + 0.5 - Cx - Osc[f] * t * 1.5);
      if (d > Ancho) continue;
      const double k = d / Ancho;
      // Colour bands run across the width: a pale core in the middle of the lower 60%, a yellowish
      // blend further out, and the plain colour at the edge.
      TColor T = k < 0.35 && t < 0.6 ? Mezclar({255, 250, 210, 255}, Blanco, 0.3)
                 : k < 0.7          ? Mezclar(C, {255, 230, 90, 255}, 0.6)
                                    : C;
      I.Poner(x, y, T);
    }
}

void Gema(TImagen& I, int Ox, int f, TColor C) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double cx = x - 7.5, cy = y - 8.0;
      // A diamond stretched vertically: |cx| + 1.15·|cy| ≤ 6.8. Pixels past 5.9 form the darkened
      // rim.
      const double d = std::fabs(cx) + std::fabs(cy) * 1.15;
      if (d > 6.8) continue;
      TColor T = cy < -2 ? Aclarar(C, 0.35) : (cx < 0 ? C : Aclarar(C, -0.3));
      if (d > 5.9) T = Aclarar(C, -0.55);
      // A two-pixel diagonal glint shifts by three columns each frame: at f=0 it lies where x−y is
      // −6 or −5, at f=3 where it is 3 or 4.
      if (x - y == f * 3 - 6 || x - y == f * 3 - 5) T = Mezclar(T, Blanco, 0.75);
      I.Poner(Ox + x, y, T);
    }
}

void Burbuja(TImagen& I, int Ox, int f, TColor C) {
  static const double Dy[] = {0, -0.5, -1, -0.5};
  static const double R[] = {5.6, 5.8, 5.5, 5.3};
  const double cy = 8 + Dy[f];
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const double d = std::hypot(x + 0.5 - 8, y + 0.5 - cy);
      // A ring 1.3 pixels thick whose radius and height change per frame, so the bubble bobs and
      // wobbles.
      if (d <= R[f] && d >= R[f] - 1.3) I.Poner(Ox + x, y, C);
    }
  // The two highlight pixels follow the bubble's vertical offset.
  I.Poner(Ox + 6, static_cast<int>(cy) - 3, Blanco);
  I.Poner(Ox + 5, static_cast<int>(cy) - 2, Blanco);
}

void Farol(TImagen& I, int Ox, int f, TColor C) {
  static const double Brillo[] = {0.15, 0.4, 0.6, 0.35};
  const TColor Marco{60, 50, 45, 255};
  I.Rect(Ox + 7, 0, 2, 3, Marco);
  I.Rect(Ox + 4, 3, 8, 2, Marco);
  I.Rect(Ox + 4, 13, 8, 2, Marco);
  // The glass brightness follows Brillo per frame, and the central strip is 0.35 brighter, so the
  // lantern pulses.
  I.Rect(Ox + 5, 5, 6, 8, Mezclar(C, Blanco, Brillo[f]));
  I.Rect(Ox + 7, 6, 2, 6, Mezclar(C, Blanco, Brillo[f] + 0.35));
  I.Rect(Ox + 4, 5, 1, 8, Marco);
  I.Rect(Ox + 11, 5, 1, 8, Marco);
}

// Single-frame shapes ignore Ox and draw at the origin; Decorado calls them only for kinds with
// one frame.
void Flor(TImagen& I, TColor C) {
  const TColor Tallo{60, 150, 70, 255};
  I.Rect(7, 8, 2, 8, Tallo);
  I.Rect(9, 11, 3, 2, Tallo);
  // Four petals at distance 3 around (8, 6), with a yellow centre drawn on top.
  for (auto [dx, dy] : {std::pair{0, -3}, {3, 0}, {0, 3}, {-3, 0}}) I.Circulo(8 + dx, 6 + dy, 2.2, C);
  I.Circulo(8, 6, 1.6, {255, 220, 80, 255});
}

void Hongo(TImagen& I, TColor C) {
  const TColor Pie{235, 220, 190, 255};
  I.Rect(6, 9, 4, 7, Pie);
  // A circle of radius 7 centred at (8, 9), cut to rows 2 to 9, so only the upper dome of the cap
  // is drawn. Rows above 5 are lightened.
  for (int y = 2; y < 10; ++y)
    for (int x = 1; x < 15; ++x)
      if (std::hypot((x + 0.5 - 8) / 7.0, (y + 0.5 - 9) / 7.0) <= 1.0) I.Poner(x, y, y < 5 ? Aclarar(C, 0.2) : C);
  I.Circulo(5, 5, 1.2, Blanco);
  I.Circulo(10, 4, 1.0, Blanco);
  I.Circulo(12, 7, 0.9, Blanco);
}

void Ventana(TImagen& I, TColor C) {
  const TColor Marco{50, 42, 40, 255};
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double cx = x + 0.5 - 16;
      // Below row 12 the window is a rectangle of half-width 14; above it, a circle of radius 14
      // centred at row 13 forms the arch. The glass uses an inset of 11 and stops at row 29,
      // leaving a bottom frame.
      const bool Dentro = y >= 12 ? std::fabs(cx) <= 14 : std::hypot(cx, y + 0.5 - 13) <= 14;
      const bool Vidrio = y >= 12 ? std::fabs(cx) <= 11 && y < 29 : std::hypot(cx, y + 0.5 - 13) <= 11;
      if (!Dentro) continue;
      TColor T = Marco;
      if (Vidrio) T = Mezclar(Aclarar(C, 0.35), C, y / 30.0);
      // The muntins are the two middle columns plus row 18.
      if (Vidrio && (x == 15 || x == 16 || y == 18)) T = Marco;
      I.Poner(x, y, T);
    }
}

void Cadena(TImagen& I, TColor C) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The upper half draws an elliptical ring (radii 3 and 4.5, between 0.55 and 1.0 of them).
      // The lower half draws the two-pixel bar at columns 7 and 8 that joins it to the next tile.
      const double a = std::hypot((x + 0.5 - 8) / 3.0, (y % 8 + 0.5 - 4) / 4.5);
      const bool Eslabon = y < 8 ? (a <= 1.0 && a >= 0.55) : (std::fabs(x + 0.5 - 8) <= 1 && true);
      if (Eslabon) I.Poner(x, y, a < 0.8 ? Aclarar(C, 0.3) : C);
    }
}

}  // namespace

bool TGeneradorGraficos::Decorado(const std::string& Tipo, const TOpciones& O, TResultado& R,
                                  std::string& Error) const {
  struct TForma {
    const char* Nombre;
    const char* Color;
    int Ancho, Alto, Frames;
  };
  // Each entry holds the kind name, the default colour, the tile size and the frame count; frames
  // are laid out side by side.
  static const TForma Formas[] = {{"estrella", "#fff3a0", 16, 16, 4}, {"antorcha", "#ff7a1a", 16, 32, 4},
                                  {"gema", "#4ad0ff", 16, 16, 4},     {"burbuja", "#9fe8ff", 16, 16, 4},
                                  {"farol", "#ffc84a", 16, 16, 4},    {"flor", "#ff6fa8", 16, 16, 1},
                                  {"hongo", "#e0403a", 16, 16, 1},    {"ventana", "#3a7bd0", 32, 32, 1},
                                  {"cadena", "#9a9aa6", 16, 16, 1}};
  const TForma* F = nullptr;
  for (const TForma& Forma : Formas)
    if (Tipo == Forma.Nombre) F = &Forma;
  if (!F) {
    Error = "unknown graphic kind \"" + Tipo + "\"";
    return false;
  }
  TColor C;
  if (!Color(O, "color", F->Color, C, Error)) return false;
  // For example, an antorcha gives a 64 × 32 image: four 16 × 32 frames.
  R.Imagen = TImagen(F->Ancho * F->Frames, F->Alto);
  for (int f = 0; f < F->Frames; ++f) {
    const int Ox = f * F->Ancho;
    if (Tipo == "estrella") Estrella(R.Imagen, Ox, f, C);
    else if (Tipo == "antorcha") Antorcha(R.Imagen, Ox, f, C);
    else if (Tipo == "gema") Gema(R.Imagen, Ox, f, C);
    else if (Tipo == "burbuja") Burbuja(R.Imagen, Ox, f, C);
    else if (Tipo == "farol") Farol(R.Imagen, Ox, f, C);
    else if (Tipo == "flor") Flor(R.Imagen, C);
    else if (Tipo == "hongo") Hongo(R.Imagen, C);
    else if (Tipo == "ventana") Ventana(R.Imagen, C);
    else if (Tipo == "cadena") Cadena(R.Imagen, C);
  }
  // The engine takes the colour key from the bottom-left pixel: keep it the key colour.
  R.Imagen.Poner(0, F->Alto - 1, ColorClave);
  // Frames and tile size let the caller cut the strip back into its frames.
  R.FramesH = F->Frames;
  R.Transparente = true;
  R.AnchoTile = F->Ancho;
  R.AltoTile = F->Alto;
  return true;
}

bool TGeneradorGraficos::Fondo(const TOpciones& O, TResultado& R, std::string& Error) const {
  TColor Arriba, Abajo, Detalle;
  if (!Color(O, "arriba", "#0a0c1e", Arriba, Error) || !Color(O, "abajo", "#1a1f46", Abajo, Error) ||
      !Color(O, "detalle", "#2c3570", Detalle, Error))
    return false;
  std::string Dibujo = Opcion(O, "dibujo");
  if (Dibujo.empty()) Dibujo = "estrellas";
  static const char* const Dibujos[] = {"estrellas", "rejilla", "rayas", "burbujas", "montes",
                                        "ondas",     "arcos",   "ninguno"};
  bool Conocido = false;
  for (const char* D : Dibujos) Conocido = Conocido || Dibujo == D;
  if (!Conocido) {
    Error = "unknown fondo dibujo \"" + Dibujo + "\"";
    return false;
  }
  // The seed mixes semilla with the pattern name, so an empty or equal semilla still gives
  // different layouts for different patterns. The same options always rebuild identical pixels.
  const uint32_t S = Hash(Opcion(O, "semilla") + Dibujo);
  constexpr int W = 640, H = 480;
  R.Imagen = TImagen(W, H);
  for (int y = 0; y < H; ++y) {
    // Dividing by H−1 makes the first row exactly Arriba and the last row exactly Abajo.
    const TColor Fila = Mezclar(Arriba, Abajo, y / double(H - 1));
    for (int x = 0; x < W; ++x) {
      TColor C = Fila;
      // rejilla draws one-pixel lines every 32 pixels, rayas draws diagonal bands 24 pixels wide,
      // and ondas draws 6-pixel lines every 48 rows, bent by a sine of amplitude 10.
      if (Dibujo == "rejilla" && (x % 32 == 0 || y % 32 == 0)) C = Mezclar(Fila, Detalle, 0.5);
      else if (Dibujo == "rayas" && ((x + y) / 24) % 2 == 0) C = Mezclar(Fila, Detalle, 0.3);
      else if (Dibujo == "ondas" && std::fmod(y + 10 * std::sin(x / 40.0), 48.0) < 6) C = Mezclar(Fila, Detalle, 0.4);
      else if (Dibujo == "montes") {
        // Two ridges: the back one sways around y 330 and the front one around 390. The seed
        // shifts their phases, and the lower region is drawn darker toward Detalle.
        const double Alto1 = 330 + 40 * std::sin(x / 70.0 + S % 7) + 20 * std::sin(x / 23.0);
        const double Alto2 = 390 + 25 * std::sin(x / 45.0 + S % 5) + 10 * std::sin(x / 13.0);
        if (y > Alto2) C = Mezclar(Fila, Detalle, 0.75);
        else if (y > Alto1) C = Mezclar(Fila, Detalle, 0.4);
      } else if (Dibujo == "arcos") {
        // The pattern repeats every 128 × 160 pixels; each tile holds the upper half of a 6-pixel
        // ring of radius 52 to 58, centred at (64, 150).
        const double cx = (x % 128) - 64.0, cy = (y % 160) - 150.0;
        const double d = std::hypot(cx, cy);
        if (d > 52 && d < 58 && cy < 0) C = Mezclar(Fila, Detalle, 0.45);
      }
      R.Imagen.Poner(x, y, C);
    }
  }
  // Stars and bubbles are scattered after the gradient pass because they use random positions
  // instead of a per-pixel test.
  if (Dibujo == "estrellas") {
    for (int i = 0; i < 140; ++i) {
      const int x = static_cast<int>(Mezcla(S + i * 2) % W), y = static_cast<int>(Mezcla(S + i * 2 + 1) % H);
      const TColor Fila = Mezclar(Arriba, Abajo, y / double(H - 1));
      // Brightness runs from 0.3 to 0.3 + 99/160 ≈ 0.92. Every ninth star (i = 0, 9, 18, …) also
      // gets a four-pixel halo at half that brightness.
      const double Brillo = 0.3 + (Mezcla(S ^ (i * 7919)) % 100) / 160.0;
      R.Imagen.Poner(x, y, Mezclar(Fila, Detalle, Brillo));
      if (i % 9 == 0) {
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          R.Imagen.Poner(x + dx, y + dy, Mezclar(Fila, Detalle, Brillo * 0.5));
      }
    }
  } else if (Dibujo == "burbujas") {
    for (int i = 0; i < 40; ++i) {
      const double cx = Mezcla(S + i * 3) % W, cy = Mezcla(S + i * 3 + 1) % H;
      // Radii range from 6 to 27. Each ring blends with the pixel already there, so overlapping
      // bubbles build up.
      const double r = 6 + Mezcla(S + i * 3 + 2) % 22;
      for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
          const double d = std::hypot(x - cx, y - cy);
          if (d <= r && d >= r - 1.5 && x >= 0 && y >= 0 && x < W && y < H)
            R.Imagen.Poner(x, y, Mezclar(R.Imagen.Leer(x, y), Detalle, 0.45));
        }
    }
  }
  // A background is opaque and consists of a single frame that covers the whole image.
  R.FramesH = 1;
  R.Transparente = false;
  R.AnchoTile = W;
  R.AltoTile = H;
  return true;
}
