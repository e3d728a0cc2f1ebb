// The stage catalogue.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/stage/fase_prueba.h"
#include "stage/lista_fases.h"

namespace {

TEST(ListaFases, OrdenPorNombreYCarpetasQueNoSonFases) {
  TFasePrueba P;
  auto Fase = [&](const std::string& Carpeta, const std::string& Nombre) {
    P.Crear(Carpeta);
    P.Escribir(Carpeta, "Info.ini", "[Datos]\nNombre=" + Nombre + "\n");
  };
  Fase("zeta", "Zeta");
  Fase("b", "nombre");
  Fase("a", "02 Segunda");
  Fase("c", "01 Primera");
  Fase("extend", "Extend");                      // shown after the letters, not played in turn
  Fase("salto\nde linea", "Salto");              // a name no INI value may carry
  P.Crear("sin_eventos");
  std::filesystem::remove(P.Fase("sin_eventos") + "/eventos.pme");
  std::filesystem::create_directories(P.Fase("vacia"));
  P.Escribir("..", "Mapas/fichero_suelto.txt", "no soy una carpeta");
  P.Crear("cerrada");
  std::filesystem::permissions(P.Fase("cerrada"), std::filesystem::perms::none);

  std::vector<TInfoMapa> Lista;
  int Indice = 7;
  LeerListaFases(P.Programa() + "/Mapas", Lista, Indice);
  std::filesystem::permissions(P.Fase("cerrada"), std::filesystem::perms::owner_all);

  std::vector<std::string> Nombres, Ids;
  for (const TInfoMapa& E : Lista) {
    Nombres.push_back(E.Nombre);
    Ids.push_back(E.Identificador);
  }
  // A folder that cannot be read is skipped (as root it can be read: it then lists).
  std::erase(Nombres, "cerrada");
  std::erase(Ids, "CERRADA");
  EXPECT_EQ(Nombres, (std::vector<std::string>{"01 Primera", "02 Segunda", "Zeta", "nombre"}));
  EXPECT_EQ(Ids, (std::vector<std::string>{"C", "A", "ZETA", "B"}));
  EXPECT_EQ(Indice, -1);
  EXPECT_EQ(Lista.front().Autor, "Desconocido");
  EXPECT_EQ(Lista.front().Tipo, "clasic");
  EXPECT_EQ(Lista.front().Version, "1");
  EXPECT_EQ(Lista.front().CRC.size(), 32u);
  EXPECT_EQ(BuscarFase(Lista, "zeta"), 2);
  EXPECT_EQ(BuscarFase(Lista, "EXTEND"), -1);

  LeerListaFases(P.Programa() + "/NoExiste", Lista, Indice);
  EXPECT_TRUE(Lista.empty());
}

}  // namespace
