// The network sessions' list: login, publish, refresh, expiry, withdraw and list, through
// real HTTP on both back-ends.
#include <sstream>

#include "engine/md5.h"
#include "records/servicio.h"
#include "tests/records/entorno_records.h"

namespace {

// A session as the game's server announces it.
struct TAnuncio {
  // The defaults make a valid announcement by account JUAN, and each test changes only the fields
  // it needs. Values are joined into the query as they stand, so a case can carry a percent escape
  // such as %09, or raw bytes.
  std::string Jug = "JUAN", Clave = "secreta", Ses = "la de juan", Fas = "NIVEL1", Niv = "3", Pue = "6500",
              Jgd = "2", Ver = "7A";
  // The password goes out only as MD5Texto of Clave. A clear password sent as Pas is answered
  // ERR3, as the login test shows.
  std::string Ruta() const {
    return PrepararURL("/publicarpartida.php?Jug=" + Jug + "&Pas=" + MD5Texto(Clave) + "&Ses=" + Ses + "&Fas=" + Fas +
                       "&Niv=" + Niv + "&Pue=" + Pue + "&Jgd=" + Jgd + "&Ver=" + Ver);
  }
};

// Every test starts with two accounts, Juan/secreta and Ana/clave, and a running service. Each
// test runs once per back-end through INSTANCIAR_BACKENDS.
class TSesiones : public TRecordsTest {
 protected:
  void SetUp() override {
    TRecordsTest::SetUp();
    // The fixture stops here when the base setup skipped or failed fatally, so no account is made
    // and no service is started.
    if (IsSkipped() || HasFatalFailure()) return;
    CrearCuenta("Juan", "secreta");
    CrearCuenta("Ana", "clave");
    Arrancar();
  }
  // By default the list is asked for by Ana, so sessions Juan publishes are seen from another
  // account. An empty Ver sends "&Ver=" with no value, and that lists every version.
  std::string Lista(const std::string& Jug = "ANA", const std::string& Clave = "clave", const std::string& Ver = "") {
    return Get(PrepararURL("/partidas.php?Jug=" + Jug + "&Pas=" + MD5Texto(Clave) + "&Ver=" + Ver));
  }
  std::string Retirar(const std::string& Jug, const std::string& Clave, const std::string& Pue) {
    return Get(PrepararURL("/retirarpartida.php?Jug=" + Jug + "&Pas=" + MD5Texto(Clave) + "&Pue=" + Pue));
  }
  // Rows are counted straight in the database. The count comes back as text, so tests compare with
  // "0", "1" and so on.
  std::string Sesiones() { return Valor("SELECT COUNT(*) FROM sesiones"); }
};

TEST_P(TSesiones, LoginAnswersTheWordsOfThePasswordChange) {
  // The account name matches without regard to case, so "juan" logs into JUAN. An unknown account
  // and a wrong password both answer ERR2, and a request that is malformed or incomplete answers
  // ERR3.
  EXPECT_EQ(Get("/conectar.php?Jug=juan&Pas=" + MD5Texto("secreta")), "OK");
  EXPECT_EQ(Get("/conectar.php?Jug=JUAN&Pas=" + MD5Texto("mala")), "ERR2");
  EXPECT_EQ(Get("/conectar.php?Jug=NADIE&Pas=" + MD5Texto("secreta")), "ERR2");
  EXPECT_EQ(Get("/conectar.php?Jug=JUAN&Pas=secreta"), "ERR3") << "clear passwords are refused";
  EXPECT_EQ(Get("/conectar.php?Jug=JUAN"), "ERR3");
}

TEST_P(TSesiones, APublishedSessionIsListedWithTheAddressTheServiceSaw) {
  EXPECT_EQ(Lista(), "OK\n") << "nothing published yet";
  TAnuncio A;
  EXPECT_EQ(Get(A.Ruta()), "OK");
  // After "OK\n" each session is one line with tab-separated fields: the address the service saw,
  // port, session name, stage, level, players and version. The line ends with the account's name
  // as created ("Juan"), not as sent ("JUAN").
  EXPECT_EQ(Lista(), "OK\n127.0.0.1\t6500\tla de juan\tNIVEL1\t3\t2\t7A\tJuan\n");
  // A refresh by the same account updates it in place.
  A.Jgd = "5";
  A.Fas = "NIVEL2";
  A.Niv = "4";
  EXPECT_EQ(Get(A.Ruta()), "OK");
  EXPECT_EQ(Lista(), "OK\n127.0.0.1\t6500\tla de juan\tNIVEL2\t4\t5\t7A\tJuan\n");
  // A second publish by the same account on port 6500 changed the row in place rather than adding
  // one.
  EXPECT_EQ(Sesiones(), "1");
  // Only the sessions of the version asked for, when one is.
  EXPECT_EQ(Lista("ANA", "clave", "7B"), "OK\n");
  EXPECT_EQ(Lista("ANA", "clave", "7A").substr(0, 13), "OK\n127.0.0.1\t");
}

TEST_P(TSesiones, TheListIsForAccountsOnly) {
  TAnuncio A;
  ASSERT_EQ(Get(A.Ruta()), "OK");
  EXPECT_EQ(Lista("ANA", "mala"), "ERR2");
  EXPECT_EQ(Lista("NADIE", "clave"), "ERR2");
  EXPECT_EQ(Get("/partidas.php"), "ERR3");
  // A tab (%09) in Ver is refused, since the tab is the list's field separator.
  EXPECT_EQ(Get("/partidas.php?Jug=ANA&Pas=" + MD5Texto("clave") + "&Ver=7A%09x"), "ERR3");
}

TEST_P(TSesiones, ASessionNotRefreshedExpires) {
  TAnuncio A;
  ASSERT_EQ(Get(A.Ruta()), "OK");
  // Moving refrescada back by SegundosCaducidadSesion + 1 seconds expires every row without any
  // wait.
  Valor("UPDATE sesiones SET refrescada = refrescada - " + std::to_string(TServicio::SegundosCaducidadSesion + 1));
  EXPECT_EQ(Lista(), "OK\n");
  // The endpoint is free again, for anyone; the expired row goes at the next publish.
  TAnuncio B;
  B.Jug = "ANA";
  B.Clave = "clave";
  B.Ses = "la de ana";
  // Ana takes the same address and port 6500 although Juan's expired row is still stored. The
  // count of 1 that follows shows the old row was removed.
  EXPECT_EQ(Get(B.Ruta()), "OK");
  EXPECT_EQ(Sesiones(), "1");
  EXPECT_EQ(Lista("JUAN", "secreta"), "OK\n127.0.0.1\t6500\tla de ana\tNIVEL1\t3\t2\t7A\tAna\n");
}

TEST_P(TSesiones, AnotherAccountCannotTakeOrWithdrawALiveSession) {
  TAnuncio A;
  ASSERT_EQ(Get(A.Ruta()), "OK");
  TAnuncio Otra = A;
  Otra.Jug = "ANA";
  Otra.Clave = "clave";
  Otra.Ses = "robada";
  // While Juan's session is live, another account announcing the same address and port gets ERR1,
  // and the stored name stays "la de juan".
  EXPECT_EQ(Get(Otra.Ruta()), "ERR1");
  EXPECT_EQ(Retirar("ANA", "clave", "6500"), "OK") << "nothing of hers there: nothing done";
  EXPECT_EQ(Valor("SELECT nombre FROM sesiones"), "la de juan");
  // A wrong password answers ERR2 and withdraws nothing. Only the owner with the right password
  // removes the row.
  EXPECT_EQ(Retirar("JUAN", "mala", "6500"), "ERR2");
  EXPECT_EQ(Sesiones(), "1");
  EXPECT_EQ(Retirar("JUAN", "secreta", "6500"), "OK");
  EXPECT_EQ(Sesiones(), "0");
}

TEST_P(TSesiones, AnAccountHasFewSessionsAtOnce) {
  TAnuncio A;
  // Ports 7000, 7001 and so on are published up to the limit. With a limit of 3, for example,
  // ports 7000 to 7002 pass and 7999 would be the fourth, which is refused with ERR1.
  for (long long k = 0; k < TServicio::SesionesPorCuenta; ++k) {
    A.Pue = std::to_string(7000 + k);
    EXPECT_EQ(Get(A.Ruta()), "OK") << k;
  }
  A.Pue = "7999";
  EXPECT_EQ(Get(A.Ruta()), "ERR1");
  A.Pue = "7000";
  // At the limit, port 7000 still passes because it matches a row the account already has.
  EXPECT_EQ(Get(A.Ruta()), "OK") << "a refresh is no new session";
  EXPECT_EQ(Sesiones(), std::to_string(TServicio::SesionesPorCuenta));
}

TEST_P(TSesiones, RefusedAnnouncementsStoreNothing) {
  // Each case names one TAnuncio field by pointer to member, the value to put there, and the
  // answer expected.
  struct TCaso {
    const char* Que;
    std::string TAnuncio::*Campo;
    std::string Valor;
    const char* Palabra;
  };
  const TCaso Casos[] = {
      {"empty session name", &TAnuncio::Ses, "", "ERR3"},
      {"session name too long", &TAnuncio::Ses, std::string(25, 'a'), "ERR3"},
      {"blank at the start", &TAnuncio::Ses, " juan", "ERR3"},
      {"two blanks in a row", &TAnuncio::Ses, "la  de juan", "ERR3"},
      {"tab in the name", &TAnuncio::Ses, "la%09de", "ERR3"},
      {"line break in the name", &TAnuncio::Ses, "la%0Ade", "ERR3"},
      {"zero-width space", &TAnuncio::Ses, "ju\xE2\x80\x8B" "an", "ERR3"},
      {"right-to-left override", &TAnuncio::Ses, "\xE2\x80\xAEnauj", "ERR3"},
      {"invalid UTF-8", &TAnuncio::Ses, "ju%C3%28an", "ERR3"},
      {"stage in lower case", &TAnuncio::Fas, "nivel1", "ERR3"},
      {"stage with a path", &TAnuncio::Fas, "A/B", "ERR3"},
      {"negative level", &TAnuncio::Niv, "-1", "ERR3"},
      {"port zero", &TAnuncio::Pue, "0", "ERR3"},
      {"port too high", &TAnuncio::Pue, "65536", "ERR3"},
      {"port not a number", &TAnuncio::Pue, "65a", "ERR3"},
      {"nine players", &TAnuncio::Jgd, "9", "ERR3"},
      {"version with a blank", &TAnuncio::Ver, "7 A", "ERR3"},
      {"empty version", &TAnuncio::Ver, "", "ERR3"},
      {"unknown account", &TAnuncio::Jug, "NADIE", "ERR2"},
      {"wrong password", &TAnuncio::Clave, "mala", "ERR2"},
  };
  for (const TCaso& C : Casos) {
    TAnuncio A;
    // The value is written through the member pointer into a fresh default announcement, so each
    // case differs from a valid one in exactly one field.
    A.*C.Campo = C.Valor;
    EXPECT_EQ(Get(A.Ruta()), C.Palabra) << C.Que;
  }
  TAnuncio A;
  const std::string Ruta = A.Ruta();
  // An extra Dir parameter is refused, so the listed address is always the one the service saw.
  EXPECT_EQ(Get(Ruta + "&Dir=10.0.0.1"), "ERR3") << "no address may be named";
  EXPECT_EQ(Get("/publicarpartida.php?Jug=JUAN"), "ERR3");
  EXPECT_EQ(Sesiones(), "0");
  // Names in other scripts and with words inside them are fine, and a session still
  // gathering its players has no stage yet.
  A.Ses = "Partida ñandú 1";
  A.Fas = "";
  EXPECT_EQ(Get(A.Ruta()), "OK");
  // An empty stage is stored as empty text, so the concatenation ends in "//".
  EXPECT_EQ(Valor("SELECT nombre || '/' || fase || '/' FROM sesiones"), "Partida ñandú 1//");
}

TEST_P(TSesiones, AnAddressThatFloodsIsAnsweredErr1) {
  TConfiguracion Config;
  Config.PeticionesPorSegundo = 0.5;
  Config.Rafaga = 2;
  // This restarts the service with 0.5 requests per second and a burst of 2. The publish and the
  // first list use up the burst, and the requests that follow at once answer ERR1.
  Arrancar(Config);
  TAnuncio A;
  EXPECT_EQ(Get(A.Ruta()), "OK");
  EXPECT_EQ(Lista().substr(0, 3), "OK\n");
  EXPECT_EQ(Lista(), "ERR1");
  EXPECT_EQ(Get(A.Ruta()), "ERR1");
}

TEST_P(TSesiones, RecordsOfASessionCarryItsVersion) {
  TSubida S;
  EXPECT_EQ(Get(S.Ruta()), "OK");
  // An upload made outside a session stores online 0 and an empty version_online.
  EXPECT_EQ(Valor("SELECT online || '/' || version_online FROM records"), "0/");
  auto EnSesion = [&](const std::string& VOn) {
    std::string R = S.Ruta();
    // Here 12 is the length of "&Onl=N&VOn=N". If S.Ruta() lacked that text, find would give npos
    // and replace would throw std::out_of_range.
    R.replace(R.find("&Onl=N&VOn=N"), 12, "&Onl=S&VOn=" + VOn);
    return R;
  };
  S.Rec = 20000;
  EXPECT_EQ(Get(EnSesion("1")), "OK");
  EXPECT_EQ(Valor("SELECT online || '/' || version_online || '/' || total FROM records"), "1/1/20000");
  S.Rec = 30000;
  EXPECT_EQ(Get(EnSesion("1%20x")), "ERR3");
  EXPECT_EQ(Get(EnSesion("")), "ERR3");
  // Both refused uploads left the 20000 total stored.
  EXPECT_EQ(Valor("SELECT total FROM records"), "20000");
}

INSTANCIAR_BACKENDS(TSesiones);

// A database made by the service before sessions existed is brought up to date, and
// keeps its records.
class TMigracion : public TRecordsTest {};

TEST_P(TMigracion, AVersionOneDatabaseGainsTheSessionList) {
  auto Base = [&](const std::string& Sql) { Valor(Sql); };
  // The key column takes the form each back-end auto-numbers: BIGSERIAL on postgres and INTEGER
  // PRIMARY KEY otherwise.
  const std::string Id = GetParam() == "postgres" ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
  // This builds the version-1 layout by hand, with no online columns in records and no sesiones
  // table, so that Arrancar has to migrate it.
  Base("CREATE TABLE esquema (version INTEGER NOT NULL)");
  Base("CREATE TABLE cuentas (id " + Id +
       ", clave TEXT NOT NULL UNIQUE, nombre TEXT NOT NULL, hash TEXT NOT NULL, fallos INTEGER NOT NULL DEFAULT 0,"
       " bloqueada_hasta BIGINT NOT NULL DEFAULT 0, creada BIGINT NOT NULL)");
  Base("CREATE TABLE records (cuenta BIGINT NOT NULL REFERENCES cuentas(id), fase TEXT NOT NULL,"
       " apartado INTEGER NOT NULL, total BIGINT NOT NULL, puntos_fase BIGINT NOT NULL, pais TEXT NOT NULL,"
       " idioma TEXT NOT NULL, version TEXT NOT NULL, version_fase TEXT NOT NULL, victoria INTEGER NOT NULL,"
       " trampa INTEGER NOT NULL, crf TEXT NOT NULL, idp BIGINT NOT NULL, huella TEXT NOT NULL, subidas BIGINT NOT NULL,"
       " fecha_total BIGINT NOT NULL, fecha_fase BIGINT NOT NULL, fecha BIGINT NOT NULL,"
       " PRIMARY KEY (cuenta, fase, apartado))");
  Base("INSERT INTO esquema (version) VALUES (1)");
  Base("INSERT INTO cuentas (clave, nombre, hash, creada) VALUES ('JUAN', 'Juan', 'x', 1)");
  // The record's account is 1, the id the only inserted account receives on an empty table.
  Base("INSERT INTO records VALUES (1, 'VIEJA', 0, 500, 100, 'es', 'espanol', '7A', '1', 1, 0, 'x', 1, 'h', 1, 1, 1, 1)");
  Arrancar();
  EXPECT_EQ(Valor("SELECT version FROM esquema"), "2");
  // The old record survives the migration, and its new online column reads 0.
  EXPECT_EQ(Valor("SELECT fase || '/' || total || '/' || online FROM records"), "VIEJA/500/0");
  CrearCuenta("Juan", "secreta");
  EXPECT_EQ(Get(TAnuncio().Ruta()), "OK");
  // Starting again on the migrated database changes nothing.
  Arrancar();
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM sesiones"), "1");
}

INSTANCIAR_BACKENDS(TMigracion);

}  // namespace
