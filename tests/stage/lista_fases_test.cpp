// The stage catalogue.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/stage/fase_prueba.h"
#include "engine/log.h"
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

// An installed game lists its shipped stages and the player's own together; a player's
// stage of a shipped stage's name (in any case) replaces it, and the log says so.
TEST(ListaFases, LasFasesDelJugadorSeSumanYSustituyenALasInstaladas) {
  TFasePrueba Instaladas, Jugador;
  auto Fase = [](TFasePrueba& P, const std::string& Carpeta, const std::string& Nombre) {
    P.Crear(Carpeta);
    P.Escribir(Carpeta, "Info.ini", "[Datos]\nNombre=" + Nombre + "\n");
  };
  Fase(Instaladas, "PRADERA", "01 Pradera");
  Fase(Instaladas, "BOSQUE", "02 Bosque");
  Fase(Jugador, "pradera", "01 Mi pradera");
  Fase(Jugador, "PROPIA", "03 Propia");
  const std::vector<std::string> Carpetas{Instaladas.Programa() + "/Mapas/", Jugador.Programa() + "/Mapas/"};

  VLMLog().Descartar();
  std::vector<TInfoMapa> Lista;
  int Indice = 3;
  LeerListaFases(Carpetas, Lista, Indice);
  std::vector<std::string> Nombres;
  for (const TInfoMapa& E : Lista) Nombres.push_back(E.Identificador + " " + E.Nombre);
  EXPECT_EQ(Nombres, (std::vector<std::string>{"PRADERA 01 Mi pradera", "BOSQUE 02 Bosque", "PROPIA 03 Propia"}));
  EXPECT_EQ(Indice, -1);
  EXPECT_EQ(Lista[0].Carpeta, Jugador.Fase("pradera"));
  bool Dicho = false;
  for (const std::string& L : VLMLog().Buffer())
    Dicho = Dicho || L.find("Stage PRADERA: " + Jugador.Fase("pradera") + " replaces " + Instaladas.Fase("PRADERA")) !=
                         std::string::npos;
  EXPECT_TRUE(Dicho);

  // Loading by identifier finds the same folders; one nowhere falls back to the first folder.
  EXPECT_EQ(BuscarCarpetaFase(Carpetas, "Pradera"), Jugador.Fase("pradera"));
  EXPECT_EQ(BuscarCarpetaFase(Carpetas, "BOSQUE"), Instaladas.Fase("BOSQUE"));
  EXPECT_EQ(BuscarCarpetaFase(Carpetas, "NINGUNA"), Instaladas.Fase("NINGUNA"));

  // A player's folder that does not exist leaves the shipped catalogue as it is.
  LeerListaFases({Carpetas[0], Jugador.Programa() + "/NoExiste/"}, Lista, Indice);
  ASSERT_EQ(Lista.size(), 2u);
  EXPECT_EQ(Lista[0].Nombre, "01 Pradera");
}

}  // namespace
