// The two pages in a real browser: the records page renders its tables and flags
// within the game's 618 x 424 frame, and the registration form works end to end.
#include <unistd.h>

#include "tests/records/entorno_records.h"
#include "tests/records/navegador.h"

namespace {

// Each test gets a headless browser with a fresh profile under the test folder and a 618 x 424
// window, and then a running server.
class TNavegadorPaginas : public TRecordsTest {
 protected:
  void SetUp() override {
    TRecordsTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // A missing chromium skips the test instead of failing it.
    if (system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
    ASSERT_TRUE(Navegador.Abrir(Carpeta + "/chromium", 618, 424)) << "chromium does not answer";
    Arrancar();
  }
  // The browser goes first, so the server does not wait out its kept-alive connections.
  void TearDown() override {
    Navegador.Cerrar();
    TRecordsTest::TearDown();
  }
  std::string Url(const std::string& Ruta) { return "http://127.0.0.1:" + std::to_string(Puerto) + Ruta; }
  TNavegador Navegador;
};

TEST_P(TNavegadorPaginas, RecordsPageShowsTablesAndFlagsInTheGamesFrame) {
  CrearCuenta("Ana", "clave");
  TSubida S;
  S.Jug = "Ana", S.Clave = "clave", S.Lng = "fr";
  // Two uploads by Ana on two stages, each with another country, should give two stage rows and
  // one player row.
  ASSERT_EQ(Get(S.Ruta()), "OK");
  S.Fas = "NIVEL2", S.Lng = "es";
  ASSERT_EQ(Get(S.Ruta()), "OK");

  ASSERT_TRUE(Navegador.Navegar(Url("/jugadores.php?publi=n")));
  EXPECT_EQ(Navegador.Evaluar("document.querySelectorAll('table.fases tbody tr').length"), "2");
  EXPECT_EQ(Navegador.Evaluar("document.querySelectorAll('table.jugadores tbody tr').length"), "1");
  // The expression stays false until every image has loaded with a width, and then gives the
  // number of images.
  EXPECT_EQ(Navegador.Esperar("[...document.images].every(i => i.complete && i.naturalWidth > 0) && "
                              "document.images.length"),
            "5")
      << "every flag picture loads";
  EXPECT_EQ(Navegador.Evaluar("document.documentElement.scrollWidth <= innerWidth"), "true")
      << "no sideways scrolling in the game's frame";
}

TEST_P(TNavegadorPaginas, RegistrationFormCreatesAnAccountTheGameCanUse) {
  ASSERT_TRUE(Navegador.Navegar(Url("/registro.php")));
  // The comma expression fills the name and both password fields, submits the form and ends in 1,
  // so Evaluar gets a non-empty value back.
  Navegador.Evaluar(
      "(document.getElementById('nombre').value = 'Marta',"
      " document.getElementById('clave').value = 'pa55\xC3\xB1',"
      " document.getElementById('clave2').value = 'pa55\xC3\xB1',"
      " document.querySelector('button[type=submit]').click(), 1)");
  // Waits for the confirmation element and checks that its text names the new account.
  EXPECT_NE(Navegador.Esperar("document.querySelector('.hecho') && document.querySelector('.hecho').textContent")
                .find("Marta"),
            std::string::npos);
  TSubida S;
  // The game's digest counts a non-ASCII letter as "?", and names compare without regard to case,
  // so this upload should open the account made in the browser.
  S.Jug = "MARTA", S.Clave = "pa55?";
  EXPECT_EQ(Get(S.Ruta()), "OK") << "the game's digest of the typed password opens the account";
}

INSTANTIATE_TEST_SUITE_P(Records, TNavegadorPaginas, testing::Values("sqlite"),
                         [](const testing::TestParamInfo<std::string>& I) { return I.param; });

}  // namespace
