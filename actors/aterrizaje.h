#pragma once
#include <optional>

class TMapa;

// Things that fall (dead enemies, walkers, fruit) wrap from the bottom of the screen to
// the top. Down a column that is open from a gap in the floor to the ceiling they would
// wrap for ever and the stage could never end: after a few wraps they are set down here.
struct TAterrizaje {
  static constexpr int VueltasMaximas = 3;  // wraps without landing before a thing is set down

  double CX = 0;     // the column's centre
  double Suelo = 0;  // the Y of the floor's top surface
};

// Where a thing Alto pixels tall falling down column CX from Y lands: the next floor under
// it in its own column, or else the lowest floor of the nearest column that has one. A
// floor is a solid point with Alto pixels of open air above it. Nothing when the stage has
// no floor at all.
std::optional<TAterrizaje> LugarDeAterrizaje(const TMapa& Mapa, double CX, double Y, double Alto);
