#pragma once
#include <cstdint>
#include <vector>

class TMapa;

// Where a bot can stand on a stage and how it gets from one spot to another, worked out
// once when the stage starts. The playfield is cut into 16 x 16 cells; a spot is a column
// (of the player's centre) and the row of the floor cell under its feet. Moves are walking
// one column, walking off an edge (and falling, through the bottom and back in at the top
// when the floor has a hole), and jumping up onto a floor at most six rows higher.
class TMapaBot {
 public:
  static constexpr int Celda = 16, Columnas = 40, Filas = 30;
  // Columns the player's centre can reach (its left edge stays within 70..534).
  static constexpr int PrimeraColumna = 5, UltimaColumna = 34;
  static constexpr int XMinima = 70, XMaxima = 534;
  static constexpr int AlturaSalto = 6;  // rows a jump climbs
  static constexpr int AnchoSalto = 4;   // columns a jump drifts either way

  enum class TTipoPaso : uint8_t { Andar, Caer, Saltar };
  struct TPaso {
    int16_t Destino;  // spot index
    TTipoPaso Tipo;
    int8_t Direccion;  // -1 left, 0 none, 1 right
    uint8_t Coste;     // roughly tens of milliseconds
  };
  struct TSitio {
    int8_t Columna, Fila;
    uint32_t PrimerPaso = 0, NumPasos = 0;  // into Pasos()
  };

  TMapaBot() = default;
  // From the solid cells of a stage; Solida(Columna, Fila) for columns 0..39 and rows 0..29.
  template <class F>
  explicit TMapaBot(F Solida) {
    for (int c = 0; c < Columnas; ++c)
      for (int r = 0; r < Filas; ++r) FSolida[c][r] = Solida(c, r);
    Construir();
  }
  static TMapaBot DeMapa(const TMapa& Mapa);

  // The spot at a column and floor row, or -1.
  int Sitio(int Columna, int Fila) const;
  // The spot a player standing with its top-left corner at (X, Y) is on, or -1 when its feet
  // are on no floor.
  int SitioDeJugador(double X, double Y) const;
  // The player's top-left corner standing on a spot.
  static double XDeSitio(const TSitio& S) { return S.Columna * Celda + Celda / 2 - 20; }
  static double YDeSitio(const TSitio& S) { return S.Fila * Celda - 41; }
  bool Solida(int Columna, int Fila) const;

  const std::vector<TSitio>& Sitios() const { return FSitios; }
  const std::vector<TPaso>& Pasos() const { return FPasos; }

 private:
  void Construir();
  // The spot a fall down column Columna from row Desde lands on (wrapping once), or -1.
  int Caida(int Columna, int Desde) const;

  bool FSolida[Columnas][Filas]{};
  int16_t FIndice[Columnas][Filas]{};
  std::vector<TSitio> FSitios;
  std::vector<TPaso> FPasos;
};
