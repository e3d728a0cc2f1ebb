/*
 * Collects the program's graphics as named sheets and standalone canvases, then writes them out as
 * PNG and BMP files with one Graficos.ini per list. Callers create sheets with Nueva and register
 * canvases with Suelto. Rejillas and ColorNombrado load their sources once on first use and cache
 * them. Fallo gathers problems in FFallos instead of stopping the run, while Escribir and
 * HojaContactos stop at their first error and return it. HojaContactos lays every sheet's frames
 * out on one PNG contact sheet.
 */
#include "tools/assets/catalogo.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "tools/assets/codificar.h"
#include "engine/fichero_seguro.h"
#include "tools/assets/salida.h"
#include "tools/assets/texto.h"

namespace assets {

namespace {

std::string Mayusculas(std::string S) {
  for (char& Ch : S) Ch = static_cast<char>(std::toupper(static_cast<unsigned char>(Ch)));
  return S;
}

std::string CarpetaDe(Lista L) { return L == Lista::Juego ? "Graficos" : "Enemigos"; }

}  // namespace

Catalogo::Catalogo(std::string Fuentes) : FFuentes(std::move(Fuentes)) {}

Hoja& Catalogo::Nueva(Lista L, const std::string& Nombre, int AnchoFrame, int AltoFrame) {
  // A duplicate name is recorded as a failure, but the sheet is still added.
  if (Existe(Nombre)) Fallo("graphic " + Nombre + " is made twice");
  FHojas.push_back(Entrada{L, Hoja(Nombre, AnchoFrame, AltoFrame)});
  return FHojas.back().H;
}

bool Catalogo::Existe(const std::string& Nombre) const {
  // Names are compared case-insensitively, so Fuego and FUEGO clash.
  const std::string N = Mayusculas(Nombre);
  return std::any_of(FHojas.begin(), FHojas.end(), [&](const Entrada& E) { return Mayusculas(E.H.Nombre()) == N; });
}

void Catalogo::Suelto(const std::string& Ruta, const Lienzo& L, Color Fondo) { FSueltas.push_back(Suelta{Ruta, L, Fondo}); }

const LibroRejillas* Catalogo::Rejillas(const std::string& Ruta) {
  // Failed loads are cached as null as well, so a bad path is reported once and later calls return
  // null without retrying.
  auto It = FLibros.find(Ruta);
  if (It != FLibros.end()) return It->second.get();
  auto Libro = std::make_unique<LibroRejillas>();
  std::string Error;
  if (!Libro->Cargar(FFuentes + "/" + Ruta, Error)) {
    Fallo(Error);
    FLibros[Ruta] = nullptr;
    return nullptr;
  }
  return (FLibros[Ruta] = std::move(Libro)).get();
}

Color Catalogo::ColorNombrado(const std::string& Nombre) {
  if (!FColoresLeidos) {
    FColoresLeidos = true;
    // Both colour files load into one map on the first call, and a key in the second file replaces
    // the same key from the first.
    for (const char* Fichero : {"/graficos/colores.txt", "/enemigos/colores.txt"}) {
      const std::string Ruta = FFuentes + Fichero;
      std::string Texto;
      // An unreadable file is recorded as a failure, and the loop goes on to the other file.
      if (LeerFicheroRegular(Ruta, LimiteFuente, Texto) != TResultadoFichero::Correcto) Fallo("cannot open " + Ruta);
      std::istringstream Entrada(Texto);
      std::string Linea;
      int Numero = 0;
      while (std::getline(Entrada, Linea)) {
        ++Numero;
        std::istringstream Partes(Linea);
        std::string Clave, Hex;
        // Blank lines and lines whose first word starts with ; are skipped.
        if (!(Partes >> Clave) || Clave[0] == ';') continue;
        Color C;
        if (!(Partes >> Hex) || !LeerColorHex(Hex, C)) {
          Fallo(Ruta + ":" + std::to_string(Numero) + ": bad colour");
          continue;
        }
        FColores[Clave] = C;
      }
    }
  }
  auto It = FColores.find(Nombre);
  if (It != FColores.end()) return It->second;
  Fallo("colour " + Nombre + " is not in graficos/colores.txt");
  // An unknown name returns mid grey after it is recorded, so drawing can continue.
  return Rgb(128, 128, 128);
}

void Catalogo::Fallo(const std::string& Texto) { FFallos.push_back(Texto); }

bool Catalogo::Escribir(const std::string& Salida, std::string& Error) const {
  // Index 0 collects the Juego list's sections and index 1 the Enemigos list's, each after its
  // header comment.
  std::string Ini[2] = {"; Made by the assets tool from the sources in data/graficos.\n\n",
                        "; Made by the assets tool from the sources in data/enemigos.\n\n"};
  std::vector<uint8_t> Datos;
  for (const Entrada& E : FHojas) {
    // Sheets are written in creation order, and each one's section is appended to its list's INI
    // only after its PNG has been written.
    if (E.H.Frames() == 0) {
      Error = "graphic " + E.H.Nombre() + " has no frames";
      return false;
    }
    if (!CodificarPng(E.H.Componer(), E.H.Alfa(), Datos, Error)) {
      Error = E.H.Nombre() + ": " + Error;
      return false;
    }
    const std::string Ruta = Salida + "/" + CarpetaDe(E.L) + "/" + E.H.Fichero();
    if (!EscribirSiCambia(Ruta, Datos)) {
      Error = "cannot write " + Ruta;
      return false;
    }
    Ini[E.L == Lista::Juego ? 0 : 1] += E.H.SeccionIni();
  }
  for (Lista L : {Lista::Juego, Lista::Enemigos}) {
    const std::string Ruta = Salida + "/" + CarpetaDe(L) + "/Graficos.ini";
    if (!EscribirTextoSiCambia(Ruta, Ini[L == Lista::Juego ? 0 : 1])) {
      Error = "cannot write " + Ruta;
      return false;
    }
  }
  for (const Suelta& S : FSueltas) {
    if (!CodificarBmp(S.L, S.Fondo, Datos, Error) || !EscribirSiCambia(Salida + "/" + S.Ruta, Datos)) {
      Error = "cannot write " + S.Ruta + (Error.empty() ? "" : ": " + Error);
      return false;
    }
  }
  return true;
}

bool Catalogo::HojaContactos(const std::string& Fichero, std::string& Error) {
  const LibroRejillas* Letras = Rejillas("graficos/letras.txt");
  if (!Letras) {
    Error = "the letter font is missing";
    return false;
  }
  const int Ancho = 1600, Margen = 8;
  const Color Fondo = Rgb(40, 44, 60), Texto = Rgb(255, 240, 170), Numero = Rgb(160, 170, 200);
  // Lay out first to know the height, then draw.
  struct Sitio {
    const Entrada* E;
    int Escala, X, Y;
  };
  std::vector<Sitio> Sitios;
  int Y = Margen;
  std::vector<std::pair<int, const Entrada*>> Titulos;
  for (const Entrada& E : FHojas) {
    const Hoja& H = E.H;
    // Frames up to 20 x 20 are magnified 3 times, widths up to 48 twice, and larger frames are
    // kept as they are; a 16 x 16 frame shows as 48 x 48.
    const int Escala = (H.AnchoFrame() <= 20 && H.AltoFrame() <= 20) ? 3 : (H.AnchoFrame() <= 48 ? 2 : 1);
    // Each cell is at least 16 pixels wide plus 6 of spacing, and has 14 extra rows below the
    // frame for its number.
    const int Cw = std::max(H.AnchoFrame() * Escala, 16) + 6, Ch = H.AltoFrame() * Escala + 14;
    Titulos.push_back({Y, &E});
    Y += 12;
    int X = Margen;
    for (int i = 0; i < H.Frames(); ++i) {
      // Wraps to a new row when the next cell would pass the right margin, except for a row's
      // first cell, so an oversized frame is still placed.
      if (X + Cw > Ancho - Margen && X > Margen) {
        X = Margen;
        Y += Ch;
      }
      Sitios.push_back(Sitio{&E, Escala, X, Y});
      X += Cw;
    }
    // A 12-pixel title line comes before each sheet, and 6 pixels separate sheets.
    Y += Ch + 6;
  }
  Lienzo L(Ancho, Y + Margen, Fondo);
  for (const auto& [Ty, E] : Titulos) {
    const std::string Lista = E->L == Lista::Juego ? "Graficos" : "Enemigos";
    EscribirTexto(L, *Letras, Margen, Ty + 2,
                  E->H.Nombre() + "  (" + Lista + ", " + std::to_string(E->H.Frames()) + " frames " +
                      std::to_string(E->H.AnchoFrame()) + "x" + std::to_string(E->H.AltoFrame()) + ")",
                  Texto);
  }
  std::map<const Entrada*, int> Indices;
  for (const Sitio& S : Sitios) {
    // Counts the frames of each sheet as Sitios are visited in layout order, so i is the frame's
    // index within its sheet.
    const int i = Indices[S.E]++;
    const Hoja& H = S.E->H;
    const int W = H.AnchoFrame() * S.Escala, Hh = H.AltoFrame() * S.Escala;
    // A checker board behind each frame shows what is clear.
    for (int y = 0; y < Hh; ++y) {
      for (int x = 0; x < W; ++x) {
        // Draws the checker in 6-pixel squares.
        L.Poner(S.X + x, S.Y + y, ((x / 6 + y / 6) % 2) ? Rgb(92, 96, 112) : Rgb(120, 124, 140));
      }
    }
    L.Estampar(H.Frame(i).Escalado(S.Escala), S.X, S.Y);
    EscribirTexto(L, *Letras, S.X, S.Y + Hh + 2, std::to_string(i), Numero);
  }
  std::vector<uint8_t> Datos;
  if (!CodificarPng(L, false, Datos, Error)) return false;
  if (!EscribirSiCambia(Fichero, Datos)) {
    Error = "cannot write " + Fichero;
    return false;
  }
  return true;
}

}  // namespace assets
