// The menu's CREATE ONLINE against the real records service: the login, the session, its
// announcement while it runs, and what the players hear when the service is away.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/log.h"
#include "engine/md5.h"
#include "shell/principal.h"
#include "tests/common/carpeta_programa.h"
#include "tests/web/certificado_prueba.h"
#include "tests/web/servicio_records.h"
#include "web/cliente_web.h"
#include "web/sesiones_web.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

class WebOnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("tarvella_online_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    if (!EnlazarDatosJuego(carpeta)) GTEST_SKIP() << "the game's content is not built";
    fs::create_directories(carpeta / "Jugadores");
    std::ofstream(carpeta / "Jugadores" / "ANA.ini") << "[Perfil]\nNombre=ANA\nContrasenyaMD5=" << MD5Texto("secreta")
                                                     << "\n";
  }
  void TearDown() override { fs::remove_all(carpeta); }

  // Menu: down twice to CREATE ONLINE, choose it, then the dialog's connect button. Paso
  // runs once, a few ticks into the session.
  void Crear(const std::string& Conexiones, const std::function<void(TF_Principal&)>& Paso) {
    Correr(Conexiones,
           "10 key down Down\n11 key up Down\n14 key down Down\n15 key up Down\n18 key down z\n19 key up z\n"
           "40 click 240 323\n",
           100, Paso);
  }
  void Correr(const std::string& Conexiones, const std::string& Guion, uint32_t Desde,
              const std::function<void(TF_Principal&)>& Paso) {
    std::ofstream(carpeta / "TarvellaOnline.ini")
        << "[Pantalla]\nPantallaCompleta=0\n[Configuracion]\nIdioma=English\n[Conexiones]\nPuerto=" << puerto << "\n"
        << Conexiones;
    TOpcionesJuego o;
    o.Plataforma.Headless = true;
    o.Plataforma.Ticks = Desde + 300;
    o.Semilla = 1;
    o.CarpetaPrograma = carpeta.string() + "/";
    o.Plataforma.Guion = (carpeta / "guion.txt").string();
    std::ofstream(o.Plataforma.Guion) << Guion;
    TF_Principal p(o);
    bool hecho = false;
    p.AlTerminarPasada = [&](TF_Principal& f) {
      if (!hecho && f.ResumenSesion().Activa && f.Plataforma().TicksPresentados() >= Desde) {
        hecho = true;
        Paso(f);
      }
    };
    EXPECT_EQ(p.Ejecutar(), 0);
    EXPECT_TRUE(hecho) << "no session was made";
  }

  fs::path carpeta;
  const int puerto = 20000 + getpid() % 10000;
};

TEST_F(WebOnlineTest, ASessionIsAnnouncedWhileItRunsAndWithdrawnAtTheEnd) {
  const TCertificadoPrueba certificado("DNS:localhost,IP:127.0.0.1");
  TServicioRecords servicio(carpeta.string(), certificado);
  ASSERT_TRUE(servicio.Listo());
  ASSERT_TRUE(servicio.CrearCuenta("ANA", "secreta"));
  std::ofstream(carpeta / "records.pem") << certificado.PEM();
  std::string anunciada;
  Crear("URL=" + servicio.Base() + "\nCAFile=records.pem\n", [&](TF_Principal& f) {
    EXPECT_TRUE(f.ResumenSesion().Servidor);
    // The announcement runs on its own worker while the game goes on.
    for (int k = 0; k < 1000 && anunciada.empty(); ++k) {
      anunciada = servicio.Consultar("SELECT nombre, direccion, puerto, version FROM sesiones");
      std::this_thread::sleep_for(10ms);
    }
  });
  EXPECT_EQ(anunciada, "ANA|127.0.0.1|" + std::to_string(puerto) + "|1\n");
  EXPECT_EQ(servicio.Consultar("SELECT COUNT(*) FROM sesiones"), "0\n") << "closing takes it off the list";
}

TEST_F(WebOnlineTest, WithoutTheServiceTheSessionIsMadeAndThePlayersAreToldTheAddressIsNeeded) {
  // Said in a message in the lobby, in the chat once the game runs; written to the log either way.
  std::string log;
  Crear("URL=https://127.0.0.1:1/\n", [&](TF_Principal&) {
    for (const auto& l : VLMLog().Buffer()) log += l + "\n";
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
      if (e.is_regular_file() && e.path().extension() == ".log") {
        std::ifstream in(e.path());
        log.append(std::istreambuf_iterator<char>(in), {});
      }
  });
  EXPECT_NE(log.find("The game has been created, but it can't be seen on the internet."), std::string::npos) << log;
}

TEST_F(WebOnlineTest, JoiningTakesTheSessionChosenInTheList) {
  const TCertificadoPrueba certificado("DNS:localhost,IP:127.0.0.1");
  TServicioRecords servicio(carpeta.string(), certificado);
  ASSERT_TRUE(servicio.Listo());
  ASSERT_TRUE(servicio.CrearCuenta("ANA", "secreta"));
  ASSERT_TRUE(servicio.CrearCuenta("JUAN", "volcan"));
  std::ofstream(carpeta / "records.pem") << certificado.PEM();
  // Juan's session, announced from this computer on a port where nobody answers yet.
  {
    TClienteWeb cliente(servicio.Base(), TAjustesConexion{certificado.PEM()});
    TPublicacionSesion p(cliente, {"JUAN", MD5Texto("volcan")});
    TAnuncioSesion a;
    a.Nombre = "la de juan";
    a.Puerto = static_cast<uint16_t>(puerto);
    a.Version = TF_Principal::VersionSesionOnline();
    int64_t ahora = 0;
    p.Publicar(a, ahora);
    while (!p.Actualizar(a, ahora)) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(p.Estado(), TPublicacionSesion::TEstado::Publicada);
    cliente.Finalizar(0);  // the withdrawal is abandoned: the session stays listed
  }
  // Menu: JOIN ONLINE; connect; the first row of the list; join.
  TResumenSesion resumen;
  Correr("URL=" + servicio.Base() + "\nCAFile=records.pem\n",
         "10 key down Down\n11 key up Down\n18 key down z\n19 key up z\n40 click 240 323\n400 click 120 88\n"
         "410 click 150 398\n",
         410, [&](TF_Principal& f) {
           resumen = f.ResumenSesion();
           // Nobody serves there: leave rather than wait for the session to give up.
           f.SalirSesion();
         });
  EXPECT_TRUE(resumen.Activa) << "the chosen session was not joined";
}

}  // namespace
