// tarvella-icon: the desktop icon in every hicolor size, cut from the game's own art.
//
//   tarvella-icon SHEET.png COLUMNS ROWS COLUMN ROW OUT_DIR NAME
//
// Takes one frame of a sprite sheet (the sheet's top-left colour is its background),
// trims it to what is drawn, and writes OUT_DIR/<S>x<S>/apps/NAME.png for each size S.
// Where a size allows two or more whole pixels per pixel of art the art is scaled by
// whole pixels, so it stays crisp; smaller sizes are averaged down.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/imagen_segura.h"
#include "engine/log.h"

namespace {

const int Tamanos[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// Premultiplied RGBA in floats, so averaging never bleeds the background's colour.
struct Pixel {
  float R = 0, G = 0, B = 0, A = 0;
};

struct Imagen {
  int Ancho = 0, Alto = 0;
  std::vector<Pixel> P;
  Pixel& En(int X, int Y) { return P[static_cast<size_t>(Y) * Ancho + X]; }
  const Pixel& En(int X, int Y) const { return P[static_cast<size_t>(Y) * Ancho + X]; }
};

// The frame, with the sheet's background colour made transparent.
bool CortarCuadro(SDL_Surface* Hoja, int Columnas, int Filas, int Columna, int Fila, Imagen& Cuadro) {
  SDL_Surface* S = SDL_ConvertSurfaceFormat(Hoja, SDL_PIXELFORMAT_RGBA32, 0);
  if (!S) return false;
  const int W = S->w / Columnas, H = S->h / Filas;
  const auto* Pix = static_cast<const uint8_t*>(S->pixels);
  auto Leer = [&](int X, int Y) { return Pix + static_cast<size_t>(Y) * S->pitch + static_cast<size_t>(X) * 4; };
  const uint8_t* Fondo = Leer(0, 0);
  const uint8_t FR = Fondo[0], FG = Fondo[1], FB = Fondo[2];
  Cuadro.Ancho = W;
  Cuadro.Alto = H;
  Cuadro.P.assign(static_cast<size_t>(W) * H, {});
  for (int Y = 0; Y < H; ++Y)
    for (int X = 0; X < W; ++X) {
      const uint8_t* C = Leer(Columna * W + X, Fila * H + Y);
      if (C[0] == FR && C[1] == FG && C[2] == FB) continue;
      const float A = C[3] / 255.0f;
      Cuadro.En(X, Y) = {C[0] / 255.0f * A, C[1] / 255.0f * A, C[2] / 255.0f * A, A};
    }
  SDL_FreeSurface(S);
  return true;
}

// The smallest rectangle holding every drawn pixel.
SDL_Rect Recorte(const Imagen& I) {
  int X0 = I.Ancho, Y0 = I.Alto, X1 = -1, Y1 = -1;
  for (int Y = 0; Y < I.Alto; ++Y)
    for (int X = 0; X < I.Ancho; ++X)
      if (I.En(X, Y).A > 0) {
        X0 = std::min(X0, X);
        Y0 = std::min(Y0, Y);
        X1 = std::max(X1, X);
        Y1 = std::max(Y1, Y);
      }
  if (X1 < 0) return {0, 0, 0, 0};
  return {X0, Y0, X1 - X0 + 1, Y1 - Y0 + 1};
}

// The art scaled by Factor into a Lado x Lado square, centred: each target pixel takes
// the average of the art it covers (whole factors copy pixels exactly).
Imagen Escalar(const Imagen& Arte, const SDL_Rect& R, double Factor, int Lado) {
  Imagen O;
  O.Ancho = O.Alto = Lado;
  O.P.assign(static_cast<size_t>(Lado) * Lado, {});
  const double OX = (Lado - R.w * Factor) / 2, OY = (Lado - R.h * Factor) / 2;
  for (int Y = 0; Y < Lado; ++Y)
    for (int X = 0; X < Lado; ++X) {
      // The target pixel's square in art coordinates.
      const double AX0 = (X - OX) / Factor, AX1 = (X + 1 - OX) / Factor;
      const double AY0 = (Y - OY) / Factor, AY1 = (Y + 1 - OY) / Factor;
      Pixel Suma;
      for (int AY = static_cast<int>(std::floor(AY0)); AY < AY1; ++AY) {
        const double CY = std::min<double>(AY + 1, AY1) - std::max<double>(AY, AY0);
        if (CY <= 0 || AY < 0 || AY >= R.h) continue;
        for (int AX = static_cast<int>(std::floor(AX0)); AX < AX1; ++AX) {
          const double CX = std::min<double>(AX + 1, AX1) - std::max<double>(AX, AX0);
          if (CX <= 0 || AX < 0 || AX >= R.w) continue;
          const Pixel& P = Arte.En(R.x + AX, R.y + AY);
          const auto Peso = static_cast<float>(CX * CY * Factor * Factor);
          Suma.R += P.R * Peso;
          Suma.G += P.G * Peso;
          Suma.B += P.B * Peso;
          Suma.A += P.A * Peso;
        }
      }
      O.En(X, Y) = Suma;
    }
  return O;
}

bool Guardar(const Imagen& I, const std::string& Ruta, std::string& Motivo) {
  SDL_Surface* S = SDL_CreateRGBSurfaceWithFormat(0, I.Ancho, I.Alto, 32, SDL_PIXELFORMAT_RGBA32);
  if (!S) {
    Motivo = SDL_GetError();
    return false;
  }
  auto* Pix = static_cast<uint8_t*>(S->pixels);
  auto Byte = [](float V) { return static_cast<uint8_t>(std::lround(std::clamp(V, 0.0f, 1.0f) * 255)); };
  for (int Y = 0; Y < I.Alto; ++Y)
    for (int X = 0; X < I.Ancho; ++X) {
      const Pixel& P = I.En(X, Y);
      uint8_t* C = Pix + static_cast<size_t>(Y) * S->pitch + static_cast<size_t>(X) * 4;
      const float A = std::min(P.A, 1.0f);
      C[0] = A > 0 ? Byte(P.R / A) : 0;
      C[1] = A > 0 ? Byte(P.G / A) : 0;
      C[2] = A > 0 ? Byte(P.B / A) : 0;
      C[3] = Byte(A);
    }
  const bool Bien = GuardarImagen(S, Ruta, Motivo);
  SDL_FreeSurface(S);
  return Bien;
}

int Numero(const char* T) {
  char* Fin = nullptr;
  const long V = std::strtol(T, &Fin, 10);
  return *T && !*Fin && V >= 0 && V < 1000 ? static_cast<int>(V) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  VLMLog().EstablecerSalidaError(true);
  if (argc != 8) {
    std::fprintf(stderr, "usage: tarvella-icon SHEET.png COLUMNS ROWS COLUMN ROW OUT_DIR NAME\n");
    return 2;
  }
  const int Columnas = Numero(argv[2]), Filas = Numero(argv[3]), Columna = Numero(argv[4]), Fila = Numero(argv[5]);
  if (Columnas < 1 || Filas < 1 || Columna < 0 || Fila < 0 || Columna >= Columnas || Fila >= Filas) {
    std::fprintf(stderr, "tarvella-icon: the frame is not inside the sheet's grid\n");
    return 2;
  }
  std::string Motivo;
  SDL_Surface* Hoja = CargarImagen(argv[1], Motivo);
  if (!Hoja) {
    std::fprintf(stderr, "tarvella-icon: %s\n", Motivo.c_str());
    return 1;
  }
  Imagen Cuadro;
  const bool Cortado = CortarCuadro(Hoja, Columnas, Filas, Columna, Fila, Cuadro);
  SDL_FreeSurface(Hoja);
  const SDL_Rect R = Cortado ? Recorte(Cuadro) : SDL_Rect{0, 0, 0, 0};
  if (R.w == 0) {
    std::fprintf(stderr, "tarvella-icon: the frame is empty\n");
    return 1;
  }
  for (int Lado : Tamanos) {
    // A sixteenth of margin on each side, as icon themes leave.
    const double Cabe = Lado * 7.0 / 8.0 / std::max(R.w, R.h);
    const double Factor = Cabe >= 2 ? std::floor(Cabe) : Cabe;
    const std::string Carpeta = std::string(argv[6]) + "/" + std::to_string(Lado) + "x" + std::to_string(Lado) + "/apps";
    std::error_code Ec;
    std::filesystem::create_directories(Carpeta, Ec);
    if (!Guardar(Escalar(Cuadro, R, Factor, Lado), Carpeta + "/" + argv[7] + ".png", Motivo)) {
      std::fprintf(stderr, "tarvella-icon: %s/%s.png: %s\n", Carpeta.c_str(), argv[7], Motivo.c_str());
      return 1;
    }
  }
  return 0;
}
