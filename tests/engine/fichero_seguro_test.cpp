/*
 * Tests the guarded file helpers. LeerFicheroRegular reads a file only when its target is a
 * regular file within a byte cap, and empties its output on any refusal. EscribirFicheroAtomico
 * replaces a file whole: after a failed write the old bytes stay and no temporary is left, planted
 * links are replaced rather than written through, and folders or FIFOs are refused.
 * NombreFicheroSimple accepts bare names only. BorrarTemporalesViejos removes only stale regular
 * files whose names follow its temporary pattern. Tests that touch the disk each work in a fresh
 * Carpeta.
 */
#include "engine/fichero_seguro.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "tests/engine/graficos_util.h"

using gfx_test::Carpeta;
using gfx_test::DiscoLleno;
using gfx_test::Escribir;
using gfx_test::Leer;
namespace fs = std::filesystem;

namespace {

// Counts every entry of Dir, folders and links included, so a temporary left behind by a write
// shows as a count above 1.
size_t Ficheros(const fs::path& Dir) {
  return static_cast<size_t>(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()));
}

TEST(FicheroSeguroTest, ReadsOnlyRegularFilesWithinTheCap) {
  Carpeta dir;
  Escribir(dir / "bien.ini", "abc");
  Escribir(dir / "grande.ini", std::string(2000, 'x'));
  fs::create_directory(dir / "carpeta.ini");
  ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0644), 0);
  fs::create_symlink(dir / "bien.ini", dir / "enlace.ini");
  fs::create_symlink(dir / "fifo.ini", dir / "enlace_fifo.ini");
  const struct {
    const char* Nombre;
    TResultadoFichero Esperado;
  } Casos[] = {
      {"bien.ini", TResultadoFichero::Correcto},     {"falta.ini", TResultadoFichero::NoExiste},
      {"grande.ini", TResultadoFichero::Enorme},     {"carpeta.ini", TResultadoFichero::NoRegular},
      {"fifo.ini", TResultadoFichero::NoRegular},    {"enlace.ini", TResultadoFichero::Correcto},
      {"enlace_fifo.ini", TResultadoFichero::NoRegular},
  };
  // Datos starts as "old" to prove that each refusal clears it: only Correcto leaves "abc". The
  // cap of 1000 turns the 2000-byte file into Enorme, and links are judged by their target, so the
  // link to the FIFO is NoRegular.
  for (const auto& C : Casos) {
    std::string Datos = "old";
    EXPECT_EQ(LeerFicheroRegular(dir / C.Nombre, 1000, Datos), C.Esperado) << C.Nombre;
    EXPECT_EQ(Datos, C.Esperado == TResultadoFichero::Correcto ? "abc" : "") << C.Nombre;
  }
}

TEST(FicheroSeguroTest, WriteReplacesTheFileWhole) {
  Carpeta dir;
  Escribir(dir / "a.ini", "viejo");
  std::string Motivo;
  ASSERT_TRUE(EscribirFicheroAtomico(dir / "a.ini", "nuevo", &Motivo)) << Motivo;
  EXPECT_EQ(Leer(dir / "a.ini"), "nuevo");
  EXPECT_EQ(Ficheros(dir.ruta), 1u);  // no temporary file left behind
}

// A 250-character name plus a suffix such as ".0badf00d.tmp" passes the usual 255-byte name limit,
// yet the write must still succeed.
TEST(FicheroSeguroTest, LongNamesStillGetATemporaryFile) {
  Carpeta dir;
  const std::string Nombre = dir / std::string(250, 'n');
  ASSERT_TRUE(EscribirFicheroAtomico(Nombre, "x"));
  EXPECT_EQ(Leer(Nombre), "x");
}

TEST(FicheroSeguroTest, AFailedWriteLeavesTheOldFileByteForByte) {
  Carpeta dir;
  const std::string Viejo(26661, 'v');
  Escribir(dir / "TarvellaOnline.ini", Viejo);
  std::string Motivo;
  {
    // DiscoLleno lives only inside these braces, so the 26000-byte write fails under it while the
    // reads below run without it.
    DiscoLleno lleno(8192);
    EXPECT_FALSE(EscribirFicheroAtomico(dir / "TarvellaOnline.ini", std::string(26000, 'n'), &Motivo));
  }
  EXPECT_FALSE(Motivo.empty());
  EXPECT_EQ(Leer(dir / "TarvellaOnline.ini"), Viejo);
  // A count of 1 means the failed write removed its own temporary.
  EXPECT_EQ(Ficheros(dir.ruta), 1u);
}

TEST(FicheroSeguroTest, PlantedLinksAreNeverWrittenThrough) {
  Carpeta dir;
  fs::create_directory(dir / "otra");
  fs::create_directory(dir / "juego");
  const std::string Fuera = dir / "otra/fuera.txt";
  const std::string Ini = dir / "juego/TarvellaOnline.ini";
  Escribir(Fuera, "intacto");
  // The old fixed temporary name, and the target itself, as links to a file elsewhere.
  fs::create_symlink(Fuera, Ini + ".tmp");
  fs::create_symlink(Fuera, Ini);
  // Both the old ".tmp" name and the target point at Fuera, so opening either path for writing
  // would change it; the link at Ini is expected to be replaced by a regular file instead.
  ASSERT_TRUE(EscribirFicheroAtomico(Ini, "[Pantalla]\n"));
  EXPECT_EQ(Leer(Fuera), "intacto");
  EXPECT_FALSE(fs::is_symlink(Ini));
  EXPECT_EQ(Leer(Ini), "[Pantalla]\n");
}

TEST(FicheroSeguroTest, ATargetThatIsNoRegularFileIsNotReplaced) {
  Carpeta dir;
  fs::create_directory(dir / "carpeta.ini");
  ASSERT_EQ(::mkfifo((dir / "fifo.ini").c_str(), 0644), 0);
  // A folder and a FIFO as targets must both fail with a reason naming "not a regular file", and
  // the folder must survive.
  for (const char* n : {"carpeta.ini", "fifo.ini"}) {
    std::string Motivo;
    EXPECT_FALSE(EscribirFicheroAtomico(dir / n, "x", &Motivo)) << n;
    EXPECT_NE(Motivo.find("not a regular file"), std::string::npos) << Motivo;
  }
  EXPECT_TRUE(fs::is_directory(dir / "carpeta.ini"));
}

TEST(FicheroSeguroTest, PlainFileNames) {
  // Spaces, non-ASCII letters and a leading dot pass; empty and dot names, any slash or backslash,
  // absolute paths and newline, CR or tab are refused.
  for (const char* n : {"Logo.bmp", "fondo 2.png", "Español.lng", ".oculto"}) EXPECT_TRUE(NombreFicheroSimple(n)) << n;
  for (const char* n : {"", ".", "..", "../x", "a/b", "a\\b", "/etc/passwd", "a\nb.lng", "a\rb", "tab\t"})
    EXPECT_FALSE(NombreFicheroSimple(n)) << n;
}

}  // namespace

TEST(FicheroSeguroTest, OnlyStaleTemporaryFilesOfOurOwnNamesAreSwept) {
  Carpeta Dir;
  const fs::path D = Dir.ruta;
  // Anything an hour old counts as stale; the fresh file of our pattern stays, since another copy
  // may be writing it now.
  const auto Viejo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  const struct {
    const char* Nombre;
    bool Antiguo;
    bool Queda;
  } Casos[] = {
      {"TarvellaOnline.ini.0badf00d.tmp", true, false},  // a save cut off by a kill
      {"ANA.ini.DEADBEEF.tmp", true, false},
      {"TarvellaOnline.ini.12345678.tmp", false, true},  // fresh: maybe another copy writing now
      {"notas.tmp", true, true},                         // not one of our names
      {"x.1234567g.tmp", true, true},
      {"TarvellaOnline.ini", true, true},
  };
  // Our pattern is name, dot, eight hex digits of either case, ".tmp": "notas.tmp" lacks the
  // digits and "1234567g" has a non-hex one.
  for (const auto& C : Casos) {
    Escribir((D / C.Nombre).string(), "x");
    if (C.Antiguo) fs::last_write_time(D / C.Nombre, Viejo);
  }
  // A folder and a link of our names stay too.
  fs::create_directory(D / "carpeta.00000000.tmp");
  fs::create_symlink(D / "TarvellaOnline.ini", D / "enlace.00000001.tmp");
  // Exactly the two old files of our pattern go; the folder and the link with matching names stay,
  // and a missing folder yields 0.
  EXPECT_EQ(BorrarTemporalesViejos(D.string()), 2u);
  for (const auto& C : Casos) EXPECT_EQ(fs::exists(D / C.Nombre), C.Queda) << C.Nombre;
  EXPECT_TRUE(fs::exists(D / "carpeta.00000000.tmp"));
  EXPECT_TRUE(fs::is_symlink(D / "enlace.00000001.tmp"));
  EXPECT_EQ(BorrarTemporalesViejos((D / "no-such-folder").string()), 0u);
}
