// The records page, the registration form and the flag pictures, over HTTP.
#include <filesystem>
#include <fstream>

#include "tests/records/entorno_records.h"
#include "engine/md5.h"

namespace {

namespace fs = std::filesystem;

// Counts overlapping occurrences too, because each search starts one past the last match; for
// example, "aa" in "aaa" counts 2.
int Cuenta(const std::string& Texto, const std::string& Trozo) {
  int N = 0;
  for (size_t P = Texto.find(Trozo); P != std::string::npos; P = Texto.find(Trozo, P + 1)) ++N;
  return N;
}

class TPaginas : public TRecordsTest {
 protected:
  // A stage folder with two stages; the first one's name is hostile HTML.
  std::string Fases() {
    // Each stage folder gets a one-line map, an events file holding a newline and an Info.ini
    // whose Nombre is the display name.
    const std::string Mapas = Carpeta + "/Mapas";
    for (const char* Fase : {"alfa", "beta"}) {
      fs::create_directories(Mapas + "/" + Fase);
      std::ofstream(Mapas + "/" + Fase + "/mapa.pmg") << "mapa " << Fase << "\n";
      std::ofstream(Mapas + "/" + Fase + "/eventos.pme") << "\n";
      std::ofstream(Mapas + "/" + Fase + "/Info.ini")
          << "[Datos]\nNombre=" << (std::string(Fase) == "alfa" ? "Zeta <b>& \"1\"</b>" : "Bosque") << "\n";
    }
    return Mapas;
  }
  // The official digest of a stage of Fases(): four empty files and the map.
  std::string CRC(const std::string& Fase) {
    const std::string Vacio = MD5Texto("");
    // MD5 over the concatenated hex digests of the map, the events file and three empty files, in
    // that order.
    return MD5Texto(MD5Texto("mapa " + Fase + "\n") + MD5Texto("\n") + Vacio + Vacio + Vacio);
  }
};

TEST_P(TPaginas, RecordsPageShowsStagesInCatalogueOrderAndEscapesEverything) {
  TConfiguracion Config;
  Config.Fases = Fases();
  CrearCuenta("Ana", "clave1");
  // The apostrophe checks escaping both in the page text and in the player link.
  CrearCuenta("Bea'", "clave2");
  Arrancar(Config);
  TSubida A, B, Falsa;
  A.Fas = B.Fas = Falsa.Fas = "ALFA";
  A.Jug = "Ana", A.Clave = "clave1", A.CRF = CRC("alfa"), A.Rec = 1000, A.ReF = 900;
  B.Jug = "Bea'", B.Clave = "clave2", B.CRF = CRC("alfa"), B.Rec = 2000, B.ReF = 100, B.Lng = "fr";
  // Falsa keeps the default CRF instead of alfa's digest, so its run is accepted but kept apart
  // with apartado 2, and its total of 999999 is never shown.
  Falsa.Jug = "Ana", Falsa.Clave = "clave1", Falsa.Rec = 999999;  // a digest of another stage
  for (const TSubida* S : {&A, &B, &Falsa}) EXPECT_EQ(Get(S->Ruta()), "OK");
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM records WHERE apartado = 2"), "1") << "unofficial stage kept apart";

  int Estado = 0;
  const std::string Pagina = Get("/jugadores.php?publi=n", &Estado);
  EXPECT_EQ(Estado, 200);
  // The display name must appear fully escaped, with no raw fragment of it left.
  EXPECT_NE(Pagina.find("Zeta &lt;b&gt;&amp; &quot;1&quot;&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(Pagina.find("<b>&"), std::string::npos);
  EXPECT_NE(Pagina.find("Bea&#39;"), std::string::npos);
  // Beta's name Bosque sorts before alfa's Zeta, so order follows display names, not folder names.
  EXPECT_LT(Pagina.find("Bosque"), Pagina.find("Zeta")) << "catalogue order is by stage name";
  EXPECT_EQ(Pagina.find("999.999"), std::string::npos);
  EXPECT_NE(Pagina.find("src=\"Paises/fr.gif\""), std::string::npos);
  // Best total to Bea, best stage score to Ana; both players ranked.
  const size_t Fila = Pagina.find("Zeta");
  // After the Zeta heading, Bea with a total of 2000 is listed before Ana with 1000, while Ana's
  // stage score of 900 still shows.
  EXPECT_LT(Pagina.find("Bea&#39;", Fila), Pagina.find("Ana", Fila));
  EXPECT_NE(Pagina.find("2.000"), std::string::npos);
  EXPECT_NE(Pagina.find(">900<"), std::string::npos);

  // Each name leads to that player's page: their best totals stage by stage.
  EXPECT_NE(Pagina.find("href=\"jugadores.php?publi=n&amp;jugador=Bea%27\""), std::string::npos);
  // The link percent-encodes the apostrophe and writes & as &amp;; a lower-case name finds the
  // same player.
  const std::string DeBea = Get("/jugadores.php?publi=n&jugador=bea%27", &Estado);
  EXPECT_EQ(Estado, 200);
  EXPECT_NE(DeBea.find("Zeta &lt;b&gt;"), std::string::npos);
  EXPECT_NE(DeBea.find("2.000"), std::string::npos);
  EXPECT_NE(DeBea.find("src=\"Paises/fr.gif\""), std::string::npos);
  EXPECT_EQ(DeBea.find("999.999"), std::string::npos);
  Get("/jugadores.php?publi=n&jugador=Nadie", &Estado);
  EXPECT_EQ(Estado, 404);
  // An unknown player and a name that breaks the account rules both give 404.
  Get("/jugadores.php?publi=n&jugador=%3Cx%3E", &Estado);
  EXPECT_EQ(Estado, 404);
}

TEST_P(TPaginas, PlayersArePaginated) {
  Arrancar();
  // Makes 27 players with totals from 1000 to 1026, one upload each.
  for (int k = 0; k < 27; ++k) {
    const std::string Nombre = "J" + std::to_string(k);
    CrearCuenta(Nombre, "clave");
    TSubida S;
    S.Jug = Nombre, S.Clave = "clave", S.Rec = 1000 + k, S.ReF = 10;
    ASSERT_EQ(Get(S.Ruta()), "OK");
  }
  const std::string Primera = Get("/jugadores.php?publi=n");
  // The first page holds 25 rows and links to page 2, which holds the last two, with J0 at
  // position 27.
  EXPECT_EQ(Cuenta(Primera, "<td class=\"pos\">"), 25);
  EXPECT_NE(Primera.find("pj=2"), std::string::npos);
  const std::string Segunda = Get("/jugadores.php?publi=n&pj=2");
  EXPECT_EQ(Cuenta(Segunda, "<td class=\"pos\">"), 2);
  EXPECT_NE(Segunda.find("<td class=\"pos\">27</td><td>"), std::string::npos);
  EXPECT_NE(Segunda.find(">J0<"), std::string::npos) << "the lowest total comes last";
  // Page numbers are clamped: 999 shows the last page and -3 the first.
  EXPECT_EQ(Get("/jugadores.php?publi=n&pj=999"), Segunda) << "pages past the end show the last";
  EXPECT_EQ(Get("/jugadores.php?publi=n&pj=-3"), Primera);
}

TEST_P(TPaginas, FlagsAreServedOnlyForPlainTwoLetterCodes) {
  Arrancar();
  int Estado = 0;
  // A served flag starts with the GIF89a signature.
  EXPECT_EQ(Get("/Paises/es.gif", &Estado).rfind("GIF89a", 0), 0u);
  EXPECT_EQ(Estado, 200);
  // Upper case, three letters, encoded or plain dot-dot paths and codes with no picture all give
  // 404.
  for (const char* Ruta : {"/Paises/ES.gif", "/Paises/esp.gif", "/Paises/..%2Fes.gif", "/Paises/../Paises/es.gif",
                           "/Paises/de.gif", "/Paises/it.gif"}) {
    Get(Ruta, &Estado);
    EXPECT_EQ(Estado, 404) << Ruta;
  }
}

TEST_P(TPaginas, RegistrationNeedsTheFormsTokenAndFollowsTheProfileRules) {
  Arrancar();
  auto C = Cliente();
  auto Formulario = C.Get("/registro.php");
  ASSERT_TRUE(Formulario);
  const std::string Galleta = Formulario->get_header_value("Set-Cookie");
  ASSERT_EQ(Galleta.rfind("csrf=", 0), 0u);
  EXPECT_NE(Galleta.find("HttpOnly"), std::string::npos);
  EXPECT_NE(Galleta.find("SameSite=Strict"), std::string::npos);
  // The token is the 64 characters after "csrf=" in the cookie, and the form must carry the same
  // value in its hidden field.
  const std::string Token = Galleta.substr(5, 64);
  EXPECT_NE(Formulario->body.find("value=\"" + Token + "\""), std::string::npos);

  // Posts a form body with or without the matching cookie; an empty string stands for no answer.
  auto Enviar = [&](const std::string& Cuerpo, bool ConGalleta) {
    httplib::Headers Cabeceras;
    if (ConGalleta) Cabeceras.emplace("Cookie", "csrf=" + Token);
    auto R = C.Post("/registro.php", Cabeceras, Cuerpo, "application/x-www-form-urlencoded");
    return R ? R->body : std::string();
  };
  // nombre comes last so each case can append its own name; the passwords hold percent-encoded
  // non-ASCII bytes.
  const std::string Campos = "csrf=" + Token + "&clave=abcd%C3%B1&clave2=abcd%C3%B1&nombre=";
  // Without the cookie, or with a body token that differs from it, registration answers with the
  // expired-form message.
  EXPECT_NE(Enviar(Campos + "Luis", false).find("caducado"), std::string::npos) << "no cookie, no account";
  EXPECT_NE(Enviar("csrf=" + std::string(64, 'a') + "&clave=abcd&clave2=abcd&nombre=Luis", true).find("caducado"),
            std::string::npos);
  // In a form body "+" decodes to a space, so Luis+Mar is refused for its space.
  EXPECT_NE(Enviar(Campos + "Luis+Mar", true).find("espacios"), std::string::npos);
  // This name has sixteen characters, one over the limit.
  EXPECT_NE(Enviar(Campos + "UnNombreMuyLargo", true).find("15 caracteres"), std::string::npos);
  // The refused name is echoed back escaped, never as a tag.
  const std::string Eco = Enviar(Campos + "%3Cscript%3E", true);
  EXPECT_EQ(Eco.find("<script>"), std::string::npos);
  EXPECT_NE(Eco.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(Enviar("csrf=" + Token + "&clave=abcd&clave2=abce&nombre=Luis", true).find("no coinciden"),
            std::string::npos);
  // A 20000-byte body is refused with 413.
  auto Enorme = C.Post("/registro.php", std::string(20000, 'a'), "application/x-www-form-urlencoded");
  ASSERT_TRUE(Enorme);
  EXPECT_EQ(Enorme->status, 413) << "bodies are capped";
  // None of the refused posts created an account.
  EXPECT_EQ(Valor("SELECT COUNT(*) FROM cuentas"), "0");

  EXPECT_NE(Enviar(Campos + "Luis", true).find("class=\"hecho\""), std::string::npos);
  // A second registration that differs only in case is refused as already existing.
  EXPECT_NE(Enviar(Campos + "LUIS", true).find("Ya existe"), std::string::npos);
  // The game's digest of the same password opens the account: a non-ASCII letter counts as "?".
  TSubida S;
  S.Jug = "Luis", S.Clave = "abcd?";
  EXPECT_EQ(Get(S.Ruta()), "OK");
}

INSTANCIAR_BACKENDS(TPaginas);

}  // namespace
