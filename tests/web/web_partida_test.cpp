// A whole game against the real records service: what a stage clear and a game over upload.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/web/certificado_prueba.h"
#include "web/huella_equipo.h"
#include "engine/md5.h"
#include "tests/shell/partida_prueba.h"
#include "tests/web/servicio_records.h"

namespace {

using json = nlohmann::json;

// A stage without enemies is cleared at once; on the next the whale comes every three
// seconds until the player has lost every life.
TEST(WebPartidaTest, AClearAndAGameOverStoreTheirRecords) {
  TPartidaPrueba P("web_partida");
  if (!P.Lista()) GTEST_SKIP() << "the game's content is not built";
  const TCertificadoPrueba certificado("DNS:localhost,IP:127.0.0.1");
  TServicioRecords servicio(P.Carpeta().string(), certificado);
  ASSERT_TRUE(servicio.Listo());
  ASSERT_TRUE(servicio.CrearCuenta("ANA", "secreta"));
  std::ofstream(P.Carpeta() / "records.pem") << certificado.PEM();
  P.Configuracion("[Conexiones]\nURL=" + servicio.Base() + "\nCAFile=records.pem\n[Configuracion]\nIdioma=English\n");
  P.Perfil("ANA", "[Perfil]\nNombre=ANA\nPais=fr\nContrasenyaMD5=" + MD5Texto("secreta") + "\n");
  P.FaseConSuelo("A1");
  // An enemy walks the floor of the second stage, over the player who stands still.
  P.FaseConSuelo("A2", Enemigo(200, 410, 1), "TiempoBallena=200\nTiempoHurryUp=200");
  const auto R = P.Correr(3700, EmpezarYUnirse(10, 500), 2);
  const int fin = R.Buscar([](const json& t) { return t["state"] == 4 && t["stage"] == "A2" && t["players"].empty(); },
                           600);
  ASSERT_GT(fin, 0) << "the game did not end on A2";
  const std::string resto = "|fr|english|0|7A|" + HuellaEquipo() + "\n";
  EXPECT_EQ(servicio.Consultar("SELECT fase, victoria, pais, idioma, trampa, version, huella FROM records ORDER BY fase"),
            "A1|1" + resto + "A2|0" + resto);
}

}  // namespace
