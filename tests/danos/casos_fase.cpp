// Rows of a stage: its folder and files, the program's enemy files, the catalogue and
// the stage tool's sources.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tools/stage/compilador_fase.h"
#include "tools/stage/entorno_fase.h"
#include "tests/stage/fase_prueba.h"
#include "tools/stage/fuente_fase.h"
#include "stage/lista_fases.h"
#include "tests/danos/tabla_danos.h"

namespace danos {
namespace {

using TLineas = std::vector<std::string>;
// This is the single floor line each stage is created with, and Mapa puts it back before its extra
// lines, so a case damages only what it adds.
const char* const kSuelo = "0,448,40,2,5,Bloque.bmp,0,\n";

// A signed stage "DANADA" with a floor, damaged by Danar, loaded as the game loads it.
// Returns the log lines and the messages the player was shown; Comprobar sees the stage.
TLineas Fase(const std::function<void(TFasePrueba&)>& Danar,
             const std::function<void(TMapa&)>& Comprobar = nullptr, bool Firmar = true) {
  // Signing comes after Danar, so the signature matches the damaged files and the case exercises
  // the damage itself rather than a stale signature. With Firmar false the stage is left exactly
  // as Danar left it.
  TFasePrueba P;
  P.Crear("DANADA", kSuelo);
  Danar(P);
  if (Firmar) P.Firmar("DANADA");
  TEntornoFase Entorno(P.Programa());
  EXPECT_TRUE(Entorno.Correcto());
  // The capture starts after the environment is built, so only the load's own log lines are
  // returned, followed by the messages the environment collected for the player.
  TCapturaLog Log;
  auto M = Entorno.Cargar(P.Fase("DANADA"));
  if (Comprobar) Comprobar(*M);
  TLineas L = Log.Lineas();
  Anyadir(L, Entorno.Mensajes);
  return L;
}

// A file of the program folder the stage uses.
void Programa(TFasePrueba& P, const std::string& Nombre, const std::string& Datos) {
  std::ofstream(P.Programa() + "/" + Nombre, std::ios::binary) << Datos;
}

// A damaged file, and whether the stage must still load.
TLineas Fichero(const std::string& Nombre, const std::string& Datos, bool Carga, bool Firmar = true) {
  // Both lambdas capture by reference, which holds because Fase calls them before Fichero returns.
  return Fase([&](TFasePrueba& P) { P.Escribir("DANADA", Nombre, Datos); },
              [&](TMapa& M) { EXPECT_EQ(M.MapaCorrecto, Carga); }, Firmar);
}

// Mapa keeps a well-formed head ("1", "x" and the floor line), appends the damaged lines after it,
// and requires the whole stage to be refused.
TLineas Mapa(const std::string& Lineas) { return Fichero("mapa.pmg", "1\nx\n" + std::string(kSuelo) + Lineas, false); }

// Reads and compiles a stage source; returns the errors.
TLineas Fuente(TCarpeta& C, const std::string& Texto) {
  C.Escribir("prueba.fase", Texto);
  TFuenteFase F;
  TLineas E;
  // Compilation runs only when reading succeeded. The case expects one of the two steps to fail,
  // and it returns whatever errors either one put into E.
  const bool Bien = F.Leer(C / "prueba.fase", E) && TCompiladorFase().Compilar(F, C / "Mapas/PRUEBA", E);
  EXPECT_FALSE(Bien);
  return E;
}

// A source whose map is all empty but its floor, with one extra setting line.
std::string FuenteCon(const std::string& Graficos) {
  // The map is 30 rows of 40 characters: rows 0 to 27 are all '.', and rows 28 and 29 are all '#',
  // which the legend maps to B.png. For example, r = 28 gives 40 '#' and 0 '.'.
  std::string T = "[Fase]\nNombre = x\n[Graficos]\nB.png = bloque color=#4080c0\n" + Graficos + "\n[Leyenda]\n# = B.png\n[Mapa]\n";
  for (int r = 0; r < 30; ++r) T += std::string(r >= 28 ? 40 : 0, '#') + std::string(r >= 28 ? 0 : 40, '.') + "\n";
  return T;
}

}  // namespace

// Each row has a name, a body that plants damage in the given folder, loads it and returns the
// lines logged or reported, and optionally a test name. A row with a null body carries only the
// name and that test name.
std::vector<TCasoDano> CasosFase() {
  return {
      // mapa.pmg
      {"mapa-vacio", [](TCarpeta&) { return Fichero("mapa.pmg", "", false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"mapa-binario", [](TCarpeta&) { return Fichero("mapa.pmg", Binario(), false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"mapa-enorme", [](TCarpeta&) { return Fichero("mapa.pmg", Enorme(5u << 20), false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"mapa-truncado", [](TCarpeta&) { return Mapa("0,0,4,30,5,Blo"); }, "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"mapa-tipos", [](TCarpeta&) { return Mapa("0,0,x,1,5,Bloque.bmp,0,\n"); }},
      {"mapa-grafico", [](TCarpeta&) { return Mapa("0,0,1,1,5,Nada.bmp,0,\n"); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"mapa-version", [](TCarpeta&) { return Fichero("mapa.pmg", "1.5\nx\n", false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"mapa-inundacion",
       [](TCarpeta&) {
         std::string L;
         // The same line is repeated a hundred times, each with the same large values in its third
         // and fourth fields, and the stage must be refused.
         for (int i = 0; i < 100; ++i) L += "0,0,2048,2048,5,Bloque.bmp,1,\n";
         return Mapa(L);
       },
       "MapaTest.GeometriaFueraDeMedidaSeRechazaConSuLinea"},
      {"mapa-coordenadas", [](TCarpeta&) { return Mapa("2147483647,0,3,1,5,Bloque.bmp,0,\n"); },
       "MapaTest.GeometriaFueraDeMedidaSeRechazaConSuLinea"},
      {"mapa-fifo",
       [](TCarpeta&) {
         // The regular mapa.pmg is replaced by a named pipe that nothing writes to, and the stage
         // is left unsigned. The load must return with the stage refused, because a read waiting
         // for a writer would never end.
         return Fase([](TFasePrueba& P) {
           fs::remove(P.Fase("DANADA") + "/mapa.pmg");
           Fifo(P.Fase("DANADA") + "/mapa.pmg");
         }, [](TMapa& M) { EXPECT_FALSE(M.MapaCorrecto); }, false);
       }},

      // eventos.pme
      {"eventos-linea",
       [](TCarpeta&) {
         // The first line is well formed and the second has a non-number in its third field. The
         // stage still loads and keeps exactly one enemy event.
         return Fase([](TFasePrueba& P) { P.Escribir("DANADA", "eventos.pme", "0,0,96,64,3,64,50,0,0,1,0,\n0,0,x,\n"); },
                     [](TMapa& M) {
                       EXPECT_TRUE(M.MapaCorrecto);
                       EXPECT_EQ(M.ListaEventosEnemigos.size(), 1u) << "the good line is kept";
                     });
       }},
      {"eventos-enorme", [](TCarpeta&) { return Fichero("eventos.pme", Enorme(5u << 20), true); },
       "MapaTest.EventosEnormesOIlegiblesSeAvisan"},
      {"eventos-coordenadas",
       [](TCarpeta&) { return Fichero("eventos.pme", "0,1,2147483647,100,1,30,0,0,0,1,0,\n", true); },
       "MapaTest.GeometriaFueraDeMedidaSeRechazaConSuLinea"},
      {"eventos-desconocido", [](TCarpeta&) { return Fichero("eventos.pme", "0,0,96,64,9,64,50,0,0,2,0,\n", true); },
       "MapaTest.EventosRechazadosSeAnotanConSuLinea"},

      // corrientes.cbo
      {"corrientes-truncadas", [](TCarpeta&) { return Fichero("corrientes.cbo", "^^^^\n^^^^\n", false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"corrientes-enormes", [](TCarpeta&) { return Fichero("corrientes.cbo", Enorme(5u << 20), false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},

      // Config.ini and Info.ini of the stage
      {"fase-config-binario", [](TCarpeta&) { return Fichero("Config.ini", Binario(), false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"fase-config-tipos",
       [](TCarpeta&) {
         return Fase(
             [](TFasePrueba& P) {
               // One file holds three kinds of damage: a non-number, an oversized number and a
               // [Datos] header given twice. Expected results: VidaBurbujas falls back to 20,
               // 99999999999 ends as 30000, and 31 under the second header is read as 31000, a
               // factor of 1000.
               P.Escribir("DANADA", "Config.ini",
                          "[Datos]\nVidaBurbujas=mucha\nTiempoHurryUp=99999999999\n[Datos]\nTiempoBallena=31\n");
             },
             [](TMapa& M) {
               EXPECT_TRUE(M.MapaCorrecto);
               EXPECT_EQ(M.VidaBurbujas, 20);
               EXPECT_EQ(M.TiemHurryUp, 30000);
               EXPECT_EQ(M.TiemBallena, 31000) << "a section given twice is one section";
             });
       }},
      {"fase-ini-cabecera",
       [](TCarpeta&) {
         // "[Roto" has no closing bracket, so it does not open a section, and VidaBurbujas=7 after
         // it is still read as 7.
         return Fase([](TFasePrueba& P) { P.Escribir("DANADA", "Config.ini", "[Datos]\n[Roto\nVidaBurbujas=7\n"); },
                     [](TMapa& M) {
                       EXPECT_TRUE(M.MapaCorrecto);
                       EXPECT_EQ(M.VidaBurbujas, 7) << "the keys after the broken line stay in [Datos]";
                     });
       }},
      {"fase-info-vacio", [](TCarpeta&) { return Fichero("Info.ini", "", false, false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"fase-digesto",
       [](TCarpeta&) {
         // Config.ini is changed after the stage was created and is not signed again, so the stage
         // must be refused. The named test states that the digest covers five files and not
         // Info.ini.
         return Fase([](TFasePrueba& P) { P.Escribir("DANADA", "Config.ini", "[Datos]\nVidaBurbujas=5\n"); },
                     [](TMapa& M) { EXPECT_FALSE(M.MapaCorrecto); }, false);
       },
       "MapaTest.ElDigestoCubreCincoFicherosYNoInfo"},

      // Graficos.ini and Graficos/ of the stage
      {"fase-graficos-binario", [](TCarpeta&) { return Fichero("Graficos.ini", Binario(), false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"fase-imagen-bomba", [](TCarpeta&) { return Fichero("Graficos/Bomba.bmp", CabeceraBMP(20000, 20000), true); },
       "MapaTest.ImagenesDeFaseEspecialesOEnormesSeRechazan"},
      {"fase-imagen-fifo",
       [](TCarpeta&) {
         // A pipe sits in Graficos under a name no list uses, and the stage must still load.
         return Fase([](TFasePrueba& P) { Fifo(P.Fase("DANADA") + "/Graficos/Tubo.png"); },
                     [](TMapa& M) { EXPECT_TRUE(M.MapaCorrecto); });
       },
       "MapaTest.ImagenesDeFaseEspecialesOEnormesSeRechazan"},
      {"fase-imagen-ancha",
       [](TCarpeta&) {
         return Fase(
             [](TFasePrueba& P) {
               // A 40000x2 picture is named by an extra map line, and the stage must be refused.
               P.Imagen(P.Fase("DANADA") + "/Graficos/Ancha.bmp", 40000, 2);
               P.Escribir("DANADA", "mapa.pmg", "1\nx\n" + std::string(kSuelo) + "0,0,1,1,5,Ancha.bmp,0,\n");
             },
             [](TMapa& M) { EXPECT_FALSE(M.MapaCorrecto); });
       },
       "MapaTest.GeometriaFueraDeMedidaSeRechazaConSuLinea"},
      {"fase-enlace",
       [](TCarpeta& C) {
         return Fase([&](TFasePrueba& P) {
           // secreto.bmp sits in the case's folder, outside the stage, and the stage holds only a
           // symlink to it. The stage must still load.
           P.Imagen(C / "secreto.bmp", 16, 16);
           fs::create_symlink(C / "secreto.bmp", P.Fase("DANADA") + "/Graficos/Secreto.bmp");
         }, [](TMapa& M) { EXPECT_TRUE(M.MapaCorrecto); });
       },
       "HerramientaTest.EnlacesYFicherosEspecialesSeSenalanSinSeguirlos"},

      // Enemigos.ini of the stage, the program's Enemigos/Enemigos.ini and Bosses.ini
      {"fase-enemigos-binario", [](TCarpeta&) { return Fichero("Enemigos.ini", Binario(), false); },
       "MapaTest.FasesDanadasNoDejanNadaAMedias"},
      {"fase-enemigos-ruta",
       [](TCarpeta&) {
         return Fase(
             [](TFasePrueba& P) {
               // The Grafico path climbs two folders toward the program's Enemigos folder, an
               // event line is added alongside it, and the stage must still load.
               P.Escribir("DANADA", "Enemigos.ini", "[Enemy01A]\nGrafico=../../Enemigos/Enemy01A.bmp\n");
               P.Escribir("DANADA", "eventos.pme", "0,0,96,64,1,64,50,0,0,1,0,\n");
             },
             [](TMapa& M) { EXPECT_TRUE(M.MapaCorrecto); });
       }},
      {"enemigos-programa",
       [](TCarpeta&) {
         // Replacing the program's shared Enemigos.ini with binary makes the stage refused. Damage
         // to Bosses.ini in the next two rows leaves the stage loading.
         return Fase([](TFasePrueba& P) { Programa(P, "Enemigos/Enemigos.ini", Binario()); },
                     [](TMapa& M) { EXPECT_FALSE(M.MapaCorrecto); });
       }},
      {"bosses-tipos",
       [](TCarpeta&) {
         // Here NHits is not a number and AnimSpeed is very large, yet the stage must load.
         return Fase([](TFasePrueba& P) { Programa(P, "Enemigos/Bosses.ini", "[Boss_04A]\nNHits=muchos\nAnimSpeed=99999\n"); },
                     [](TMapa& M) { EXPECT_TRUE(M.MapaCorrecto); });
       }},
      {"bosses-binario",
       [](TCarpeta&) {
         return Fase([](TFasePrueba& P) { Programa(P, "Enemigos/Bosses.ini", Binario()); },
                     [](TMapa& M) { EXPECT_TRUE(M.MapaCorrecto); });
       }},

      // The stage folder and the catalogue
      {"fase-nombre",
       [](TCarpeta&) {
         // No stage is created. The map is opened directly with a name that climbs out of Mapas
         // and must be refused.
         TFasePrueba P;
         TEntornoFase Entorno(P.Programa());
         TCapturaLog Log;
         TMapa M(Entorno.Contexto(), "../../etc");
         EXPECT_FALSE(M.MapaCorrecto);
         return Log.Lineas();
       }},
      {"catalogo-incompleta",
       [](TCarpeta&) {
         TFasePrueba P;
         P.Crear("BUENA", kSuelo);
         P.Crear("SINMAPA", kSuelo);
         // SINMAPA loses its mapa.pmg, so only BUENA is expected in the list read from Mapas.
         fs::remove(P.Fase("SINMAPA") + "/mapa.pmg");
         TCapturaLog Log;
         std::vector<TInfoMapa> Lista;
         int Indice = 0;
         LeerListaFases(P.Programa() + "/Mapas", Lista, Indice);
         EXPECT_EQ(Lista.size(), 1u) << "only the whole stage is listed";
         return Log.Lineas();
       },
       "ListaFases.OrdenPorNombreYCarpetasQueNoSonFases"},

      // The stage tool's sources (.fase)
      {"fuente-enorme", [](TCarpeta& C) { return Fuente(C, Enorme(5u << 20)); }},
      {"fuente-linea", [](TCarpeta& C) { return Fuente(C, "[Fase]\nNombre = x\nColor = rojo\n"); },
       "HerramientaTest.ErroresDeLaFuenteConSuLinea"},
      {"fuente-ruta", [](TCarpeta& C) { return Fuente(C, FuenteCon("F.png = imagen fichero=../../secreto.png")); }},
      {"fuente-frames",
       [](TCarpeta& C) {
         // P is used only for its Imagen helper, which writes a 16x16 BMP. Renaming it to .png
         // gives a file whose name says PNG while its bytes are a BMP, and the source then asks
         // for 1000 frames from it.
         TFasePrueba P;
         P.Imagen(C / "dibujo.bmp", 16, 16);
         fs::rename(C / "dibujo.bmp", C / "dibujo.png");
         return Fuente(C, FuenteCon("F.png = imagen fichero=dibujo.png frames=1000"));
       }},
      {"check-enlace", nullptr, "HerramientaTest.EnlacesYFicherosEspecialesSeSenalanSinSeguirlos"},
  };
}

}  // namespace danos
