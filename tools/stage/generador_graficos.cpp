/*
 * Draws the 16 × 16 block tiles from a base colour and a named pattern, and routes each graphic
 * request to the right generator. Bloque derives light, shade and detail tones, then fills every
 * pixel through Pixel, which switches on the pattern name. Generar picks block, background, an
 * image loaded from the source folder, or, for anything else, a decoration. Every generator fills
 * a TResultado with the image, frame count, transparency and tile size, or sets Error and returns
 * false.
 */
#include "tools/stage/generador_graficos.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "tools/stage/ruido.h"

namespace {

constexpr int Lado = 16;

// The list ends with nullptr, which the loops over it rely on. A new pattern needs an entry here
// and a branch in Pixel; otherwise it is accepted but drawn as grained base colour.
const char* const NombresDibujos[] = {"ladrillo", "losa",  "rombo",  "puntos", "rayas",    "ondas",
                                      "escamas",  "tablero", "cruz", "anillo", "piedra",   "madera",
                                      "hielo",    "cristal", "nube", "rejilla", "caramelo", "musgo", nullptr};

struct TTonos {
  TColor Base, Luz, Sombra, Detalle;
};

// Raised edges: light along the top and left, shade along the bottom and right.
TColor Bisel(const TTonos& T, int x, int y, TColor Dentro, int Ancho = Lado) {
  // The first test wins, so the corners (15, 0) and (0, 15) get Luz. The second ring in from the
  // edge gets half-strength light or shade.
  if (y == 0 || x == 0) return T.Luz;
  if (y == Ancho - 1 || x == Ancho - 1) return T.Sombra;
  if (y == 1 || x == 1) return Mezclar(Dentro, T.Luz, 0.5);
  if (y == Ancho - 2 || x == Ancho - 2) return Mezclar(Dentro, T.Sombra, 0.5);
  return Dentro;
}

// Shifts brightness by the seeded noise at (x, y), scaled by Fuerza, so flat areas get a slight
// texture.
TColor Grano(TColor C, int x, int y, uint32_t Semilla, double Fuerza = 0.06) {
  return Aclarar(C, Ruido(x, y, Semilla) * Fuerza);
}

TColor Pixel(const std::string& Dibujo, const TTonos& T, int x, int y, uint32_t S) {
  const double cx = x - 7.5, cy = y - 7.5;
  const TColor B = Grano(T.Base, x, y, S);
  if (Dibujo == "ladrillo") {
    // Two brick rows of 8 pixels, with vertical joints at x 3 and 11 in the top row and 11 and 3
    // in the bottom row. Adding Lado keeps the modulo non-negative: in the top row, x=3 gives 0 (a
    // lit edge) and x=2 gives 7 (mortar).
    const int Fila = y / 8, yy = y % 8;
    const int Junta = Fila == 0 ? 3 : 11;
    const int xx = (x - Junta + Lado) % 8;
    if (yy == 7 || xx == 7) return T.Sombra;
    if (yy == 0 || xx == 0) return Mezclar(B, T.Luz, 0.6);
    if (yy == 6) return Mezclar(B, T.Sombra, 0.35);
    return B;
  }
  if (Dibujo == "losa") return Bisel(T, x, y, B);
  if (Dibujo == "rombo") {
    // A filled diamond of radius 4.5 in the detail tone, with a rim out to 5.5 that is lit above
    // the centre and shaded below it.
    double d = std::fabs(cx) + std::fabs(cy);
    TColor C = B;
    if (d <= 4.5) C = Grano(T.Detalle, x, y, S);
    else if (d <= 5.5) C = cy < 0 ? T.Luz : T.Sombra;
    return Bisel(T, x, y, C);
  }
  if (Dibujo == "puntos") {
    // Four 2 × 2 studs at (4,4), (11,4), (4,11) and (11,11). The top-left pixel of each stud is
    // lit.
    for (int px : {4, 11})
      for (int py : {4, 11}) {
        if (x == px && y == py) return T.Luz;
        if ((x == px + 1 && y == py) || (x == px && y == py + 1) || (x == px + 1 && y == py + 1))
          return T.Detalle;
      }
    return Bisel(T, x, y, B);
  }
  if (Dibujo == "rayas") {
    int k = ((x + y) / 4) % 2;
    return Bisel(T, x, y, k ? Grano(T.Detalle, x, y, S) : B);
  }
  if (Dibujo == "ondas") {
    // A sine of period 8 and amplitude 2 bends bands 4 rows tall. This pattern has no bevel, so
    // neighbouring tiles join seamlessly.
    double v = y + 2.0 * std::sin(x * M_PI / 4.0);
    int k = static_cast<int>(std::floor(v / 4.0)) % 2;
    return k ? Grano(T.Detalle, x, y, S) : B;
  }
  if (Dibujo == "escamas") {
    // Rows of 8-pixel scales, with odd rows shifted by 4. Each scale is a circle near the top of
    // its cell: beyond 4.6 the background detail shows, and between 3.8 and 4.6 a shaded ring.
    const int Fila = y / 8;
    const int Desp = Fila % 2 ? 4 : 0;
    const int xx = (x + Desp) % 8;
    const double dx = xx - 3.5, dy = (y % 8) - 0.5;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r > 4.6) return Grano(T.Detalle, x, y, S);
    if (r > 3.8) return T.Sombra;
    return dy < 1.5 && dx < 0 ? Mezclar(B, T.Luz, 0.5) : B;
  }
  if (Dibujo == "tablero") {
    const int Cuadro = (x / 8 + y / 8) % 2;
    const TColor C = Cuadro ? Grano(T.Detalle, x, y, S) : B;
    const int xx = x % 8, yy = y % 8;
    if (xx == 0 || yy == 0) return Mezclar(C, T.Luz, 0.5);
    if (xx == 7 || yy == 7) return Mezclar(C, T.Sombra, 0.5);
    return C;
  }
  if (Dibujo == "cruz") {
    const bool Brazo = (std::fabs(cx) < 2 && std::fabs(cy) < 5.5) || (std::fabs(cy) < 2 && std::fabs(cx) < 5.5);
    TColor C = B;
    if (Brazo) C = Grano(T.Detalle, x, y, S);
    return Bisel(T, x, y, C);
  }
  if (Dibujo == "anillo") {
    double r = std::sqrt(cx * cx + cy * cy);
    TColor C = B;
    if (r >= 3 && r <= 5.2) C = (cx + cy < 0) ? Mezclar(T.Detalle, T.Luz, 0.4) : T.Detalle;
    else if (r < 3) C = Mezclar(B, T.Sombra, 0.3);
    return Bisel(T, x, y, C);
  }
  if (Dibujo == "piedra") {
    // Cobbles: the nearest of a few seed points, tiled so neighbouring blocks match.
    static const int Px[] = {3, 11, 6, 13, 1};
    static const int Py[] = {3, 2, 10, 12, 13};
    double Mejor = 1e9, Segundo = 1e9;
    int Cual = 0;
    for (int i = 0; i < 5; ++i)
      for (int ox : {-16, 0, 16})
        for (int oy : {-16, 0, 16}) {
          // Each seed point is repeated in the 3 × 3 neighbouring tiles, so stones cross the tile
          // edges and line up with the next block.
          double dx = x - (Px[i] + ox), dy = y - (Py[i] + oy), d = std::sqrt(dx * dx + dy * dy);
          if (d < Mejor) {
            Segundo = Mejor;
            Mejor = d;
            Cual = i;
          } else if (d < Segundo) {
            Segundo = d;
          }
        }
    // Where the nearest and second-nearest points are almost equally far, mortar is drawn; a wider
    // band beside it is lit. Cual % 3 − 1 gives −1, 0 or 1, so stones are 8% darker, unchanged or
    // 8% lighter.
    if (Segundo - Mejor < 1.1) return T.Sombra;
    TColor C = Aclarar(B, (Cual % 3 - 1) * 0.08);
    return Segundo - Mejor < 2.2 ? Mezclar(C, T.Luz, 0.25) : C;
  }
  if (Dibujo == "madera") {
    // Planks 8 rows tall with a shaded bottom and a lit top, plus nails at columns 2 and 13 on row
    // 3. Noise varies the grain phase from plank to plank.
    const int yy = y % 8;
    if (yy == 7) return T.Sombra;
    if (yy == 0) return Mezclar(B, T.Luz, 0.4);
    if ((x == 2 || x == 13) && yy == 3) return T.Detalle;
    double Veta = std::sin((x + Ruido(0, y / 8, S) * 8) * 0.7 + yy * 0.9);
    return Veta > 0.75 ? Mezclar(B, T.Detalle, 0.45) : B;
  }
  if (Dibujo == "hielo") {
    TColor C = Mezclar(B, T.Luz, 0.15);
    // Since x − y is at least −15, adding 16 keeps the modulo positive. Two adjacent diagonals out
    // of every 11 become white streaks.
    if ((x - y + 16) % 11 == 0 || (x - y + 16) % 11 == 1) C = Mezclar(C, {255, 255, 255, 255}, 0.55);
    return Bisel(T, x, y, C);
  }
  if (Dibujo == "cristal") {
    TColor C;
    // Four pyramid facets split by the diagonals: left base, right detail, top lit, bottom shaded.
    // Pixels near a diagonal get an extra highlight.
    if (std::fabs(cx) >= std::fabs(cy)) C = cx < 0 ? B : T.Detalle;
    else C = cy < 0 ? Mezclar(B, T.Luz, 0.55) : Mezclar(B, T.Sombra, 0.45);
    if (std::fabs(std::fabs(cx) - std::fabs(cy)) < 0.6) C = Mezclar(C, T.Luz, 0.3);
    return C;
  }
  if (Dibujo == "nube") {
    // Two puffs centred at (4, 6) and (11, 5), each with a brighter core and a softer halo. The
    // bottom two rows are shaded.
    const double r1 = std::hypot(x - 4.0, y - 6.0), r2 = std::hypot(x - 11.0, y - 5.0);
    if (r1 < 3.2 || r2 < 3.6) return Mezclar(B, T.Luz, 0.55);
    if (r1 < 4.2 || r2 < 4.6) return Mezclar(B, T.Luz, 0.25);
    return y > 13 ? Mezclar(B, T.Sombra, 0.5) : B;
  }
  if (Dibujo == "rejilla") {
    const int xx = x % 4, yy = y % 4;
    if (xx == 0 || yy == 0) return Mezclar(B, T.Luz, 0.35);
    if (xx == 3 || yy == 3) return Mezclar(B, T.Sombra, 0.45);
    return Grano(T.Detalle, x, y, S);
  }
  if (Dibujo == "caramelo") {
    // Diagonal bands 3 pixels wide cycle through three tones; every third pixel of the middle band
    // is also lit.
    const int k = ((x + y) / 3) % 3;
    TColor C = k == 0 ? Grano(T.Detalle, x, y, S) : B;
    if (k == 1 && (x + y) % 3 == 0) C = Mezclar(C, T.Luz, 0.5);
    return Bisel(T, x, y, C);
  }
  if (Dibujo == "musgo") {
    // Earth with a mossy top that drips down unevenly.
    int Gota = 3 + static_cast<int>((Ruido(x, 0, S) + 1) * 1.6);
    if (y < Gota) return y == 0 ? Mezclar(T.Detalle, T.Luz, 0.5) : Grano(T.Detalle, x, y, S, 0.12);
    if (y == Gota) return Mezclar(T.Detalle, T.Sombra, 0.4);
    return (Ruido(x, y, S + 7) > 0.8) ? Mezclar(B, T.Sombra, 0.4) : B;
  }
  return B;
}

}  // namespace

const char* const* TGeneradorGraficos::Dibujos() { return NombresDibujos; }

// Only color is required. The other three tones are derived from it and can each be overridden.
bool TGeneradorGraficos::Bloque(const TOpciones& O, TResultado& R, std::string& Error) const {
  TTonos T;
  auto Opcion = [&](const char* Clave) -> std::string {
    auto It = O.find(Clave);
    return It == O.end() ? std::string() : It->second;
  };
  if (!LeerColor(Opcion("color"), T.Base)) {
    Error = "bloque needs color=#rrggbb";
    return false;
  }
  T.Luz = Aclarar(T.Base, 0.45);
  T.Sombra = Aclarar(T.Base, -0.5);
  T.Detalle = Aclarar(T.Base, -0.22);
  for (auto [Clave, Tono] : {std::pair{"luz", &T.Luz}, {"sombra", &T.Sombra}, {"detalle", &T.Detalle}}) {
    std::string V = Opcion(Clave);
    if (!V.empty() && !LeerColor(V, *Tono)) {
      Error = std::string(Clave) + " is not a colour #rrggbb";
      return false;
    }
  }
  std::string Dibujo = Opcion("dibujo");
  // With no dibujo option, the pattern is losa.
  if (Dibujo.empty()) Dibujo = "losa";
  bool Conocido = false;
  for (const char* const* D = NombresDibujos; *D; ++D) Conocido = Conocido || Dibujo == *D;
  if (!Conocido) {
    Error = "unknown dibujo \"" + Dibujo + "\"";
    return false;
  }
  // Mixing the pattern name into the seed keeps the same semilla from giving identical noise
  // across patterns.
  uint32_t Semilla = Hash(Opcion("semilla") + Dibujo);
  R.Imagen = TImagen(Lado, Lado);
  for (int y = 0; y < Lado; ++y)
    for (int x = 0; x < Lado; ++x) R.Imagen.Poner(x, y, Pixel(Dibujo, T, x, y, Semilla));
  R.FramesH = 1;
  R.Transparente = false;
  R.AnchoTile = R.AltoTile = Lado;
  return true;
}

bool TGeneradorGraficos::Generar(const std::string& Generador, const TOpciones& Opciones,
                                 const std::string& CarpetaFuente, TResultado& R, std::string& Error) const {
  // The fixed generators are checked first; any other name goes to Decorado, which reports unknown
  // kinds.
  if (Generador == "bloque") return Bloque(Opciones, R, Error);
  if (Generador == "fondo") return Fondo(Opciones, R, Error);
  if (Generador == "imagen") {
    auto It = Opciones.find("fichero");
    // A fichero value containing ".." is refused, which keeps the path under the source folder.
    if (It == Opciones.end() || It->second.empty() || It->second.find("..") != std::string::npos) {
      Error = "imagen needs fichero=<file next to the source>";
      return false;
    }
    if (!R.Imagen.Cargar(CarpetaFuente + "/" + It->second)) {
      Error = "cannot read image " + It->second;
      return false;
    }
    auto F = Opciones.find("frames");
    // A non-numeric or zero frames value parses to 0 and is raised to 1.
    const long Frames = F == Opciones.end() ? 1 : std::max(1L, std::strtol(F->second.c_str(), nullptr, 10));
    // Every frame needs at least one column of the picture.
    if (Frames > static_cast<long>(R.Imagen.Ancho())) {
      Error = "frames=" + F->second + " does not fit the " + std::to_string(R.Imagen.Ancho()) + " pixels of " + It->second;
      return false;
    }
    R.FramesH = static_cast<int>(Frames);
    auto Tr = Opciones.find("transparente");
    // Transparency is on unless transparente is exactly "0".
    R.Transparente = Tr == Opciones.end() || Tr->second != "0";
    // Integer division drops leftover columns: a 50-pixel image with frames=3 gives 16-pixel tiles
    // and leaves 2 columns unused.
    R.AnchoTile = R.Imagen.Ancho() / R.FramesH;
    R.AltoTile = R.Imagen.Alto();
    return true;
  }
  return Decorado(Generador, Opciones, R, Error);
}
