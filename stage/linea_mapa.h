#pragma once
#include <cstdint>
#include <string>

// One object line of mapa.pmg: X,Y,Columnas,Lineas,Z,Grafico,Tipo,[AnimSpeed,][Plano,]
struct TLineaMapa {
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Columnas = 1;
  int32_t Lineas = 1;
  int32_t Z = 0;
  std::string Grafico;
  int16_t Tipo = 0;
  int32_t AnimSpeed = 10;  // frames per 10000 ms; 0 in the file also means 10
  int16_t Plano = 0;
};

// Positions a stage may use, in pixels: far beyond the 640 x 480 playfield, yet small
// enough that a position plus any size a picture may have stays a 32-bit number.
constexpr int32_t LimiteCoordenada = 16384;

// Parses an object line; every present field must be followed by a comma.
bool LeerLineaMapa(const std::string& Linea, TLineaMapa& Objeto, std::string& Motivo);

// The map format version of line 1 (a decimal number with a point); false when it
// is not a number.
bool LeerVersionMapa(const std::string& Linea, double& Version);

std::string EscribirLineaMapa(const TLineaMapa& Objeto);
