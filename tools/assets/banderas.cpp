/*
 * Renders flag shape lists into RGB pixels, encodes them as GIF with giflib, and writes the flags
 * and the font into the program folder. LeerFormas parses one shape per line into TForma records.
 * DibujarBandera supersamples each pixel 4 x 4, asks Dentro about every shape in order, keeps the
 * last one hit, and averages the samples. CodificarGif reduces colours until a palette fits and
 * streams the rows into a byte vector through EscribirBytes. GenerarBanderasYFuentes runs these
 * for every .txt file in paises in sorted order, stops at the first failure, and then copies the
 * font.
 */
#include "tools/assets/banderas.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>

#include "tools/assets/audio.h"
#include "tools/assets/salida.h"
#include "engine/fichero_seguro.h"

namespace assets {

namespace {

namespace fs = std::filesystem;

constexpr int Sub = 4;  // subsamples per pixel side: smooth discs and diagonals

using TColor = std::array<double, 3>;

// Holds one parsed shape. N holds the numbers in file order; for franjas, N[0] is the direction (1
// for vertical, 0 for horizontal) and N[1..] are the weights matching Colores.
struct TForma {
  std::string Tipo;
  TColor Color{};
  std::vector<double> N;
  std::vector<TColor> Colores;  // stripes
};

bool LeerColor(const std::string& Texto, TColor& Color) {
  // Only exactly six hex digits are accepted, so stoul cannot throw here; for example, ff8000
  // gives 255, 128, 0.
  if (Texto.size() != 6 || Texto.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  const unsigned long V = std::stoul(Texto, nullptr, 16);
  Color = {static_cast<double>((V >> 16) & 255), static_cast<double>((V >> 8) & 255), static_cast<double>(V & 255)};
  return true;
}

// Whether the point (X, Y), in pixels, falls inside a shape.
bool Dentro(const TForma& F, double X, double Y, TColor& Color) {
  const double W = AnchoBandera, H = AltoBandera;
  Color = F.Color;
  const auto& N = F.N;
  // Color starts as the shape's own colour, and fondo covers every point.
  if (F.Tipo == "fondo") return true;
  if (F.Tipo == "franjas") {
    double Total = 0.0;
    for (size_t I = 1; I < N.size(); ++I) Total += N[I];
    // Horizontal stripes follow each other down the flag and vertical ones across it, with the
    // weights normalised by their sum. With weights 1 2 1, the bands end at 0.25, 0.75 and 1 of
    // the size. The last stripe also takes any point past the final boundary.
    const double Pos = N[0] == 0 ? Y / H : X / W;
    double Acumulado = 0.0;
    for (size_t I = 1; I < N.size(); ++I) {
      Acumulado += N[I] / Total;
      if (Pos < Acumulado || I + 1 == N.size()) {
        Color = F.Colores[I - 1];
        return true;
      }
    }
    return false;
  }
  // The far edges are half-open, so adjoining rectangles never share a sample.
  if (F.Tipo == "rectangulo") return X >= N[0] * W && X < N[2] * W && Y >= N[1] * H && Y < N[3] * H;
  if (F.Tipo == "cruz") {
    // Both bars take their thickness as a fraction of the height, so they are equally wide in
    // pixels.
    const double Medio = N[2] * H / 2.0;
    return std::fabs(X - N[0] * W) < Medio || std::fabs(Y - N[1] * H) < Medio;
  }
  if (F.Tipo == "aspa") {
    // X*H - Y*W is zero on the diagonal from top-left to bottom-right. Dividing by the diagonal's
    // length turns it into a distance in pixels, and the second term mirrors Y for the other
    // diagonal.
    const double Medio = N[0] * H / 2.0, Largo = std::hypot(W, H);
    return std::fabs(X * H - Y * W) / Largo < Medio || std::fabs(X * H - (H - Y) * W) / Largo < Medio;
  }
  if (F.Tipo == "disco") return std::hypot(X - N[0] * W, Y - N[1] * H) < N[2] * H;
  if (F.Tipo == "anillo") {
    // Dy is flipped so that angles grow counter-clockwise on screen, where y points down.
    const double Dx = X - N[0] * W, Dy = N[1] * H - Y, R = std::hypot(Dx, Dy);
    if (R < N[2] * H || R >= N[3] * H) return false;
    double Angulo = std::atan2(Dy, Dx) * 180.0 / std::numbers::pi;
    // Both the end angle and the point's angle are wrapped upward past the start. So an arc from
    // 300 to 60 degrees covers 300..420, and a point at 10 degrees is tested as 370.
    double Desde = N[4], Hasta = N[5];
    while (Hasta < Desde) Hasta += 360.0;
    while (Angulo < Desde) Angulo += 360.0;
    return Angulo <= Hasta;
  }
  if (F.Tipo == "triangulo" || F.Tipo == "estrella") {
    std::vector<std::pair<double, double>> P;
    if (F.Tipo == "triangulo") {
      for (int I = 0; I < 3; ++I) P.emplace_back(N[I * 2] * W, N[I * 2 + 1] * H);
    } else {
      for (int I = 0; I < 10; ++I) {
        // The ten vertices alternate between the full radius and 0.4 of it. They start straight up
        // at 90 degrees and step by 36 degrees.
        const double Radio = (I % 2 ? 0.4 : 1.0) * N[2] * H;
        const double A = std::numbers::pi / 2.0 + I * std::numbers::pi / 5.0;
        P.emplace_back(N[0] * W + Radio * std::cos(A), N[1] * H - Radio * std::sin(A));
      }
    }
    // Even-odd crossing test on the polygon.
    bool Impar = false;
    for (size_t I = 0, J = P.size() - 1; I < P.size(); J = I++) {
      if ((P[I].second > Y) != (P[J].second > Y) &&
          X < (P[J].first - P[I].first) * (Y - P[I].second) / (P[J].second - P[I].second) + P[I].first) {
        Impar = !Impar;
      }
    }
    return Impar;
  }
  return false;
}

bool LeerFormas(const std::string& Descripcion, std::vector<TForma>& Formas, std::string& Error) {
  // Gives how many numbers each shape needs after its colour; franjas is parsed separately.
  static const std::map<std::string, size_t> Numeros = {{"fondo", 0},  {"rectangulo", 4}, {"cruz", 3},
                                                        {"aspa", 1},   {"disco", 3},      {"anillo", 6},
                                                        {"triangulo", 6}, {"estrella", 3}};
  std::istringstream Texto(Descripcion);
  int NumeroLinea = 0;
  for (std::string Linea; std::getline(Texto, Linea);) {
    ++NumeroLinea;
    // Everything after a # is a comment, and lines left blank are skipped.
    Linea = Linea.substr(0, Linea.find('#'));
    std::istringstream Partes(Linea);
    TForma F;
    if (!(Partes >> F.Tipo)) continue;
    const std::string Donde = "line " + std::to_string(NumeroLinea) + ": ";
    if (F.Tipo == "franjas") {
      std::string Sentido, Color;
      Partes >> Sentido;
      // Any direction other than vertical is stored as 0 here; the check after the pairs rejects
      // words that are neither vertical nor horizontal.
      F.N.push_back(Sentido == "vertical" ? 1 : 0);
      double Peso = 0;
      // Pairs are read until the stream fails, so a colour left without a weight ends the list
      // without being added.
      while (Partes >> Color >> Peso) {
        F.Colores.emplace_back();
        if (!LeerColor(Color, F.Colores.back()) || Peso <= 0) {
          Error = Donde + "bad stripe '" + Color + "'";
          return false;
        }
        F.N.push_back(Peso);
      }
      if (F.Colores.empty() || (Sentido != "vertical" && Sentido != "horizontal")) {
        Error = Donde + "stripes need a direction and colour-weight pairs";
        return false;
      }
    } else {
      const auto Cuantos = Numeros.find(F.Tipo);
      std::string Color;
      if (Cuantos == Numeros.end() || !(Partes >> Color) || !LeerColor(Color, F.Color)) {
        Error = Donde + "unknown shape or colour";
        return false;
      }
      // Numbers after the required count are ignored.
      F.N.resize(Cuantos->second);
      for (double& V : F.N) {
        if (!(Partes >> V)) {
          Error = Donde + F.Tipo + " needs " + std::to_string(Cuantos->second) + " numbers";
          return false;
        }
      }
    }
    Formas.push_back(std::move(F));
  }
  if (Formas.empty()) {
    Error = "no shapes";
    return false;
  }
  return true;
}

// This is giflib's output callback. It appends each chunk to the vector given as user data to
// EGifOpen and returns the full count to report success.
int EscribirBytes(GifFileType* Gif, const GifByteType* Bytes, int Cuantos) {
  auto* Destino = static_cast<std::vector<uint8_t>*>(Gif->UserData);
  Destino->insert(Destino->end(), Bytes, Bytes + Cuantos);
  return Cuantos;
}

bool Leer(const fs::path& Ruta, std::vector<uint8_t>& Datos) {
  std::string Texto;
  // Passes a limit of 64 MiB to the file reader.
  if (LeerFicheroRegular(Ruta.string(), 64u << 20, Texto) != TResultadoFichero::Correcto) return false;
  Datos.assign(Texto.begin(), Texto.end());
  return true;
}

// The font is the system's free sans serif; the package installs it in one of these.
bool CopiarFuente(const std::string& Salida, std::string& Error) {
  const fs::path Fuente = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  const fs::path Licencia = "/usr/share/doc/fonts-dejavu-core/copyright";
  std::vector<uint8_t> Datos, Texto;
  // Both files must be read before either one is written.
  if (!Leer(Fuente, Datos) || !Leer(Licencia, Texto)) {
    Error = "DejaVuSans.ttf or its copyright file is missing: install the package fonts-dejavu-core";
    return false;
  }
  if (!EscribirSiCambia(Salida + "/Fonts/verdana.ttf", Datos) ||
      !EscribirSiCambia(Salida + "/Fonts/LICENSE-DejaVu.txt", Texto)) {
    Error = "cannot write the font into Fonts";
    return false;
  }
  return true;
}

}  // namespace

bool DibujarBandera(const std::string& Descripcion, std::vector<uint8_t>& Rgb, std::string& Error) {
  std::vector<TForma> Formas;
  if (!LeerFormas(Descripcion, Formas, Error)) return false;
  Rgb.assign(AnchoBandera * AltoBandera * 3, 0);
  for (int Y = 0; Y < AltoBandera; ++Y) {
    for (int X = 0; X < AnchoBandera; ++X) {
      TColor Suma{};
      for (int Sy = 0; Sy < Sub; ++Sy) {
        for (int Sx = 0; Sx < Sub; ++Sx) {
          // Sample points sit at the centres of a 4 x 4 grid inside the pixel, at offsets 0.125,
          // 0.375, 0.625 and 0.875.
          const double Px = X + (Sx + 0.5) / Sub, Py = Y + (Sy + 0.5) / Sub;
          TColor Color{}, Pintado{};
          for (const TForma& F : Formas) {
            // Later shapes overwrite earlier ones, and a sample that no shape hits stays black.
            if (Dentro(F, Px, Py, Color)) Pintado = Color;
          }
          for (int C = 0; C < 3; ++C) Suma[C] += Pintado[C];
        }
      }
      // A darker rim frames the flag against any dialog colour.
      const bool Borde = X == 0 || Y == 0 || X == AnchoBandera - 1 || Y == AltoBandera - 1;
      for (int C = 0; C < 3; ++C) {
        // Averages the 16 samples, and darkens the border pixels to 62 percent.
        const double Valor = Suma[C] / (Sub * Sub) * (Borde ? 0.62 : 1.0);
        Rgb[(Y * AnchoBandera + X) * 3 + C] = static_cast<uint8_t>(std::lround(std::clamp(Valor, 0.0, 255.0)));
      }
    }
  }
  return true;
}

std::vector<uint8_t> CodificarGif(const std::vector<uint8_t>& Rgb, int Ancho, int Alto, std::string& Error) {
  std::vector<uint8_t> Salida;
  // Colours are reduced a bit at a time until they fit a GIF palette.
  std::vector<uint32_t> Pixeles(static_cast<size_t>(Ancho) * Alto);
  std::vector<uint32_t> Paleta;
  for (int Bits = 8; Bits >= 3; --Bits) {
    // Keeps the top Bits bits of each channel; with 6 bits the mask is 0xFC. Pixeles and the
    // sorted, deduplicated Paleta are rebuilt at each depth, so they always match the last depth
    // tried.
    const uint32_t Mascara = (0xFFu << (8 - Bits)) & 0xFFu;
    for (size_t I = 0; I < Pixeles.size(); ++I) {
      Pixeles[I] = (static_cast<uint32_t>(Rgb[I * 3] & Mascara) << 16) |
                   (static_cast<uint32_t>(Rgb[I * 3 + 1] & Mascara) << 8) | (Rgb[I * 3 + 2] & Mascara);
    }
    Paleta = Pixeles;
    std::sort(Paleta.begin(), Paleta.end());
    Paleta.erase(std::unique(Paleta.begin(), Paleta.end()), Paleta.end());
    if (Paleta.size() <= 256) break;
  }
  int Tamano = 2;
  while (Tamano < static_cast<int>(Paleta.size())) Tamano *= 2;
  ColorMapObject* Mapa = GifMakeMapObject(Tamano, nullptr);
  for (int I = 0; I < Tamano; ++I) {
    const uint32_t C = I < static_cast<int>(Paleta.size()) ? Paleta[I] : 0;
    Mapa->Colors[I] = {static_cast<GifByteType>(C >> 16), static_cast<GifByteType>(C >> 8), static_cast<GifByteType>(C)};
  }
  int Codigo = 0;
  GifFileType* Gif = EGifOpen(&Salida, EscribirBytes, &Codigo);
  // Each call runs only if the previous one succeeded. The screen carries the global colour map,
  // and the image is non-interlaced with no map of its own.
  bool Bien = Gif != nullptr && EGifPutScreenDesc(Gif, Ancho, Alto, 8, 0, Mapa) == GIF_OK &&
              EGifPutImageDesc(Gif, 0, 0, Ancho, Alto, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> Fila(Ancho);
  for (int Y = 0; Bien && Y < Alto; ++Y) {
    for (int X = 0; X < Ancho; ++X) {
      const uint32_t C = Pixeles[static_cast<size_t>(Y) * Ancho + X];
      // A binary search in the sorted palette gives each pixel its index.
      Fila[X] = static_cast<GifPixelType>(std::lower_bound(Paleta.begin(), Paleta.end(), C) - Paleta.begin());
    }
    Bien = EGifPutLine(Gif, Fila.data(), Ancho) == GIF_OK;
  }
  // The file is closed even after a failed write, so giflib releases its state.
  if (Gif != nullptr && EGifCloseFile(Gif, &Codigo) != GIF_OK) Bien = false;
  GifFreeMapObject(Mapa);
  // On failure the partial bytes are discarded, and callers treat an empty result as failure.
  if (!Bien) {
    Error = std::string("GIF encoder failed: ") + GifErrorString(Codigo);
    Salida.clear();
  }
  return Salida;
}

bool GenerarBanderasYFuentes(const std::string& Fuentes, const std::string& Salida, std::string& Error) {
  std::vector<fs::path> Lista;
  std::error_code Ec;
  // A missing paises folder sets the error code and leaves the list empty, and the xx check below
  // then reports it.
  for (const fs::directory_entry& E : fs::directory_iterator(fs::path(Fuentes) / "paises", Ec)) {
    if (E.path().extension() == ".txt") Lista.push_back(E.path());
  }
  // Sorting makes flags get processed, and errors get met, in a stable order.
  std::sort(Lista.begin(), Lista.end());
  // Unknown countries fall back to xx, so the game cannot do without it.
  if (std::find(Lista.begin(), Lista.end(), fs::path(Fuentes) / "paises" / "xx.txt") == Lista.end()) {
    Error = "paises/xx.txt, the flag of unknown countries, is missing";
    return false;
  }
  for (const fs::path& Ruta : Lista) {
    std::vector<uint8_t> Texto, Rgb;
    if (!Leer(Ruta, Texto) || !DibujarBandera(std::string(Texto.begin(), Texto.end()), Rgb, Error)) {
      // DibujarBandera's message is kept; the word unreadable appears only when Error is still
      // empty.
      Error = Ruta.filename().string() + ": " + (Error.empty() ? "unreadable" : Error);
      return false;
    }
    const std::vector<uint8_t> Gif = CodificarGif(Rgb, AnchoBandera, AltoBandera, Error);
    // The output name comes from the source stem, so paises/es.txt becomes Paises/es.gif.
    if (Gif.empty() || !EscribirSiCambia(Salida + "/Paises/" + Ruta.stem().string() + ".gif", Gif)) {
      Error = Ruta.stem().string() + ".gif: " + (Error.empty() ? "cannot write" : Error);
      return false;
    }
  }
  // The font is copied only after every flag has succeeded.
  return CopiarFuente(Salida, Error);
}

}  // namespace assets
