// The "Conectarse" and "PartidasOnline" dialogs, driven through their handlers in a
// headless window, with the web service played by a stand-in that answers at once.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/md5.h"
#include "engine/sdl2_frame.h"
#include "interface/conectarse.h"
#include "interface/partidas_online.h"

namespace fs = std::filesystem;

namespace {

// Answers every request with the next text of its list and remembers what was asked.
class TServicioFingido : public TServicioSesiones {
 public:
  // Queued answers, used one per request, and the requests seen, recorded as "conectar <name>
  // <digest>" or "buscar <name> <version>".
  std::vector<std::string> Respuestas;
  std::vector<std::string> Pedidos;
  void EmpezarConexion(const TCredencialesWeb& C) override { Pedir("conectar " + C.Nombre + " " + C.ContrasenyaMD5); }
  void EmpezarBusqueda(const TCredencialesWeb& C, const std::string& V) override { Pedir("buscar " + C.Nombre + " " + V); }
  // Never busy, so any dialog that waits on the service finds the answer ready on its first check.
  bool Ocupado() const override { return false; }
  std::string Respuesta() const override { return FRespuesta; }

 private:
  void Pedir(const std::string& Que) {
    Pedidos.push_back(Que);
    // With the queue empty the answer is "". The tables below treat that like a lost connection,
    // giving SinConexion or m72.
    FRespuesta = Respuestas.empty() ? "" : Respuestas.front();
    if (!Respuestas.empty()) Respuestas.erase(Respuestas.begin());
  }
  std::string FRespuesta;
};

class OnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own folder, with the built game's Lenguajes copied into it, so language
    // writes never touch the build.
    carpeta = fs::temp_directory_path() /
              ("tarvella_online_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(carpeta);
    fs::create_directories(carpeta);
    const fs::path juego = TARVELLA_GAME_DIR;
    // The skip comes before SDL starts, which is why sdl records whether TearDown has a subsystem
    // to quit.
    if (!fs::exists(juego / "Lenguajes")) GTEST_SKIP() << "the game's content is not built";
    fs::copy(juego / "Lenguajes", carpeta / "Lenguajes");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
    sdl = true;
    TOpcionesPlataforma o;
    o.Headless = true;
    o.Ticks = ticks;  // the run ends then: a message shown closes
    std::string error;
    ASSERT_TRUE(plataforma.Preparar(o, error)) << error;
    ASSERT_TRUE(frame.CrearVentana("prueba", 640, 480, 0, "software"));
    ASSERT_TRUE(plataforma.Conectar(frame.SDLPantalla()));
    ASSERT_TRUE(capa.Iniciar(std::string(TARVELLA_GAME_DIR) + "/Fonts/verdana.ttf"));
    dialogos = std::make_unique<TDialogos>(plataforma, capa);
    lenguaje = std::make_unique<TLenguaje>(carpeta);
    lenguaje->CargarListaIdiomas("Español");
    // Loads Spanish by default, since the texts that tests compare come from the loaded language.
    lenguaje->CargarLenguaje(lenguaje->IdiomaActual());
  }
  void TearDown() override {
    dialogos.reset();
    capa.Finalizar();
    plataforma.Desconectar();
    frame.Finalize();
    if (sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    fs::remove_all(carpeta);
  }
  TEntornoOnline Entorno(bool ConServicio = true) {
    // Passing ConServicio = false gives the dialogs no service at all, a null pointer, instead of
    // the queued one.
    return {*lenguaje, *dialogos, capa, plataforma, ConServicio ? &servicio : nullptr, true};
  }
  // The text of the last message dialog shown ("" when none).
  std::string UltimoMensaje() {
    // Lines are joined with no separator. Mensaje strips "\r" and "\n" from the language text so
    // the two compare equal: "quit?\rreally" becomes "quit?really".
    std::string t;
    for (const auto& l : dialogos->UltimaDisposicion().Lineas) t += l;
    return t;
  }
  std::string Mensaje(const char* Clave) {
    std::string t = lenguaje->Texto(Clave);
    std::erase(t, '\n');
    std::erase(t, '\r');
    return t;
  }
  void Ingles() {
    const auto& idiomas = lenguaje->ListaIdiomas();
    // Finds "english" in the list and selects it, then reloads. If English is not listed, the
    // current language is simply reloaded.
    for (size_t k = 0; k < idiomas.size(); ++k)
      if (idiomas[k] == "english") lenguaje->EstablecerIndiceIdioma(static_cast<int>(k));
    lenguaje->CargarLenguaje(lenguaje->IdiomaActual());
  }

  // One tick by default, so every message dialog shown closes on its first frame and the handlers
  // never block. OnlineCortoTest raises it to 20.
  int64_t ticks = 1;
  fs::path carpeta;
  bool sdl = false;
  TPlataforma plataforma;
  TSDL2Frame frame;
  TCapaDialogos capa{plataforma};
  std::unique_ptr<TDialogos> dialogos;
  std::unique_ptr<TLenguaje> lenguaje;
  TServicioFingido servicio;
};

TEST_F(OnlineTest, ConectarseStartsWithTheProfilesAccountAndSendsItsDigest) {
  TF_Conectarse d(Entorno(), "Juan", MD5Texto("secreta"), "m56");
  EXPECT_EQ(d.e_Usuario, "Juan");
  // A profile holding only a stored digest shows a marker in the password field, never a password.
  EXPECT_EQ(d.e_Contrasenya, TF_Conectarse::MarcadorContrasenya) << "the password itself is not known";
  EXPECT_TRUE(d.bcb_Recordar);
  servicio.Respuestas = {"OK"};
  d.b_ConectarseClick();
  // Clicking sends the stored digest unchanged, and an OK reply closes the dialog as connected.
  EXPECT_EQ(servicio.Pedidos, std::vector<std::string>{"conectar Juan " + MD5Texto("secreta")});
  EXPECT_EQ(d.Resultado(), TF_Conectarse::TResultado::Conectado);
  EXPECT_TRUE(d.Cerrado());
  // A typed password is sent as its digest.
  TF_Conectarse otra(Entorno(), "", "", "m57");
  EXPECT_FALSE(otra.bcb_Recordar);
  otra.e_Usuario = "ana";
  otra.e_Contrasenya = "clave";
  // Without a stored account, "remember" starts off, and a typed password is sent as its MD5
  // digest.
  EXPECT_EQ(otra.Cuenta().ContrasenyaMD5, MD5Texto("clave"));
}

TEST_F(OnlineTest, ConectarseAnswers) {
  struct TCaso {
    std::string Usuario, Contrasenya, Respuesta;
    const char* Mensaje;  // "" for none
    TF_Conectarse::TResultado Resultado;
    bool Cerrado;
  } casos[] = {
      {"", "x", "OK", "m2", TF_Conectarse::TResultado::Cancelado, false},
      {"juan", "", "OK", "m3", TF_Conectarse::TResultado::Cancelado, false},
      {"juan", "mala", "ERR2", "m79", TF_Conectarse::TResultado::Cancelado, false},
      {"juan", "x", "ERR3", "m80", TF_Conectarse::TResultado::Cancelado, false},
      {"juan", "x", "", "", TF_Conectarse::TResultado::SinConexion, true},
      {"juan", "x", "ERR1", "", TF_Conectarse::TResultado::SinConexion, true},
      {"juan", "x", "<html>", "", TF_Conectarse::TResultado::SinConexion, true},
      {"juan", "x", " OK\r\n", "", TF_Conectarse::TResultado::Conectado, true},
  };
  for (const auto& c : casos) {
    TF_Conectarse d(Entorno(), c.Usuario, "", "m56");
    d.e_Contrasenya = c.Contrasenya;
    servicio.Pedidos.clear();
    servicio.Respuestas = {c.Respuesta};
    d.b_ConectarseClick();
    const std::string quien = c.Usuario + "/" + c.Contrasenya + "/" + c.Respuesta;
    if (*c.Mensaje) {
      EXPECT_EQ(UltimoMensaje(), Mensaje(c.Mensaje)) << quien;
    }
    EXPECT_EQ(d.Resultado(), c.Resultado) << quien;
    EXPECT_EQ(d.Cerrado(), c.Cerrado) << quien;
    // A missing field asks nothing of the service.
    EXPECT_EQ(servicio.Pedidos.size(), c.Usuario.empty() || c.Contrasenya.empty() ? 0u : 1u) << quien;
  }
  // Without the web client at all the game goes on as without contact.
  TF_Conectarse d(Entorno(false), "juan", MD5Texto("x"), "m56");
  d.b_ConectarseClick();
  EXPECT_EQ(d.Resultado(), TF_Conectarse::TResultado::SinConexion);
}

TEST_F(OnlineTest, DialogTextsComeFromTheLanguageFile) {
  TF_Conectarse es(Entorno(), "", "", "m56");
  TF_PartidasOnline es2(Entorno(), std::nullopt, "1", 6500);
  // Titles are read by key from the loaded language. After switching to English, the same keys
  // give the English captions.
  EXPECT_EQ(es.TituloDe("b1"), "conectarse");
  EXPECT_EQ(es2.TituloDe("l6"), "dirección IP");
  Ingles();
  TF_Conectarse en(Entorno(), "", "", "m56");
  TF_PartidasOnline en2(Entorno(), std::nullopt, "1", 6500);
  EXPECT_EQ(en.TituloDe("b1"), "Connect");
  EXPECT_EQ(en2.TituloDe("b2"), "Search");
  EXPECT_EQ(en2.TituloDe("l3"), "Server");
}

TEST(DireccionPartida, WhatAPlayerMayType) {
  struct TCaso {
    const char* Texto;
    bool Valida;
    const char* Resultado;
  } casos[] = {
      {"192.168.1.20", true, "192.168.1.20:6500"},
      {"  192.168.1.20:7000 ", true, "192.168.1.20:7000"},
      {"amigo.example.org", true, "amigo.example.org:6500"},
      {"[::1]:7001", true, "[::1]:7001"},
      {"[fe80::1]", true, "[fe80::1]:6500"},
      {"2001:db8::5", true, "[2001:db8::5]:6500"},
      {"", false, ""},
      {"   ", false, ""},
      {"host:0", false, ""},
      {"host:65536", false, ""},
      {"host:", false, ""},
      {"host:12a", false, ""},
      {"dos palabras", false, ""},
      {"host/x", false, ""},
      {"[::1", false, ""},
      {"[::1]x", false, ""},
      {"[zz::1]", false, ""},
  };
  for (const auto& c : casos) {
    std::string host;
    uint16_t puerto = 0;
    const bool valida = TF_PartidasOnline::LeerDireccion(c.Texto, 6500, host, puerto);
    EXPECT_EQ(valida, c.Valida) << c.Texto;
    if (valida) {
      EXPECT_EQ(TF_PartidasOnline::TextoDireccion(host, puerto), c.Resultado) << c.Texto;
    }
  }
}

TEST_F(OnlineTest, PartidasOnlineListsChoosesAndJoins) {
  const TCredencialesWeb ana{"ANA", MD5Texto("clave")};
  TF_PartidasOnline d(Entorno(), ana, "1", 6500);
  // The reply is "OK" followed by one game per line, with tab-separated fields. The first two are
  // address and port, and the fourth is the phase read back as Fase.
  servicio.Respuestas = {"OK\n10.1.2.3\t6500\tla de juan\tPRADERA\t3\t2\t1\tJuan\n::1\t7000\tbea\tCOLINAS\t12\t8\t1\tBea\n"};
  d.b_BuscarClick();
  // The search sends the account name and the version given to the constructor, "1".
  EXPECT_EQ(servicio.Pedidos, std::vector<std::string>{"buscar ANA 1"});
  ASSERT_EQ(d.Lista.size(), 2u);
  EXPECT_EQ(d.Lista[1].Fase, "COLINAS");
  d.ElegirFila(1);
  // Choosing a row fills the address field from that row's host and port, with IPv6 in brackets.
  EXPECT_EQ(d.e_Direccion, "[::1]:7000");
  d.ElegirFila(5);
  // An out-of-range row is ignored, and the chosen row stays 1.
  EXPECT_EQ(d.Fila, 1) << "no such row";
  d.b_UnirseClick();
  EXPECT_EQ(d.Resultado(), TF_PartidasOnline::TResultado::Unirse);
  EXPECT_EQ(d.Direccion(), "[::1]:7000");
  EXPECT_TRUE(d.Cerrado());
}

TEST_F(OnlineTest, PartidasOnlineSaysWhatWentWrong) {
  const TCredencialesWeb ana{"ANA", MD5Texto("clave")};
  struct TCaso {
    std::string Respuesta;
    const char* Mensaje;
    size_t Filas;
  } casos[] = {
      {"OK\n", "m73", 0},
      {"OK\n10.1.2.3\tx\tmala\tX\t1\t1\t1\tA\n10.1.2.4\t6500\tbuena\tX\t1\t1\t1\tB\n", "m74", 1},
      {"", "m72", 1},
      {"ERR1", "m72", 1},
      {"ERR2", "m79", 1},
  };
  for (const auto& c : casos) {
    TF_PartidasOnline d(Entorno(), ana, "1", 6500);
    // What was listed before stays when the list cannot be read.
    d.Lista.resize(1);
    servicio.Respuestas = {c.Respuesta};
    d.b_BuscarClick();
    EXPECT_EQ(UltimoMensaje(), Mensaje(c.Mensaje)) << c.Respuesta;
    EXPECT_EQ(d.Lista.size(), c.Filas) << c.Respuesta;
    // No search outcome closes the dialog.
    EXPECT_FALSE(d.Cerrado());
  }
  // Not logged in: only a typed address, which must be there.
  TF_PartidasOnline d(Entorno(), std::nullopt, "1", 6500);
  servicio.Pedidos.clear();
  d.b_BuscarClick();
  // Without credentials, a search shows m82 and sends nothing to the service.
  EXPECT_EQ(UltimoMensaje(), Mensaje("m82"));
  EXPECT_TRUE(servicio.Pedidos.empty());
  d.b_UnirseClick();
  // Joining with an empty address shows m33 and keeps the dialog open. A typed address is taken
  // exactly as typed.
  EXPECT_EQ(UltimoMensaje(), Mensaje("m33"));
  EXPECT_FALSE(d.Cerrado());
  d.e_Direccion = "amigo:6600";
  d.b_UnirseClick();
  EXPECT_EQ(d.Direccion(), "amigo:6600");
}

// A run of a few frames: the dialogs draw, then the run ends with them open.
class OnlineCortoTest : public OnlineTest {
 protected:
  // The constructor runs before SetUp, so SetUp already sees 20 ticks when it prepares the
  // platform.
  OnlineCortoTest() { ticks = 20; }
};

TEST_F(OnlineCortoTest, AHeadlessRunThatEndsClosesTheDialogsAsCancelled) {
  TF_Conectarse c(Entorno(), "juan", "", "m56");
  // Mostrar runs the dialog until the run ends at 20 ticks, and an unanswered dialog returns
  // Cancelado.
  EXPECT_EQ(c.Mostrar(), TF_Conectarse::TResultado::Cancelado);
  TF_PartidasOnline p(Entorno(), TCredencialesWeb{"ANA", MD5Texto("clave")}, "1", 6500);
  servicio.Respuestas = {"OK\n"};
  EXPECT_EQ(p.Mostrar(), TF_PartidasOnline::TResultado::Cancelado);
}

TEST_F(OnlineCortoTest, PartidasOnlineAsksForTheListAsItOpens) {
  TF_PartidasOnline p(Entorno(), TCredencialesWeb{"ANA", MD5Texto("clave")}, "1", 6500);
  servicio.Respuestas = {"OK\n10.1.2.3\t6500\tla de juan\tPRADERA\t3\t2\t1\tJuan\n"};
  // Opening the list dialog sends one search at once, and its reply fills the list before the run
  // ends.
  p.Mostrar();
  EXPECT_EQ(servicio.Pedidos, std::vector<std::string>{"buscar ANA 1"});
  EXPECT_EQ(p.Lista.size(), 1u);
}

}  // namespace
