// tarvella-capas ROOT: checks that every include names its folder and that no include
// runs up the layers. Prints each fault; exit status 1 when there is any.
#include <cstdio>

#include "tools/capas/capas.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvella-capas SOURCE_ROOT\n");
    return 2;
  }
  const auto Fallos = ComprobarCapas(argv[1], CapasDelJuego(), CarpetasLibres());
  for (const auto& F : Fallos) std::printf("%s\n", F.c_str());
  if (!Fallos.empty()) return 1;
  std::printf("layers: every include names its folder and none runs up the layers\n");
  return 0;
}
