#pragma once
#include <string>
#include <vector>

#include "actors/enemigo.h"
#include "tests/actors/escena_prueba.h"
#include "stage/evento.h"
#include "actors/fabrica_enemigos.h"
#include "actors/jugador.h"

// The stand-in stage flow with a player to follow: every enemy's nearest and random
// player is slot Puesto.
class TFlujoConJugador : public TFlujoPrueba {
 public:
  int16_t JugadorAlAzar() override { return Puesto; }
  int16_t JugadorMasCercano(double, double) override { return Puesto; }
  int16_t Puesto = 1;
};

// A test scene for enemies: the usual floor stage, a player far away in slot 1 and a
// helper that makes enemies through the stage events' factory.
class EnemigoPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!E.Lista()) GTEST_SKIP() << "the game's graphics are not built";
    E.Juego.Mundo.Flujo = &Flujo;
  }
  // An event of class Clase and kind Tipo at (X, Y) with speed 64/256 px/ms.
  static TEvento Evento(int Tipo, double X, double Y, int ID = 1, const std::string& Clase = "N") {
    TEvento Ev;
    Ev.ClaseEnemigo = Clase;
    Ev.TipoEnemigo = static_cast<int16_t>(Tipo);
    Ev.XEnemigo = static_cast<int32_t>(X);
    Ev.YEnemigo = static_cast<int32_t>(Y);
    Ev.IDEnemigo = ID;
    Ev.VelocidadEnemigo = 64;
    return Ev;
  }
  TEnemigo* Crear(int Tipo, double X, double Y, int ID = 1, const std::string& Clase = "N") {
    return CrearEnemigoDeEvento(E.Juego.Mundo, Evento(Tipo, X, Y, ID, Clase));
  }
  template <class T>
  std::vector<T*> Vivos() {
    std::vector<T*> R;
    for (const auto& S : E.Juego.MotorSprites->ListaSprites())
      if (auto* P = dynamic_cast<T*>(S.get()); P && !P->Deaded()) R.push_back(P);
    return R;
  }

  TEscenaPrueba E;
  TFlujoConJugador Flujo;
};
