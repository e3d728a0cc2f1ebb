// Where a portable and an installed copy keep the player's files.
#include "shell/carpetas.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh mkdtemp folder under the system temp folder, holds a "programa/" folder
// inside it as the program folder, and works with a made-up environment map.
class CarpetasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Plantilla = (fs::temp_directory_path() / "tarvella_carpetas_XXXXXX").string();
    // mkdtemp fills in the XXXXXX of Plantilla in place and returns that same buffer, which is
    // copied into Raiz.
    Raiz = mkdtemp(Plantilla.data());
    Programa = Raiz + "/programa/";
    fs::create_directories(Programa);
  }
  void TearDown() override {
    // The program folder gets its owner permissions back before the tree is removed, since
    // WhoDecidesWhere can leave it read-only.
    fs::permissions(Programa, fs::perms::owner_all);
    fs::remove_all(Raiz);
  }
  TCarpetas::TEntorno Entorno() const {
    // This is a getenv-style lookup over Variables that returns nullptr for an unset name. The
    // pointer returned points into the map's string, so it is valid only while that entry is
    // unchanged and the fixture lives.
    return [this](const char* Nombre) -> const char* {
      const auto It = Variables.find(Nombre);
      return It == Variables.end() ? nullptr : It->second.c_str();
    };
  }

  std::string Raiz, Programa;
  std::map<std::string, std::string> Variables;
};

TEST_F(CarpetasTest, WhoDecidesWhere) {
  struct Caso {
    const char* Nombre;
    bool Instalada;
    bool SoloLectura;
    std::map<std::string, std::string> Variables;  // "$" stands for the test's folder
    const char* Configuracion;                     // "" : the program folder (portable)
    const char* Datos;
  };
  // An empty Configuracion or Datos means the portable layout, where both are the program folder
  // itself.
  const Caso Casos[] = {
      {"portable copy", false, false, {{"HOME", "$/casa"}}, "", ""},
      {"installed copy", true, false, {{"HOME", "$/casa"}}, "$/casa/.config/tarvella/", "$/casa/.local/share/tarvella/"},
      {"read-only program folder", false, true, {{"HOME", "$/casa"}}, "$/casa/.config/tarvella/",
       "$/casa/.local/share/tarvella/"},
      {"XDG folders set", true, false,
       {{"HOME", "$/casa"}, {"XDG_CONFIG_HOME", "$/conf"}, {"XDG_DATA_HOME", "$/datos/"}},
       "$/conf/tarvella/", "$/datos/tarvella/"},
      {"relative XDG folders are ignored", true, false,
       {{"HOME", "$/casa"}, {"XDG_CONFIG_HOME", "conf"}, {"XDG_DATA_HOME", ""}},
       "$/casa/.config/tarvella/", "$/casa/.local/share/tarvella/"},
      {"XDG folders without HOME", true, false, {{"XDG_CONFIG_HOME", "$/c"}, {"XDG_DATA_HOME", "$/d"}},
       "$/c/tarvella/", "$/d/tarvella/"},
  };
  auto Expandir = [this](std::string T) {
    // Only the first '$' is replaced, so "$/casa" becomes Raiz + "/casa".
    if (const auto P = T.find('$'); P != std::string::npos) T.replace(P, 1, Raiz);
    return T;
  };
  for (const Caso& C : Casos) {
    SCOPED_TRACE(C.Nombre);
    // Root may write anywhere: a read-only folder only shows as one to other users.
    if (C.SoloLectura && geteuid() == 0) continue;
    // The cases share one program folder, so each case sets it: r-x for the read-only case and
    // owner_all otherwise.
    fs::permissions(Programa, C.SoloLectura ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
    Variables.clear();
    for (const auto& [K, V] : C.Variables) Variables[K] = Expandir(V);
    TCarpetas Carpetas;
    std::string Error;
    ASSERT_TRUE(TCarpetas::Decidir(Programa, C.Instalada, Entorno(), Carpetas, Error)) << Error;
    const std::string Config = *C.Configuracion ? Expandir(C.Configuracion) : Programa;
    const std::string Datos = *C.Datos ? Expandir(C.Datos) : Programa;
    // Portable is expected exactly when the case gives no config folder, since an empty C string
    // reads as false through *.
    EXPECT_EQ(Carpetas.EsPortatil(), !*C.Configuracion);
    EXPECT_EQ(Carpetas.Programa(), Programa);
    EXPECT_EQ(Carpetas.FicheroConfiguracion(), Config + "TarvellaOnline.ini");
    EXPECT_EQ(Carpetas.Perfiles(), Config + "Jugadores/");
    EXPECT_EQ(Carpetas.Logs(), Datos);
    EXPECT_EQ(Carpetas.Capturas(), Datos + "SnapShots/");
    EXPECT_EQ(Carpetas.FasesUsuario(), Datos + "Mapas/");
    const auto Fases = Carpetas.CarpetasFases();
    EXPECT_EQ(Fases.front(), Programa + "Mapas/");
    // A non-portable layout has two stage folders, with the program's Mapas/ first. A portable
    // layout has only that one.
    EXPECT_EQ(Fases.size(), *C.Configuracion ? 2u : 1u);
  }
}

// No usable HOME: the account's home folder from the password database stands in.
TEST_F(CarpetasTest, RelativeHomeFallsBackToTheAccountsHome) {
  Variables["HOME"] = "casa";
  TCarpetas Carpetas;
  std::string Error;
  const passwd* Cuenta = getpwuid(getuid());
  if (!Cuenta || !Cuenta->pw_dir || Cuenta->pw_dir[0] != '/') GTEST_SKIP() << "this account has no home folder";
  const std::string Casa = Cuenta->pw_dir;
  ASSERT_TRUE(TCarpetas::Decidir(Programa, true, Entorno(), Carpetas, Error)) << Error;
  // A slash is added only when pw_dir lacks one: "/home/x" gives "/home/x/.config/tarvella/".
  EXPECT_EQ(Carpetas.Configuracion(), (Casa.back() == '/' ? Casa : Casa + "/") + ".config/tarvella/");
}

// A first start of an installed copy makes the player's folders, base folders private,
// and nothing in the program folder.
TEST_F(CarpetasTest, FirstStartMakesThePlayersFoldersOnly) {
  Variables["HOME"] = Raiz + "/casa";
  TCarpetas Carpetas;
  std::string Error;
  ASSERT_TRUE(TCarpetas::Decidir(Programa, true, Entorno(), Carpetas, Error));
  ASSERT_TRUE(Carpetas.Crear(Error)) << Error;
  for (const std::string& C : {Carpetas.Perfiles(), Carpetas.Capturas(), Carpetas.FasesUsuario()})
    EXPECT_TRUE(fs::is_directory(C)) << C;
  for (const char* C : {"/casa/.config", "/casa/.local", "/casa/.local/share"}) {
    struct stat Info {};
    ASSERT_EQ(stat((Raiz + C).c_str(), &Info), 0) << C;
    // The base folders .config, .local and .local/share must be made private, with mode 0700.
    EXPECT_EQ(Info.st_mode & 0777, 0700u) << C;
  }
  // The game's own folders are made as any other: the umask decides.
  const mode_t Mascara = umask(022);
  umask(Mascara);
  struct stat Propia {};
  ASSERT_EQ(stat(Carpetas.Configuracion().c_str(), &Propia), 0);
  EXPECT_EQ(Propia.st_mode & 0777, 0777u & ~Mascara);
  EXPECT_TRUE(fs::is_empty(Programa));

  // A file where a folder should be: the reason names it, and the rest is still made.
  fs::remove_all(Raiz + "/casa");
  fs::create_directories(Raiz + "/casa/.config");
  std::ofstream(Raiz + "/casa/.config/tarvella") << "no soy una carpeta";
  // The file standing at .config/tarvella makes Crear fail, and Error names that path.
  EXPECT_FALSE(Carpetas.Crear(Error));
  EXPECT_NE(Error.find(".config/tarvella"), std::string::npos) << Error;
  // The data-side folders are still made after that failure.
  EXPECT_TRUE(fs::is_directory(Carpetas.Capturas()));
}

}  // namespace
