// The stage tool: compiling a source, checking and previewing, and the shipped stages.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include "tools/stage/compilador_fase.h"
#include "tools/stage/comprobador_fase.h"
#include "tools/stage/entorno_fase.h"
#include "tools/stage/escritura.h"
#include "tests/stage/fase_prueba.h"
#include "tools/stage/fuente_fase.h"
#include "stage/lista_fases.h"
#include "tools/stage/vista_previa.h"

namespace fs = std::filesystem;

namespace {

// The test stage; Hueco, when not 0, opens the floor in that cell column and the next.
std::string Rejilla(char Enemigo, int Hueco = 0) {
  std::string M;
  // Each of the 30 rows has 40 cells. Columns 0..3 and 36..39 are 'X' walls. Rows 28 and 29 fill
  // columns 4..35 with '#' floor, row 20 holds a '#' ledge over columns 10..29, and row 19 puts
  // the enemy symbol at column 20, just above the middle of that ledge.
  for (int r = 0; r < 30; ++r) {
    std::string L(40, '.');
    for (int c : {0, 1, 2, 3, 36, 37, 38, 39}) L[c] = 'X';
    if (r >= 28) std::fill(L.begin() + 4, L.begin() + 36, '#');
    // The gap is two cells wide: Hueco=32 clears columns 32 and 33 of both floor rows. The test is
    // on truthiness, so 0 means no gap at all.
    if (r >= 28 && Hueco) L[Hueco] = L[Hueco + 1] = '.';
    if (r == 20) std::fill(L.begin() + 10, L.begin() + 30, '#');
    if (r == 19) L[20] = Enemigo;
    M += L + "\n";
  }
  return M;
}

// Builds a whole stage source with [Fase], [Graficos], [Leyenda], [Actores] and [Mapa] sections.
// With the default 'a', the enemy cell matches the actor line, an enemy of kind 1A at speed 30
// facing left. Any other symbol must also be declared somewhere, or the build fails, as the 'q'
// case in ErroresDeLaFuenteConSuLinea expects.
std::string Fuente(char Enemigo = 'a', int Hueco = 0) {
  return "[Fase]\nNombre = Prueba\nFondo = Fondo.png\nTiempoHurryUp = 25\n\n[Graficos]\n"
         "Bloque.png = bloque color=#4080c0 dibujo=ladrillo\nPared.png = bloque color=#204060\n"
         "Fondo.png = fondo dibujo=estrellas\nEstrella.png = estrella\n\n"
         "[Leyenda]\n# = Bloque.png\nX = Pared.png\n* = Estrella.png decorado\n\n"
         "[Actores]\na = enemigo 1A velocidad=30 izquierda\n\n[Mapa]\n" +
         Rejilla(Enemigo, Hueco);
}

class HerramientaTest : public ::testing::Test {
 protected:
  // Each test runs inside its own SDL video session, which is shut down again in TearDown.
  void SetUp() override { SDL_Init(SDL_INIT_VIDEO); }
  void TearDown() override { SDL_Quit(); }

  // Writes the text to prueba.fase in the program folder, then reads and compiles it into stage
  // folder PRUEBA. Because of the &&, compiling runs only when reading succeeded. Either step
  // appends its messages to Errores, and the result is false when either fails.
  bool Construir(const std::string& Texto, std::vector<std::string>& Errores) {
    std::ofstream(P.Programa() + "/prueba.fase") << Texto;
    TFuenteFase F;
    return F.Leer(P.Programa() + "/prueba.fase", Errores) && TCompiladorFase().Compilar(F, P.Fase("PRUEBA"), Errores);
  }
  // Problems the stage check finds in the test stage.
  std::vector<std::string> Comprobar() {
    // A fresh environment over the program folder is built on every call, so each check starts
    // from the files as they stand on disk.
    TEntornoFase Entorno(P.Programa());
    return TComprobadorFase(Entorno).Comprobar(P.Fase("PRUEBA"));
  }
  // True when one of the problems holds Trozo.
  static bool Hay(const std::vector<std::string>& Problemas, const std::string& Trozo) {
    // A substring match lets tests name a problem by a fragment such as "eventos.pme:2:" without
    // spelling out the whole line.
    for (const std::string& L : Problemas)
      if (L.find(Trozo) != std::string::npos) return true;
    return false;
  }
  // Supplies the program folder and the stage folder paths (Programa, Fase) that the helpers and
  // tests read and write under.
  TFasePrueba P;
};

TEST_F(HerramientaTest, CompilaComprueba) {
  std::vector<std::string> Errores;
  ASSERT_TRUE(Construir(Fuente(), Errores)) << (Errores.empty() ? "" : Errores[0]);
  TEntornoFase Entorno(P.Programa());
  TComprobadorFase C(Entorno);
  // The freshly compiled stage must pass the check with no problem at all.
  EXPECT_EQ(C.Comprobar(P.Fase("PRUEBA")), std::vector<std::string>{});

  auto M = Entorno.Cargar(P.Fase("PRUEBA"));
  ASSERT_TRUE(M->MapaCorrecto);
  // TiempoHurryUp = 25 in the source is loaded as 25000, a factor of 1000.
  EXPECT_EQ(M->TiemHurryUp, 25000);
  // Runs of blocks become one tiled object each: the two floor rows, the ledge, two walls.
  EXPECT_EQ(M->ListaColision.Count(), 4u);
  ASSERT_EQ(M->ListaEventosEnemigos.size(), 1u);
  // XActor turns the actor's cell column, 20 in Rejilla, into the pixel X that the compiled event
  // carries.
  EXPECT_EQ(M->ListaEventosEnemigos[0].XEnemigo, TCompiladorFase::XActor(20));
  // It stands on the ledge of row 20, whose top is two pixels below the grid line.
  EXPECT_EQ(M->ListaEventosEnemigos[0].YEnemigo, 20 * 16 + TFuenteFase::Arriba - 42);
  // The 'izquierda' flag on the actor line is what leaves MirandoADerechas false.
  EXPECT_FALSE(M->ListaEventosEnemigos[0].MirandoADerechas);

  const std::string Png = P.Programa() + "/vista.png";
  std::string Error;
  // The preview is only expected to produce a real PNG; more than 1000 bytes rules out an empty or
  // stub file.
  ASSERT_TRUE(TVistaPrevia(Entorno).Guardar(*M, true, Png, Error)) << Error;
  EXPECT_GT(fs::file_size(Png), 1000u);

  // Rebuilding an unchanged source rewrites nothing.
  auto Antes = fs::last_write_time(P.Fase("PRUEBA") + "/mapa.pmg");
  ASSERT_TRUE(Construir(Fuente(), Errores));
  EXPECT_EQ(fs::last_write_time(P.Fase("PRUEBA") + "/mapa.pmg"), Antes);
}

TEST_F(HerramientaTest, UnByteCambiadoSeRechazaYInfoNoCuenta) {
  std::vector<std::string> Errores;
  ASSERT_TRUE(Construir(Fuente(), Errores));
  TEntornoFase Entorno(P.Programa());
  TComprobadorFase C(Entorno);
  const std::string Mapa = P.Fase("PRUEBA") + "/mapa.pmg";
  std::fstream F(Mapa, std::ios::in | std::ios::out | std::ios::binary);
  // Overwrites one byte at offset 5 in place, leaving the length unchanged, so only the digest
  // check can notice the change.
  F.seekp(5);
  F.put('7');
  F.close();
  std::vector<std::string> Problemas = C.Comprobar(P.Fase("PRUEBA"));
  ASSERT_FALSE(Problemas.empty());
  // The first problem carries the same [m15] code that loading reports for a digest mismatch, and
  // loading itself fails too.
  EXPECT_NE(Problemas[0].find("[m15]"), std::string::npos) << Problemas[0];
  EXPECT_FALSE(Entorno.Cargar(P.Fase("PRUEBA"))->MapaCorrecto);

  std::string Motivo;
  // Re-signing makes the digest match again. Appending an [Info] section to Info.ini afterwards
  // must still pass, because Info.ini is not covered by the digest.
  ASSERT_TRUE(FirmarFase(P.Fase("PRUEBA"), Motivo)) << Motivo;
  std::ofstream(P.Fase("PRUEBA") + "/Info.ini", std::ios::app) << "[Info]\nObservaciones=otra nota\n";
  EXPECT_EQ(C.Comprobar(P.Fase("PRUEBA")), std::vector<std::string>{});
}

TEST_F(HerramientaTest, LaComprobacionSenalaFicheroYLinea) {
  std::vector<std::string> Errores;
  ASSERT_TRUE(Construir(Fuente(), Errores));
  // Three event lines, each expected to be reported with its own line number in the checks below:
  // one inside the floor, one with a negative X, and one with kind 9 that is rejected.
  P.Escribir("PRUEBA", "eventos.pme", "0,0,300,310,1,30,0,0,0,1,0,\n0,0,-50,0,1,30,0,0,0,2,0,\n0,0,1,1,9,0,0,0,0,3,0,\n");
  P.Escribir("PRUEBA", "Graficos.ini", "[Bloque.png]\nTransparent=0\n");  // digest now wrong too
  const std::vector<std::string> Problemas = Comprobar();
  EXPECT_TRUE(Hay(Problemas, "Info.ini: the digest does not match"));
  EXPECT_TRUE(Hay(Problemas, "eventos.pme:1: actor at (300, 310) is inside a solid block"));
  EXPECT_TRUE(Hay(Problemas, "eventos.pme:2: actor at (-50, 0) is off the playfield"));
  EXPECT_TRUE(Hay(Problemas, "eventos.pme:3: event rejected"));
}

// Links and special files inside a stage folder are reported, never followed or copied.
TEST_F(HerramientaTest, EnlacesYFicherosEspecialesSeSenalanSinSeguirlos) {
  std::vector<std::string> Errores;
  ASSERT_TRUE(Construir(Fuente(), Errores));
  fs::create_directories(P.Programa() + "/fuera");
  std::ofstream(P.Programa() + "/fuera/secreto.png") << "no";
  // One directory link and one file link, both pointing outside the stage, plus a FIFO given a
  // .png name. The check must list each of them as a problem.
  fs::create_directory_symlink(P.Programa() + "/fuera", P.Fase("PRUEBA") + "/Graficos/Raiz");
  fs::create_symlink(P.Programa() + "/fuera/secreto.png", P.Fase("PRUEBA") + "/Graficos/Enlace.png");
  ASSERT_EQ(::mkfifo((P.Fase("PRUEBA") + "/Graficos/Tubo.png").c_str(), 0644), 0);
  P.Escribir("PRUEBA", "Graficos.ini", "[Bloque.png]\nTransparent=0\n");  // a wrong digest: the copy is checked too
  const std::vector<std::string> Problemas = Comprobar();
  EXPECT_TRUE(Hay(Problemas, "Graficos/Raiz: is a symbolic link"));
  EXPECT_TRUE(Hay(Problemas, "Graficos/Enlace.png: is a symbolic link"));
  EXPECT_TRUE(Hay(Problemas, "Graficos/Tubo.png: is not a regular file"));
  EXPECT_TRUE(Hay(Problemas, "Info.ini: the digest does not match"));
  // The file behind the link is still there after the check.
  EXPECT_TRUE(fs::exists(P.Programa() + "/fuera/secreto.png"));
  // No temporary folder named after this process's id may be left behind by the check.
  for (const auto& E : fs::directory_iterator(fs::temp_directory_path()))
    EXPECT_NE(E.path().filename().string(), "tarvella-check-" + std::to_string(::getpid()));
}

// The tool logs to standard error: nothing is left in the folder it runs from.
TEST_F(HerramientaTest, LaHerramientaNoDejaRegistrosDondeSeEjecuta) {
  // TARVELLA_GAME_DIR comes from the build. Without the built tool the test is skipped, not
  // failed.
  const std::string Herramienta = std::string(TARVELLA_GAME_DIR) + "/tarvella-stage";
  if (!fs::exists(Herramienta)) GTEST_SKIP() << "the tool is not built";
  std::vector<std::string> Errores;
  ASSERT_TRUE(Construir(Fuente(), Errores));
  P.Escribir("PRUEBA", "Graficos/Roto.png", "roto");  // logged by the graphics list
  const fs::path Trabajo = P.Programa() + "/trabajo";
  fs::create_directories(Trabajo);
  // The tool runs with Trabajo as its working directory and all its output discarded. The only
  // thing judged is whether it wrote anything there.
  const std::string Orden = "cd '" + Trabajo.string() + "' && '" + Herramienta + "' check --game '" + P.Programa() +
                            "' '" + P.Fase("PRUEBA") + "' >/dev/null 2>&1";
  // std::system returns -1 only when no shell could be started; a failing check exit status is
  // still accepted here.
  EXPECT_GE(std::system(Orden.c_str()), 0);
  EXPECT_TRUE(fs::is_empty(Trabajo));
}

TEST_F(HerramientaTest, ErroresDeLaFuenteConSuLinea) {
  struct {
    std::string Texto;
    const char* Error;
  } Casos[] = {
      {Fuente('q'), "symbol 'q' is not in [Leyenda]"},
      {"[Fase]\nNombre = x\nColor = rojo\n", ":3: unknown setting \"Color\""},
      {"[Fase]\nNombre = x\n[Graficos]\nA.png = bloque dibujo=ladrillo\n[Leyenda]\n# = A.png\nX = A.png\n[Mapa]\n" +
           Rejilla('.'),
       "needs color"},
      {"[Fase]\nNombre = x\n[Graficos]\nA.bmp = bloque color=#000000\n", ":4: a stage graphic is a plain .png"},
      {"[Fase]\nNombre = x\n[Actores]\na = enemigo 9Z\n", ":4: enemigo needs its kind and subtype"},
      {"[Fase]\nNombre = x\n[Mapa]\n....\n", "map line has 4 cells"},
  };
  for (const auto& C : Casos) {
    std::vector<std::string> Errores;
    EXPECT_FALSE(Construir(C.Texto, Errores)) << C.Error;
    bool Visto = false;
    // Visto gathers over all errors, so the expected message need not be the first one.
    for (const std::string& E : Errores) Visto = Visto || E.find(C.Error) != std::string::npos;
    EXPECT_TRUE(Visto) << C.Error << "\nfirst error: " << (Errores.empty() ? "none" : Errores[0]);
  }
}

// The stages the build compiles into the program folder.
TEST_F(HerramientaTest, LasFasesDelJuegoPasanLaComprobacion) {
  const std::string Juego = TARVELLA_GAME_DIR;
  if (!fs::exists(Juego + "/Enemigos/Graficos.ini")) GTEST_SKIP() << "the enemy graphics are not built";
  std::vector<TInfoMapa> Lista;
  int Indice = 0;
  LeerListaFases(Juego + "/Mapas", Lista, Indice);
  // The shipped catalogue must hold at least 30 stages.
  ASSERT_GE(Lista.size(), 30u);
  for (size_t i = 0; i < Lista.size(); ++i) {
    // A zero-padded two-digit play number plus a space: i=0 gives "01 ", i=9 gives "10 ".
    const std::string Numero = (i < 9 ? "0" : "") + std::to_string(i + 1) + " ";
    EXPECT_EQ(Lista[i].Nombre.substr(0, 3), Numero) << "the catalogue lists the stages in play order";
  }
  TEntornoFase Entorno(Juego);
  TComprobadorFase C(Entorno);
  for (const TInfoMapa& E : Lista) {
    std::vector<std::string> Avisos;
    // A shipped stage must be free of both problems and warnings.
    EXPECT_EQ(C.Comprobar(E.Carpeta, &Avisos), std::vector<std::string>{}) << E.Nombre;
    EXPECT_EQ(Avisos, std::vector<std::string>{}) << E.Nombre;
  }
  // EXTEND is checked on its own, since the catalogue leaves an extend folder out of the list.
  EXPECT_EQ(C.Comprobar(Juego + "/Mapas/EXTEND"), std::vector<std::string>{});
}

// A gap in the floor with a platform above it is a way down and back in at the top; one
// with nothing above it up to the ceiling is a shaft where falling things never land.
TEST_F(HerramientaTest, AShaftOpenFromAFloorGapToTheTopIsAWarning) {
  const struct {
    int Hueco;
    const char* Aviso;  // null: none
  } Casos[] = {{0, nullptr}, {19, nullptr}, {32, "warning: cells 32..33 of rows 0..29 are open"}};
  for (const auto& C : Casos) {
    std::vector<std::string> Errores, Avisos;
    ASSERT_TRUE(Construir(Fuente('a', C.Hueco), Errores)) << (Errores.empty() ? "" : Errores[0]);
    TEntornoFase Entorno(P.Programa());
    // A warning goes into Avisos only; the problem list must still be empty.
    EXPECT_EQ(TComprobadorFase(Entorno).Comprobar(P.Fase("PRUEBA"), &Avisos), std::vector<std::string>{})
        << "a warning is no problem: the stage still passes";
    if (!C.Aviso) {
      EXPECT_EQ(Avisos, std::vector<std::string>{}) << "gap at " << C.Hueco;
    } else {
      ASSERT_EQ(Avisos.size(), 1u);
      EXPECT_NE(Avisos[0].find(C.Aviso), std::string::npos) << Avisos[0];
      // The warning names mapa.pmg as its file.
      EXPECT_NE(Avisos[0].find("mapa.pmg"), std::string::npos) << Avisos[0];
    }
  }
}

}  // namespace

namespace {

// The floor under both start points, its top at a given Y; walls at the sides.
TEST_F(HerramientaTest, AStartPointWhereThePlayerCannotWalkIsReported) {
  struct Caso {
    int techoSuelo;
    bool avisa;
  } casos[] = {{448, true}, {449, false}, {450, false}, {451, false}};
  for (const auto& c : casos) {
    P.Crear("PRUEBA", "0," + std::to_string(c.techoSuelo) + ",40,2,5,Bloque.bmp,0,\n",
            "0,0,300,200,1,30,0,0,0,1,0,\n");
    TEntornoFase Entorno(P.Programa());
    const std::vector<std::string> Problemas = TComprobadorFase(Entorno).Comprobar(P.Fase("PRUEBA"));
    int Avisos = 0;
    for (const std::string& L : Problemas)
      if (L.find("cannot walk") != std::string::npos) ++Avisos;
    EXPECT_EQ(Avisos, c.avisa ? 2 : 0) << "floor top at " << c.techoSuelo;
  }
}

// Every shipped stage lets both players walk off their start points at once.
TEST_F(HerramientaTest, TheShippedStagesPutTheirFloorTopUnderTheStartsAt450) {
  const std::string Juego = TARVELLA_GAME_DIR;
  if (!fs::exists(Juego + "/Enemigos/Graficos.ini")) GTEST_SKIP() << "the enemy graphics are not built";
  std::vector<TInfoMapa> Lista;
  int Indice = 0;
  LeerListaFases(Juego + "/Mapas", Lista, Indice);
  ASSERT_FALSE(Lista.empty());
  TEntornoFase Entorno(Juego);
  for (const TInfoMapa& E : Lista) {
    std::unique_ptr<TMapa> M = Entorno.Cargar(E.Carpeta);
    ASSERT_TRUE(M->MapaCorrecto) << E.Nombre;
    // The start points are X 70 and 530, with Y 410. Under x+8, x+20 and x+32, Y 451 must be solid
    // and 445 open, and Y 448 must be open at both edges x+1 and x+39. This fits the previous
    // test, where floor tops of 449 to 451 pass.
    for (int X : {70, 530}) {
      for (int dx : {8, 20, 32}) {
        EXPECT_TRUE(M->Solido(X + dx, 410 + 41)) << E.Nombre << " start " << X;
        EXPECT_FALSE(M->Solido(X + dx, 410 + 35)) << E.Nombre << " start " << X;
      }
      EXPECT_FALSE(M->Solido(X + 1, 410 + 38) || M->Solido(X + 39, 410 + 38)) << E.Nombre << " start " << X;
    }
  }
}

}  // namespace
