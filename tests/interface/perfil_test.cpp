/*
 * Tests the profile file helpers: the name check, reading and writing with LeerPerfil and
 * EscribirPerfil, and path lookup with RutaPerfil. The fixture makes an empty Jugadores folder per
 * test under the temporary directory. Each test writes raw .ini text, calls the helpers and
 * inspects the bytes and permissions of the file.
 */
#include "interface/perfil.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/md5.h"

namespace fs = std::filesystem;

namespace {

class PerfilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("tarvella_perfil_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Removed first so files left by a previous run cannot change the outcome.
    fs::remove_all(carpeta);
    fs::create_directories(carpeta / "Jugadores");
  }
  void TearDown() override { fs::remove_all(carpeta); }
  // RutaPerfil is given the folder with a trailing slash.
  std::string Ruta(const std::string& n) { return RutaPerfil(carpeta.string() + "/", n); }
  static std::string Leer(const std::string& r) {
    std::ifstream f(r);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  fs::path carpeta;
};

TEST(NombrePerfil, OnlyPlainNamesUpToFifteenCharacters) {
  // Names of one to fifteen characters pass: accented Latin letters, digits, underscores and
  // hyphens are accepted. Fifteen digits pass and sixteen fail, while spaces, dots, slashes,
  // backslashes, non-Latin scripts and bytes that are not UTF-8 are refused.
  struct Caso {
    const char* nombre;
    bool valido;
  } casos[] = {
      {"ANA", true},        {"ana_2-b", true},          {"JOSÉ", true},      {"ÑANDÚ", true},
      {"123456789012345", true},                          {"1234567890123456", false},
      {"", false},          {"a b", false},             {"../x", false},     {"a.b", false},
      {"a/b", false},       {"a\\b", false},            {"..", false},       {"日本", false},
      {"a\xff", false},     {"x\xc3\x97y", false},  // the multiplication sign is no letter
  };
  for (const auto& c : casos) EXPECT_EQ(NombrePerfilValido(c.nombre), c.valido) << c.nombre;
}

TEST_F(PerfilTest, WritesDigestOnlyOwnerReadableAndKeepsOtherKeys) {
  // The file already holds keys that p does not set, Nota and TeclaDisparoJoy, and the write must
  // keep them.
  std::ofstream(Ruta("ANA")) << "[Perfil]\nNombre=ana\nNota=mia\n[Teclas]\nTeclaDisparoJoy=5\n";
  TPerfil p;
  p.Nombre = "ana";
  p.ContrasenyaMD5 = MD5Texto("secreto");
  p.Pais = "fr";
  p.TeclaIzquierda = 116;
  ASSERT_TRUE(EscribirPerfil(Ruta("ANA"), p));
  struct stat st {};
  ASSERT_EQ(stat(Ruta("ANA").c_str(), &st), 0);
  // Only the owner may read or write the file: mode 0600.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::string texto = Leer(Ruta("ANA"));
  // The clear-text key is written empty, and the digest takes its place.
  EXPECT_NE(texto.find("Contrasenya=\n"), std::string::npos);
  EXPECT_EQ(texto.find("secreto"), std::string::npos);
  TPerfil leido;
  ASSERT_TRUE(LeerPerfil(Ruta("ANA"), leido));
  EXPECT_EQ(leido.ContrasenyaMD5, MD5Texto("secreto"));
  EXPECT_EQ(leido.Pais, "fr");
  EXPECT_EQ(leido.TeclaIzquierda, 116);
  EXPECT_EQ(leido.TeclaDisparoJoy, 5);  // read by the player only: kept as it was
  EXPECT_NE(texto.find("Nota=mia"), std::string::npos);
}

TEST_F(PerfilTest, ClearTextPasswordOfAnOlderFileBecomesItsDigest) {
  std::ofstream(Ruta("ANA")) << "[Perfil]\nNombre=ana\nContrasenya=secreto\n";
  TPerfil p;
  ASSERT_TRUE(LeerPerfil(Ruta("ANA"), p));
  EXPECT_EQ(p.ContrasenyaMD5, MD5Texto("secreto"));
  // Writing the profile back drops the old clear text.
  ASSERT_TRUE(EscribirPerfil(Ruta("ANA"), p));
  EXPECT_EQ(Leer(Ruta("ANA")).find("secreto"), std::string::npos);
  // A digest key that is no digest is not taken as one.
  std::ofstream(Ruta("BEA")) << "[Perfil]\nContrasenyaMD5=../../etc\n";
  ASSERT_TRUE(LeerPerfil(Ruta("BEA"), p));
  EXPECT_EQ(p.ContrasenyaMD5, "");
}

TEST_F(PerfilTest, AFileNamedInOtherLettersIsTheSameProfile) {
  // With no file present, the name is put in upper case; once ana.ini exists, any spelling
  // resolves to that file.
  EXPECT_EQ(fs::path(Ruta("ana")).filename(), "ANA.ini");
  std::ofstream(carpeta / "Jugadores" / "ana.ini") << "[Perfil]\nPais=fr\n";
  EXPECT_EQ(fs::path(Ruta("ANA")).filename(), "ana.ini");
  TPerfil p;
  ASSERT_TRUE(LeerPerfil(Ruta("Ana"), p));
  EXPECT_EQ(p.Pais, "fr");
  ASSERT_TRUE(EscribirPerfil(Ruta("ANA"), p));
  // The write went to the existing lower-case file, so no second ANA.ini appears.
  EXPECT_FALSE(fs::exists(carpeta / "Jugadores" / "ANA.ini"));
}

TEST_F(PerfilTest, AProfileThatCannotBeWrittenLeavesWhatWasThere) {
  fs::create_directory(Ruta("CARL"));  // a folder where the file should be
  std::string motivo;
  // The reason for the failure comes back through the optional third argument, and the folder is
  // left in place.
  EXPECT_FALSE(EscribirPerfil(Ruta("CARL"), TPerfil{}, &motivo));
  EXPECT_FALSE(motivo.empty());
  EXPECT_TRUE(fs::is_directory(Ruta("CARL")));
}

}  // namespace
