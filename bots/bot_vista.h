#pragma once
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

struct TMundo;

// What a bot looks at when it plans: the free enemies, the bubbles holding an enemy,
// the things to pick up, the enemy shots and the whales, as boxes on the playfield.
struct TVistaBot {
  struct TCosa {
    double X = 0, Y = 0, Ancho = 0, Alto = 0;
    double CX() const { return X + Ancho / 2; }
    double CY() const { return Y + Alto / 2; }
  };
  std::vector<TCosa> Enemigos, Burbujas, Objetos, Disparos, Ballenas;
  // Enemies alive (free or trapped): the bot's measure of progress.
  int Vivos = 0;

  // Fills every list from the game. Con Objetos false the sprite list is not walked
  // (items, enemy shots and whales stay as they were): the lists of enemies and bubbles
  // are cheap.
  void Mirar(const TMundo& Mundo, bool ConObjetos);

 private:
  enum TClase : uint8_t { Otra, Objeto, Disparo, Ballena };
  // What each class of sprite met so far is to the bot: a cast per class, not per sprite.
  std::vector<std::pair<const std::type_info*, TClase>> FClases;
};
