// The two scripts the game calls, through real HTTP on both back-ends.
#include "tests/records/entorno_records.h"
#include "engine/md5.h"
#include "records/servicio.h"

namespace {

// Each test starts with one account, Juan with password secreta, and a running server.
class TScriptsJuego : public TRecordsTest {
 protected:
  void SetUp() override {
    TRecordsTest::SetUp();
    // When the base SetUp skipped or failed, neither the account nor the server is set up.
    if (IsSkipped() || HasFatalFailure()) return;
    CrearCuenta("Juan", "secreta");
    Arrancar();
  }
  // Both passwords are sent as MD5 hex digests, the form these tests treat as the game's; Jug is
  // sent as given.
  std::string Cambio(const std::string& Jug, const std::string& Pas, const std::string& NPa) {
    return Get(PrepararURL("/cambiarcontrasenya.php?Jug=" + Jug + "&Pas=" + MD5Texto(Pas) + "&NPa=" + MD5Texto(NPa)));
  }
  std::string Records() { return Valor("SELECT COUNT(*) FROM records"); }
};

TEST_P(TScriptsJuego, PasswordChangeAnswersTheWordsTheGameReads) {
  // ERR2 answers a wrong password and an unknown account alike, while ERR3 below answers malformed
  // queries: an empty Pas, a missing NPa, keys in another order and passwords that are not
  // digests.
  EXPECT_EQ(Cambio("JUAN", "mala", "nueva"), "ERR2");
  EXPECT_EQ(Cambio("NADIE", "secreta", "nueva"), "ERR2");
  EXPECT_EQ(Get("/cambiarcontrasenya.php?Jug=JUAN&Pas=&NPa=" + MD5Texto("x")), "ERR3");
  EXPECT_EQ(Get("/cambiarcontrasenya.php?Jug=JUAN&Pas=" + MD5Texto("secreta")), "ERR3");
  EXPECT_EQ(Get("/cambiarcontrasenya.php?Pas=" + MD5Texto("secreta") + "&Jug=JUAN&NPa=" + MD5Texto("n")), "ERR3");
  EXPECT_EQ(Get("/cambiarcontrasenya.php?Jug=JUAN&Pas=secreta&NPa=nueva"), "ERR3") << "clear passwords are refused";
  // Names compare without regard to case, like profile names.
  EXPECT_EQ(Cambio("juan", "secreta", "nueva"), "OK");
  EXPECT_EQ(Cambio("JUAN", "secreta", "otra"), "ERR2") << "the old password no longer works";
  EXPECT_EQ(Cambio("JUAN", "nueva", "otra"), "OK");
  // After both changes, exactly one stored hash has the argon2id prefix.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM cuentas WHERE hash LIKE '$argon2id$%'"), "1");
}

TEST_P(TScriptsJuego, NoClearPasswordOrBareDigestIsStored) {
  const std::string Hash = Valor("SELECT hash FROM cuentas");
  // rfind at position 0 is a prefix test: the stored hash must begin with these fixed Argon2id
  // parameters.
  EXPECT_EQ(Hash.rfind("$argon2id$v=19$m=19456,t=2,", 0), 0u) << Hash;
  EXPECT_EQ(Hash.find(MD5Texto("secreta")), std::string::npos);
  EXPECT_EQ(Hash.find("secreta"), std::string::npos);
}

TEST_P(TScriptsJuego, UploadKeepsTheBestTotalAndStageScoreWithTheirRun) {
  TSubida S;
  EXPECT_EQ(Get(S.Ruta()), "OK");
  S.Rec = 9000;
  S.ReF = 3000;
  S.Lng = "fr";
  // The lower total of 9000 must not replace 12340 or its country es, yet the stage score of 3000
  // is kept on its own, and subidas counts both uploads.
  EXPECT_EQ(Get(S.Ruta()), "OK");
  EXPECT_EQ(Valor("SELECT total || '/' || puntos_fase || '/' || pais || '/' || subidas FROM records"),
            "12340/3000/es/2") << "best total with its country, best stage score kept apart";
  S.Rec = 20000;
  S.Vic = "N";
  S.Idm = "english";
  // A total of 20000 beats the stored one, so victoria, idioma and the other fields of that run
  // replace the stored ones.
  EXPECT_EQ(Get(S.Ruta()), "OK");
  EXPECT_EQ(Valor("SELECT total || '/' || victoria || '/' || idioma || '/' || version || '/' || huella FROM records"),
            "20000/0/english/7A/0A1B2C3D4E");
}

TEST_P(TScriptsJuego, RefusedUploadsStoreNothing) {
  TSubida Buena;
  const std::string Ruta = Buena.Ruta();
  // Replaces the first occurrence of De in the good route; De must occur, because a not-found
  // position makes replace throw.
  auto Cambiada = [&](const std::string& De, const std::string& A) {
    std::string R = Ruta;
    R.replace(R.find(De), De.size(), A);
    return R;
  };
  struct TCaso {
    const char* Que;
    std::string Ruta;
    const char* Palabra;
  };
  TSubida Negativa, Mayor, Absurda, MalCRC, Desconocido, MalaClave;
  Negativa.Rec = -5;
  Negativa.ReF = -10;
  // Puts the stage score one point above the total.
  Mayor.ReF = Mayor.Rec + 1;
  Absurda.Rec = 2'000'000'000;
  Desconocido.Jug = "NADIE";
  MalaClave.Clave = "mala";
  // Each case changes one thing in an otherwise valid upload and names the expected word: ERR2 for
  // account and password failures, and ERR3 for anything malformed or out of range.
  const TCaso Casos[] = {
      {"negative scores", Negativa.Ruta(), "ERR3"},
      {"stage score above the total", Mayor.Ruta(), "ERR3"},
      {"absurd total", Absurda.Ruta(), "ERR3"},
      {"check digest of other scores", Cambiada("Rec=12340", "Rec=99999"), "ERR3"},
      {"unknown account", Desconocido.Ruta(), "ERR2"},
      {"wrong password", MalaClave.Ruta(), "ERR2"},
      {"key missing", Cambiada("&trk=N", ""), "ERR3"},
      {"key repeated", Ruta + "&trk=N", "ERR3"},
      {"keys out of order", Cambiada("Fas=NIVEL1&Jug=JUAN", "Jug=JUAN&Fas=NIVEL1"), "ERR3"},
      {"NUL in a value", Cambiada("Idm=espanol", "Idm=esp%00anol"), "ERR3"},
      {"invalid UTF-8", Cambiada("Idm=espanol", "Idm=esp%C3%28"), "ERR3"},
      {"broken escape", Cambiada("Idm=espanol", "Idm=esp%G1"), "ERR3"},
      {"SQL in the stage", Cambiada("Fas=NIVEL1", "Fas=X';DROP%20TABLE%20records;--"), "ERR3"},
      {"HTML in the country", Cambiada("Lng=es", "Lng=<b>"), "ERR3"},
      {"not a number", Cambiada("Rec=12340", "Rec=12e3"), "ERR3"},
      {"no query", "/actualizarrecord.php", "ERR3"},
      {"empty query", "/actualizarrecord.php?", "ERR3"},
  };
  for (const TCaso& C : Casos) EXPECT_EQ(Get(C.Ruta), C.Palabra) << C.Que;
  // None of the refused uploads may leave a row.
  EXPECT_EQ(Records(), "0");
}

TEST_P(TScriptsJuego, HugeValueIsRefusedWithoutEcho) {
  TSubida S;
  // Uses a 100 KiB value; the refusal may come from the HTTP layer (414 or 400) or from the
  // service (ERR3), but the body must never echo the value.
  S.Idm = std::string(100 * 1024, 'a');
  int Estado = 0;
  const std::string Cuerpo = Get(S.Ruta(), &Estado);
  EXPECT_TRUE(Cuerpo == "ERR3" || Estado == 414 || Estado == 400) << Estado;
  EXPECT_EQ(Cuerpo.find("aaaa"), std::string::npos);
  EXPECT_EQ(Records(), "0");
}

TEST_P(TScriptsJuego, CheatedRunsAreKeptApartAndNeverShown) {
  TSubida S;
  // A run marked trk=S is stored with apartado 1, and its total, written with a thousands dot as
  // 50.000, must not appear on the public page.
  S.trk = "S";
  S.Rec = 50000;
  EXPECT_EQ(Get(S.Ruta()), "OK");
  EXPECT_EQ(Valor("SELECT apartado FROM records"), "1");
  EXPECT_EQ(Get("/jugadores.php?publi=n").find("50.000"), std::string::npos);
}

TEST_P(TScriptsJuego, WrongPasswordsLockTheAccountForAWhile) {
  TSubida Mala, Buena;
  Mala.Clave = "mala";
  // MaximoFallos wrong passwords in a row lock the account, so the next right one still answers
  // ERR2.
  for (int k = 0; k < TServicio::MaximoFallos; ++k) EXPECT_EQ(Get(Mala.Ruta()), "ERR2");
  EXPECT_EQ(Get(Buena.Ruta()), "ERR2") << "locked even with the right password";
  EXPECT_EQ(Records(), "0");
  // The lock-out has a time-out: once it has passed, the right password works again.
  Valor("UPDATE cuentas SET bloqueada_hasta = 1");
  // Setting bloqueada_hasta to 1 moves the end of the lock-out into the long past, so no waiting
  // is needed.
  EXPECT_EQ(Get(Buena.Ruta()), "OK");

  // An operator's reset sets a new password and lifts a lock-out at once.
  for (int k = 0; k < TServicio::MaximoFallos; ++k) Get(Mala.Ruta());
  // A lower-case name resets the existing account instead of creating a second one, as the final
  // check confirms.
  CrearCuenta("juan", "otra");
  TSubida Nueva;
  Nueva.Clave = "otra";
  EXPECT_EQ(Get(Nueva.Ruta()), "OK");
  EXPECT_EQ(Get(Buena.Ruta()), "ERR2") << "the remembered old password is forgotten";
  EXPECT_EQ(Valor("SELECT COUNT(*) || nombre FROM cuentas GROUP BY nombre"), "1Juan") << "one account, name as first typed";
}

TEST_P(TScriptsJuego, AnAddressThatFloodsIsAnsweredErr1) {
  TConfiguracion Config;
  // With half a request per second and a burst of three, three quick uploads pass and the fourth
  // gets ERR1, while the records page answers HTTP 429 instead of a word.
  Config.PeticionesPorSegundo = 0.5;
  Config.Rafaga = 3;
  Arrancar(Config);
  TSubida S;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Get(S.Ruta()), "OK");
  EXPECT_EQ(Get(S.Ruta()), "ERR1");
  int Estado = 0;
  Get("/jugadores.php?publi=n", &Estado);
  EXPECT_EQ(Estado, 429);
}

// Runs every test of this suite on each back-end.
INSTANCIAR_BACKENDS(TScriptsJuego);

}  // namespace
