/*
 * Tests the tick-ordered script loader. CargarTexto turns text lines of the form "tick command
 * arguments" into orders sorted by tick, and Pendientes hands out the orders due by a tick, each
 * only once. Malformed lines fail with the line number and a reason, and Cargar refuses paths that
 * are not regular files.
 */
#include "engine/guion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/engine/graficos_util.h"

namespace {

TEST(Guion, ReadsEveryCommandInTickOrder) {
  TGuion g;
  std::string error;
  // The comment line and the blank line yield no orders. The two tick-5 commands keep their file
  // order, and the tick-20 quit sorts last even though it is written first.
  ASSERT_TRUE(g.CargarTexto("# a comment\n\n20 quit\n5 key down Left Alt\n5 key up Return\n6 text hola mundo\n"
                            "7 click 10 470\n8 screenshot a b.png\n9 close\n",
                            error))
      << error;
  const auto& o = g.Ordenes();
  ASSERT_EQ(o.size(), 7u);
  EXPECT_EQ(o[0].Tipo, TOrdenGuion::TeclaAbajo);
  EXPECT_EQ(o[0].Keycode, SDLK_LALT);
  EXPECT_EQ(o[1].Tipo, TOrdenGuion::TeclaArriba);
  EXPECT_EQ(o[1].Scancode, SDL_SCANCODE_RETURN);
  EXPECT_EQ(o[2].Texto, "hola mundo");
  EXPECT_EQ(o[3].X, 10);
  EXPECT_EQ(o[3].Y, 470);
  EXPECT_EQ(o[4].Texto, "a b.png");
  EXPECT_EQ(o[5].Tipo, TOrdenGuion::Cerrar);
  EXPECT_EQ(o[6].Tipo, TOrdenGuion::Salir);
  // Tick 5 returns the two key orders; tick 100 then returns the remaining five, ticks 6 to 20.
  EXPECT_EQ(g.Pendientes(5).size(), 2u);
  EXPECT_EQ(g.Pendientes(5).size(), 0u);  // each command is handed out once
  EXPECT_EQ(g.Pendientes(100).size(), 5u);
  EXPECT_TRUE(g.Vacio());
}

TEST(Guion, MalformedLinesAreNamed) {
  struct Caso {
    const char* linea;
    const char* motivo;
  } casos[] = {
      {"x key down A", "tick"},          {"-1 quit", "tick"},
      {"5 key sideways A", "key down"},  {"5 key down NoSuchKey", "unknown key"},
      {"5 text", "text"},                {"5 click 700 10", "640 x 480"},
      {"5 click 10", "640 x 480"},       {"5 screenshot", "file"},
      {"5 dance", "unknown command"},    {"5 quit now", "unexpected"},
  };
  for (const auto& c : casos) {
    TGuion g;
    std::string error;
    EXPECT_FALSE(g.CargarTexto("1 quit\n" + std::string(c.linea) + "\n", error)) << c.linea;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(c.motivo), std::string::npos) << error;
  }
}

// A script that is no regular file is refused at once, never waited for.
TEST(Guion, OnlyRegularFilesAreRead) {
  gfx_test::Carpeta dir;
  ASSERT_EQ(::mkfifo((dir / "tubo.txt").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "carpeta.txt");
  // A named pipe, a folder and a missing file: each must fail, with its name in the error.
  for (const char* n : {"tubo.txt", "carpeta.txt", "falta.txt"}) {
    TGuion g;
    std::string error;
    EXPECT_FALSE(g.Cargar(dir / n, error)) << n;
    EXPECT_NE(error.find(n), std::string::npos) << error;
  }
}

}  // namespace
