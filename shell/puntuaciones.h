#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The local high-score table: the ten best games played on this computer, each with the
// player's name, the score, the stage reached and the date. Kept in an INI file of the
// player's folder, written whole through a temporary file; a damaged file reads as an
// empty table (with a log line) and is kept beside the new one as <file>.bad.
struct TFilaPuntuacion {
  std::string Nombre;
  int32_t Puntos = 0;
  std::string Fase;        // the stage reached: its folder name
  int32_t NumeroFase = 0;  // its place in the catalogue, from 1
  std::string Fecha;       // YYYY-MM-DD
};

class TTablaPuntuaciones {
 public:
  static constexpr size_t Maximo = 10;
  static constexpr size_t LimiteBytes = 64 * 1024;

  // Reads the file (a missing one is an empty table). False when it was damaged.
  bool Cargar(const std::string& Fichero);
  // Writes the table whole; false (logged) when it could not be written.
  bool Guardar(const std::string& Fichero);

  // Enters a game's score: the place it takes (0 for the best), or -1 when it does not
  // reach the table. An equal score goes below the ones already there.
  int Anotar(const TFilaPuntuacion& P);
  const std::vector<TFilaPuntuacion>& Filas() const { return FFilas; }
  bool Danyado() const { return FDanyado; }

  // Today's date as the table writes it.
  static std::string Hoy();

 private:
  std::vector<TFilaPuntuacion> FFilas;
  bool FDanyado = false;
};
