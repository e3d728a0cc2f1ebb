// The local high-score table: its order and size, its file, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "shell/puntuaciones.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own empty folder. Fila builds rows that differ only in name and score.
class PuntuacionesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Carpeta = fs::temp_directory_path() /
              ("tarvella_puntuaciones_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(Carpeta);
    fs::create_directories(Carpeta);
    Fichero = (Carpeta / "Puntuaciones.ini").string();
  }
  void TearDown() override { fs::remove_all(Carpeta); }
  static TFilaPuntuacion Fila(const std::string& Nombre, int32_t Puntos) {
    return {Nombre, Puntos, "PRADERA", 1, "2026-12-14"};
  }
  fs::path Carpeta;
  std::string Fichero;
};

TEST_F(PuntuacionesTest, BestFirstTenAtMostAnEqualScoreBelowAndItComesBackFromItsFile) {
  TTablaPuntuaciones T;
  // Loading a file that does not exist succeeds and gives an empty table.
  ASSERT_TRUE(T.Cargar(Fichero)) << "no file yet: an empty table";
  EXPECT_TRUE(T.Filas().empty());
  // Anotar returns the index the row takes, or -1 when the score does not make the table. LUIS at
  // 900 goes to 0, pushing ANA down; EVA at 500 ties ANA and lands at 2, below her.
  EXPECT_EQ(T.Anotar(Fila("ANA", 500)), 0);
  EXPECT_EQ(T.Anotar(Fila("LUIS", 900)), 0);
  EXPECT_EQ(T.Anotar(Fila("EVA", 500)), 2) << "an equal score goes below the one already there";
  // Seven rows from X0 at 100 to X6 at 106 fill the table to ten. POCO at 50 is below all of them,
  // and BIEN at 700 takes index 1, pushing X0 out and leaving X1 last.
  for (int i = 0; i < 7; ++i) T.Anotar(Fila("X" + std::to_string(i), 100 + i));
  ASSERT_EQ(T.Filas().size(), 10u);
  EXPECT_EQ(T.Anotar(Fila("POCO", 50)), -1) << "below the tenth";
  EXPECT_EQ(T.Anotar(Fila("BIEN", 700)), 1);
  ASSERT_EQ(T.Filas().size(), 10u);
  EXPECT_EQ(T.Filas().back().Nombre, "X1") << "the lowest fell off";

  // At 300 this row goes to index 4, after LUIS, BIEN, ANA and EVA, and drops X1. Its newline
  // comes back as a space, so the saved file gains no B key.
  T.Anotar({"A\nB=1", 300, "TRONO", 30, "2026-12-14"});  // a line break must not add keys
  ASSERT_TRUE(T.Guardar(Fichero));
  TTablaPuntuaciones L;
  ASSERT_TRUE(L.Cargar(Fichero));
  ASSERT_EQ(L.Filas().size(), 10u);
  // Scores and dates must come back in the same order they were saved.
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(L.Filas()[i].Puntos, T.Filas()[i].Puntos) << i;
    EXPECT_EQ(L.Filas()[i].Fecha, T.Filas()[i].Fecha) << i;
  }
  EXPECT_EQ(L.Filas()[0].Nombre, "LUIS");
  EXPECT_EQ(L.Filas()[1].Fase, "PRADERA");
  EXPECT_EQ(L.Filas()[4].Nombre, "A B=1");
  EXPECT_EQ(L.Filas()[4].NumeroFase, 30);
}

// A damaged file is an empty table, never a crash; the next score written keeps the old
// file aside, so nothing is lost.
TEST_F(PuntuacionesTest, ADamagedFileReadsAsAnEmptyTableAndIsKeptAside) {
  // Bueno is one valid row; the cases that build on it add only the damaged part after it.
  const std::string Bueno = "[1]\nNombre=ANA\nPuntos=900\nFase=PRADERA\nNumeroFase=1\nFecha=2026-12-01\n";
  const struct {
    const char* Nombre;
    std::string Texto;
  } Casos[] = {
      {"a score that is no number", "[1]\nNombre=ANA\nPuntos=lots\nFase=P\nNumeroFase=1\nFecha=2026-12-01\n"},
      {"a negative score", "[1]\nNombre=ANA\nPuntos=-5\nFase=P\nNumeroFase=1\nFecha=2026-12-01\n"},
      {"no name", "[1]\nPuntos=5\nFase=P\nNumeroFase=1\nFecha=2026-12-01\n"},
      {"a date that is none", "[1]\nNombre=ANA\nPuntos=5\nFase=P\nNumeroFase=1\nFecha=yesterday\n"},
      {"scores out of order", Bueno + "[2]\nNombre=EVA\nPuntos=1000\nFase=P\nNumeroFase=1\nFecha=2026-12-01\n"},
      {"a broken section header", Bueno + "[2\nNombre=EVA\n"},
      {"too big", Bueno + std::string(TTablaPuntuaciones::LimiteBytes, ';')},
  };
  // Every case must fail to load, stay empty and be marked Danyado. The next Guardar must move the
  // old bytes unchanged to Fichero.bad and write a file that loads with the one new row. The .bad
  // copy is removed before the next case.
  for (const auto& C : Casos) {
    std::ofstream(Fichero, std::ios::binary | std::ios::trunc) << C.Texto;
    TTablaPuntuaciones T;
    EXPECT_FALSE(T.Cargar(Fichero)) << C.Nombre;
    EXPECT_TRUE(T.Filas().empty()) << C.Nombre;
    EXPECT_TRUE(T.Danyado()) << C.Nombre;
    T.Anotar(Fila("NUEVA", 10));
    ASSERT_TRUE(T.Guardar(Fichero)) << C.Nombre;
    std::ifstream Viejo(Fichero + ".bad", std::ios::binary);
    const std::string Guardado((std::istreambuf_iterator<char>(Viejo)), {});
    EXPECT_EQ(Guardado, C.Texto) << C.Nombre;
    TTablaPuntuaciones L;
    EXPECT_TRUE(L.Cargar(Fichero)) << C.Nombre;
    ASSERT_EQ(L.Filas().size(), 1u) << C.Nombre;
    fs::remove(Fichero + ".bad");
  }
  // A folder where the file should be.
  fs::remove(Fichero);
  // A directory at the file's path fails to load and leaves the table empty.
  fs::create_directories(Fichero);
  TTablaPuntuaciones T;
  EXPECT_FALSE(T.Cargar(Fichero));
  EXPECT_TRUE(T.Filas().empty());
}

}  // namespace
