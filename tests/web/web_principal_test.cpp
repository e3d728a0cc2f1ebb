#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/common/carpeta_programa.h"
#include "web/cuenta_web_cliente.h"
#include "engine/md5.h"
#include "web/pagina_web.h"
#include "shell/principal.h"
#include "tests/web/servicio_records.h"
#include "tests/web/servidor_prueba.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// A headless game in a program folder of its own that borrows the built game's data,
// pointed at a test server of the web service.
class WebJuegoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carpeta = fs::temp_directory_path() /
              ("tarvella_web_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    if (!EnlazarDatosJuego(carpeta)) GTEST_SKIP() << "the game's content is not built";
    // A profile, so that no first-run options dialog comes before the menu.
    fs::create_directories(carpeta / "Jugadores");
    std::ofstream(carpeta / "Jugadores" / "ANA.ini") << "[Perfil]\nNombre=ANA\n";
  }
  void TearDown() override { fs::remove_all(carpeta); }

  // Runs the game for Ticks; Paso runs once at tick EnTick, inside the main loop.
  void Correr(const std::string& Ini, int64_t Ticks, uint32_t EnTick, const std::function<void(TF_Principal&)>& Paso,
              const std::string& Guion = "") {
    std::ofstream(carpeta / "TarvellaOnline.ini") << Ini;
    TOpcionesJuego o;
    o.Plataforma.Headless = true;
    o.Plataforma.Ticks = Ticks;
    o.Semilla = 1;
    o.CarpetaPrograma = carpeta.string() + "/";
    o.Plataforma.Guion = (carpeta / "guion.txt").string();
    std::ofstream(o.Plataforma.Guion) << Guion;
    TF_Principal p(o);
    bool hecho = false;
    p.AlTerminarPasada = [&](TF_Principal& f) {
      if (!hecho && f.Plataforma().TicksPresentados() >= EnTick) {
        hecho = true;
        Paso(f);
      }
    };
    EXPECT_EQ(p.Ejecutar(), 0);
    EXPECT_TRUE(hecho);
  }

  static std::string Ini(const TServidorPrueba& S, const std::string& Extra = "") {
    return "[Pantalla]\nPantallaCompleta=0\n[Conexiones]\nURL=" + S.Base() + "\n" + Extra;
  }

  fs::path carpeta;
};

std::string Unir(const std::vector<std::string>& Lineas) {
  std::string r;
  for (const auto& l : Lineas) r += l;
  return r;
}

TEST_F(WebJuegoTest, RecordsOpensThePlayersPageOrShowsItsAddress) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) { c.Responder("OK"); });
  struct TCaso {
    std::string Extra, Direccion;
  };
  const TCaso casos[] = {
      {"", s.Base() + "jugadores.php?publi=n"},
      {"URLWeb=https://web.example.org/club/\nCAFile=mine.pem\n", "https://web.example.org/club/jugadores.php?publi=n"},
  };
  for (const auto& caso : casos) {
    std::string texto;
    // Down three times to RECORDS, then choose it: the local high scores, whose fire
    // button opens the online page; a headless run has no browser.
    const std::string guion = "10 key down Down\n11 key up Down\n14 key down Down\n15 key up Down\n"
                              "18 key down Down\n19 key up Down\n22 key down z\n23 key up z\n"
                              "30 key down z\n31 key up z\n";
    Correr(Ini(s, caso.Extra), 70, 50, [&](TF_Principal& f) { texto = Unir(f.Dialogos().UltimaDisposicion().Lineas); },
           guion);
    EXPECT_EQ(texto, caso.Direccion);
    // The configuration is saved at the end, and what the game only reads stays as it was.
    std::ifstream f(carpeta / "TarvellaOnline.ini");
    const std::string guardado((std::istreambuf_iterator<char>(f)), {});
    EXPECT_NE(guardado.find("URL=" + s.Base() + "\n"), std::string::npos);
    EXPECT_NE(guardado.find(caso.Extra), std::string::npos) << guardado;
  }
  EXPECT_TRUE(s.Lineas().empty());
}

// The options dialog's password change, clicked and typed as a player would, against
// the real records service over HTTPS with its certificate in CAFile.
TEST_F(WebJuegoTest, OptionsDialogChangesThePasswordOnTheRecordsService) {
  const TCertificadoPrueba certificado("DNS:localhost,IP:127.0.0.1");
  TServicioRecords servicio(carpeta.string(), certificado);
  ASSERT_TRUE(servicio.Listo());
  ASSERT_TRUE(servicio.CrearCuenta("ANA", "secreta"));
  std::ofstream(carpeta / "records.pem") << certificado.PEM();
  const std::string ini = "[Pantalla]\nPantallaCompleta=0\n[Conexiones]\nURL=" + servicio.Base() + "\nCAFile=records.pem\n";
  // Menu: OPCIONES; then the current, new and confirmed password, and the change button.
  const auto guion = [](const std::string& Actual) {
    return "10 key down Down\n11 key up Down\n14 key down Down\n15 key up Down\n18 key down Down\n19 key up Down\n"
           "22 key down Down\n23 key up Down\n26 key down z\n27 key up z\n"
           "40 click 225 150\n44 text " + Actual + "\n48 click 225 194\n52 text nueva\n56 click 225 216\n"
           "60 text nueva\n64 click 175 243\n400 quit\n";
  };
  // Whether the service takes Actual as ANA's password (a change to itself).
  const auto vale = [&](const std::string& Actual) {
    TClienteWeb cliente(servicio.Base(), TAjustesConexion{certificado.PEM()});
    TCuentaWebCliente cuenta(cliente, nullptr);
    cuenta.EmpezarCambioContrasenya("ANA", MD5Texto(Actual), MD5Texto(Actual), 5000);
    while (cuenta.Ocupado()) std::this_thread::sleep_for(5ms);
    return cuenta.Respuesta() == "OK";
  };
  const auto correr = [&](const std::string& Actual) {
    std::ofstream(carpeta / "TarvellaOnline.ini") << ini;
    TOpcionesJuego o;
    o.Plataforma.Headless = true;
    o.Plataforma.Ticks = 2000;
    o.CarpetaPrograma = carpeta.string() + "/";
    o.Plataforma.Guion = (carpeta / "guion.txt").string();
    std::ofstream(o.Plataforma.Guion) << guion(Actual);
    TF_Principal p(o);
    EXPECT_EQ(p.Ejecutar(), 0);
  };
  correr("mala");  // the service answers ERR2: nothing changes
  EXPECT_TRUE(vale("secreta"));
  correr("secreta");
  EXPECT_FALSE(vale("secreta"));
  EXPECT_TRUE(vale("nueva"));
}

TEST_F(WebJuegoTest, AnUploadCarriesTheGamesOwnFieldsAndSaysWhenCheated) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) { c.Responder("OK"); });
  std::deque<std::string> chat;
  Correr(Ini(s, "[Trucos]\nInvulnerable=1\n[Configuracion]\nIndiC=6\nIdioma=English\n"), 20, 5, [&](TF_Principal& f) {
    TRecord r;
    r.Fase = "PRADERA";
    r.Nombre = "ANA";
    r.Puntos = 50;
    r.Victoria = true;
    f.SubirRecord(r);
    r.SubirOffline = false;
    f.SubirRecord(r);
    chat = f.Juego().Chat.ListaChat;
    f.Juego().ClienteWeb->Finalizar(5000);
  });
  ASSERT_EQ(s.Lineas().size(), 1u);
  const std::string l = s.Lineas()[0];
  EXPECT_NE(l.find("&Vic=S&Onl=N&VOn=N&Idm=english&idp=7&fdg="), std::string::npos) << l;
  EXPECT_NE(l.find("&trk=S HTTP/1.1"), std::string::npos) << l;
  // One chat line (long enough to wrap) for the one upload that went out.
  ASSERT_FALSE(chat.empty());
  EXPECT_EQ(std::count_if(chat.begin(), chat.end(), [](const std::string& l) { return l.find("CPU") != std::string::npos; }),
            1);
}

TEST_F(WebJuegoTest, ClosingWithUploadsThatNeverFinishEndsWithinSeconds) {
  TServidorPrueba s([](const TServidorPrueba::TConexion& c) { c.Callar(); });
  const auto inicio = std::chrono::steady_clock::now();
  Correr(Ini(s), 12, 5, [&](TF_Principal& f) {
    TRecord r;
    r.Nombre = "ANA";
    for (int i = 0; i < 4; ++i) f.SubirRecord(r);
  });
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 8s);
  EXPECT_EQ(s.Lineas().size(), 4u);
}

}  // namespace
