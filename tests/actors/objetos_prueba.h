#pragma once
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/actors/escena_prueba.h"

// Base of the item and element tests: a scene with the game's graphics and helpers to
// make actors in it and to list the live ones of a class.
class TObjetosPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!E.Lista()) GTEST_SKIP() << "the game's graphics are not built";
  }
  template <class T>
  std::vector<T*> Vivos() {
    return SpritesVivos<T>(E.Juego);
  }
  template <class T, class... A>
  T* Crear(A&&... Args) {
    return E.Juego.MotorSprites->Crear<T>(E.Juego.Mundo, std::forward<A>(Args)...);
  }

  TEscenaPrueba E;
};
