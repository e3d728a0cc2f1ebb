// The menu's demo, driven headless: when it starts, what ends it, and what it must not touch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "tests/shell/partida_prueba.h"
#include "shell/principal.h"
#include "world/regalo_especial.h"
#include "tests/web/servidor_prueba.h"

namespace fs = std::filesystem;

namespace {

constexpr int TickMs = 15;
constexpr uint32_t TickInicio = TDemo::EsperaMenu / TickMs;  // the tick an idle menu starts it
constexpr uint32_t Desplazamiento = 481;                      // frames of the stage transition

// What a presented frame showed, from the play trace.
struct TPaso {
  int Estado = 0;
  bool Demo = false;
  std::string Fase;
  int Jugadores = 0;
};

std::string Leer(const fs::path& F) {
  std::ifstream I(F, std::ios::binary);
  std::stringstream S;
  S << I.rdbuf();
  return S.str();
}

// The bytes of every file of a folder, by name.
std::map<std::string, std::string> Contenido(const fs::path& Carpeta) {
  std::map<std::string, std::string> R;
  for (const auto& E : fs::directory_iterator(Carpeta)) R[E.path().filename().string()] = Leer(E.path());
  return R;
}

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    P = std::make_unique<TPartidaPrueba>(::testing::UnitTest::GetInstance()->current_test_info()->name());
    if (!P->Lista()) GTEST_SKIP() << "the game's content is not built";
    P->Perfil("ANA");
  }

  struct TRun {
    int Salida = -1;
    uint32_t Presentados = 0;
    std::map<uint32_t, TPaso> Pasos;  // by frame
    // Seen after each pass of the main loop, by the frames presented so far.
    std::map<uint32_t, int> Bots, CursorY;
    // The first tick at or after Desde where the predicate holds, or 0.
    uint32_t Primero(const std::function<bool(const TPaso&)>& Pred, uint32_t Desde = 0) const {
      for (auto It = Pasos.lower_bound(Desde); It != Pasos.end(); ++It)
        if (Pred(It->second)) return It->first;
      return 0;
    }
    uint32_t InicioDemo() const {
      return Primero([](const TPaso& p) { return p.Demo; });
    }
    uint32_t FinDemo() const {
      const uint32_t I = InicioDemo();
      return I ? Primero([](const TPaso& p) { return !p.Demo; }, I) : 0;
    }
  };

  // Runs the game headless, without drawing unless asked; Vigilar, when given, also sees
  // every pass.
  TRun Correr(int64_t Ticks, const std::string& Guion, uint32_t Semilla = 1,
              const std::function<void(TF_Principal&)>& Vigilar = nullptr, bool Dibujar = false) {
    TOpcionesJuego O;
    O.Plataforma.Headless = true;
    O.Plataforma.SinDibujo = !Dibujar;
    O.Plataforma.Ticks = Ticks;
    O.Semilla = Semilla;
    O.CarpetaPrograma = P->Carpeta().string() + "/";
    O.Plataforma.Guion = (P->Carpeta() / "guion.txt").string();
    O.Traza = (P->Carpeta() / "traza.jsonl").string();
    std::ofstream(O.Plataforma.Guion) << Guion;
    TRun R;
    {
      TF_Principal F(O);
      F.AlTerminarPasada = [&](TF_Principal& f) {
        const auto& J = f.Juego();
        const uint32_t T = f.Plataforma().TicksPresentados();
        R.Bots[T] = J.Bots;
        if (J.CursorMenu) R.CursorY[T] = static_cast<int>(J.CursorMenu->Y);
        if (Vigilar) Vigilar(f);
      };
      R.Salida = F.Ejecutar();
      R.Presentados = F.Plataforma().TicksPresentados();
    }
    std::ifstream T(O.Traza);
    for (std::string Linea; std::getline(T, Linea);) {
      const auto L = nlohmann::json::parse(Linea);
      TPaso& Paso = R.Pasos[L["tick"].get<uint32_t>()];
      Paso.Estado = L["state"];
      Paso.Demo = L["demo"];
      Paso.Fase = L["stage"];
      Paso.Jugadores = static_cast<int>(L["players"].size());
    }
    return R;
  }

  std::unique_ptr<TPartidaPrueba> P;
};

// An enemy shut in a box high in the middle: nobody can reach it, the stage never clears.
std::string Jaula() { return Bloque(260, 60, 8, 1) + Bloque(260, 160, 8, 1) + Bloque(260, 76, 1, 6) + Bloque(372, 76, 1, 6); }

TEST_F(DemoTest, AnIdleMenuStartsADemoAndAnyInputThereRestartsTheWait) {
  P->FaseConSuelo("UNO", Enemigo(290, 100), "", Jaula());
  struct TCaso {
    const char* Nombre;
    std::string Guion;
    uint32_t Inicio;  // the tick the demo starts
  } Casos[] = {
      {"nothing pressed", "", TickInicio},
      {"a key held down", Mantener(100, 900, "Left"), 900 + TickInicio},
      {"typed text", "700 text abc\n", 700 + TickInicio},
      {"a click", "800 click 10 10\n", 800 + TickInicio},
  };
  for (const auto& C : Casos) {
    const TRun R = Correr(C.Inicio + 30, C.Guion);
    const uint32_t Inicio = R.InicioDemo();
    ASSERT_GT(Inicio, 0u) << C.Nombre;
    EXPECT_NEAR(double(Inicio), double(C.Inicio), 3) << C.Nombre;
    EXPECT_EQ(R.Pasos.at(Inicio - 5).Estado, 2) << C.Nombre;
    EXPECT_EQ(R.Bots.lower_bound(Inicio)->second, TDemo::BotsDemo) << C.Nombre;
  }
}

TEST_F(DemoTest, TheDemoPlaysAStageOfTheCatalogueDrawnFromTheSeed) {
  for (const char* Id : {"UNO", "DOS", "TRES", "CUATRO"}) P->FaseConSuelo(Id, Enemigo(290, 100), "", Jaula());
  const uint32_t Jugando = TickInicio + Desplazamiento + 20;
  auto Fase = [&](uint32_t Semilla) {
    const TRun R = Correr(Jugando, "", Semilla);
    const TPaso& Ultimo = R.Pasos.rbegin()->second;
    EXPECT_TRUE(Ultimo.Demo);
    EXPECT_EQ(Ultimo.Estado, 4);
    return Ultimo.Fase;
  };
  std::map<uint32_t, std::string> PorSemilla;
  std::set<std::string> Vistas;
  for (uint32_t Semilla : {1u, 2u, 3u, 4u}) Vistas.insert(PorSemilla[Semilla] = Fase(Semilla));
  for (const auto& V : Vistas) EXPECT_TRUE(V == "UNO" || V == "DOS" || V == "TRES" || V == "CUATRO") << V;
  EXPECT_GE(Vistas.size(), 2u) << "every seed drew the same stage";
  EXPECT_EQ(Fase(3), PorSemilla[3]);
}

TEST_F(DemoTest, InputDuringTheDemoBringsTheMenuBackAtOnceAndDoesNothingElse) {
  P->FaseConSuelo("UNO", Enemigo(290, 100), "", Jaula());
  const uint32_t EnPlay = TickInicio + Desplazamiento + 60, EnTransicion = TickInicio + 100;
  struct TCaso {
    const char* Nombre;
    uint32_t Tick;
    std::string Guion;
  } Casos[] = {
      // Button 1 would start a game from the menu, Escape ask to leave, Backspace skip the
      // stage, F1 join, P pause: none of them may act.
      {"button 1 in play", EnPlay, Pulsar(EnPlay, "Z")},
      {"Escape in play", EnPlay, Pulsar(EnPlay, "Escape")},
      {"Backspace in play", EnPlay, Pulsar(EnPlay, "Backspace")},
      {"F1 in play", EnPlay, Pulsar(EnPlay, "F1")},
      {"P in play", EnPlay, Pulsar(EnPlay, "P")},
      {"a click in play", EnPlay, std::to_string(EnPlay) + " click 400 250\n"},
      {"typed text in play", EnPlay, std::to_string(EnPlay) + " text q\n"},
      {"button 1 during the transition", EnTransicion, Pulsar(EnTransicion, "Z")},
  };
  for (const auto& C : Casos) {
    const uint32_t Fin = C.Tick + 40;
    const TRun R = Correr(Fin, C.Guion);
    // Every tick is played to the end: no question stopped the game, nothing paused it.
    EXPECT_GE(R.Presentados, Fin) << C.Nombre;
    ASSERT_TRUE(R.Pasos.at(C.Tick).Demo) << C.Nombre;
    // The frame right after the input is the menu's, being prepared; the next one shows it.
    const TPaso& Despues = R.Pasos.at(C.Tick + 1);
    EXPECT_FALSE(Despues.Demo) << C.Nombre;
    EXPECT_EQ(Despues.Estado, 1) << C.Nombre;
    EXPECT_EQ(R.Pasos.at(C.Tick + 2).Estado, 2) << C.Nombre;
    EXPECT_EQ(R.Pasos.at(C.Tick + 2).Jugadores, 0) << C.Nombre;
    // And the menu stays, its cursor where it was.
    const TPaso& Final = R.Pasos.rbegin()->second;
    EXPECT_EQ(Final.Estado, 2) << C.Nombre;
    EXPECT_EQ(R.CursorY.rbegin()->second, 235) << C.Nombre;
    EXPECT_EQ(R.Bots.rbegin()->second, 0) << C.Nombre;
  }
}

// The attract loop: after a demo the menu waits its full time again and shows the high
// scores, then after another full wait the next demo.
TEST_F(DemoTest, AfterADemoTheMenuWaitsItsFullTimeThenTheHighScoresThenTheNextDemo) {
  P->FaseConSuelo("UNO", Enemigo(290, 100), "", Jaula());
  const uint32_t Tecla = TickInicio + 300;
  const uint32_t TicksTabla = TPantallasFin::TiempoTabla / 15;
  const TRun R = Correr(Tecla + 2 * TickInicio + TicksTabla + 40, Pulsar(Tecla, "Z"));
  const uint32_t Tabla = R.Primero([](const TPaso& p) { return p.Estado == TPantallasFin::EstadoPuntuaciones; }, Tecla + 2);
  ASSERT_GT(Tabla, 0u);
  EXPECT_NEAR(double(Tabla), double(Tecla + 1 + TickInicio), 3);
  const uint32_t Segunda = R.Primero([](const TPaso& p) { return p.Demo; }, Tabla);
  ASSERT_GT(Segunda, 0u);
  EXPECT_NEAR(double(Segunda), double(Tabla + TicksTabla + TickInicio), 5);
}

TEST_F(DemoTest, ADemoEndsWhenItsStageIsClearedOrNothingMoves) {
  struct TCaso {
    const char* Nombre;
    std::string Eventos, Mapa;
    int32_t Espera;  // game ms from the stage's start to the menu
  } Casos[] = {
      // A stage without enemies counts as cleared at once.
      {"cleared", "", "", TDemo::EsperaTrasFase},
      {"stuck", Enemigo(290, 100), Jaula(), TDemo::EsperaSinAvance},
  };
  for (const auto& C : Casos) {
    P->FaseConSuelo("UNO", C.Eventos, "", C.Mapa);
    const uint32_t Stage = TickInicio + Desplazamiento;
    const TRun R = Correr(Stage + C.Espera / TickMs + 200, "");
    const uint32_t Juega = R.Primero([](const TPaso& p) { return p.Demo && p.Estado == 4; });
    ASSERT_GT(Juega, 0u) << C.Nombre;
    const uint32_t Fin = R.FinDemo();
    ASSERT_GT(Fin, 0u) << C.Nombre;
    EXPECT_NEAR(double(Fin - Juega), double(C.Espera / TickMs), 5) << C.Nombre;
    EXPECT_EQ(R.Pasos.at(Fin + 1).Estado, 2) << C.Nombre;
  }
}

// Angry enemies that no shot can trap walk the floor: the bots lose every life.
TEST_F(DemoTest, ADemoWhoseBotsAllLoseEndsAndLeavesNoTrace) {
  TServidorPrueba Servidor([](const TServidorPrueba::TConexion& c) { c.Responder("OK"); });
  const std::string Ini = "[Conexiones]\nURL=" + Servidor.Base() + "\n[Perfil]\nNombre=ANA\n";
  std::ofstream(P->Carpeta() / "TarvellaOnline.ini") << Ini;
  P->Perfil("BEA", "[Perfil]\nNombre=BEA\nSubirOffline=1\n");
  P->FaseConSuelo("UNO", Enemigo(150, 410, 1) + Enemigo(250, 410, 2) + Enemigo(350, 410, 3) + Enemigo(450, 410, 4),
                  "TiempoHurryUp=1");
  std::ofstream(P->Carpeta() / "Mapas" / "UNO" / "Enemigos.ini") << "[Enemy01A]\nNHits=30000\n";
  P->Firmar("UNO");
  const fs::path Carpeta = P->Carpeta();
  const auto Perfiles = Contenido(Carpeta / "Jugadores");

  TEstadisticasRegalo Antes, Durante, Despues;
  bool Visto = false, Vuelto = false;
  std::string IniDespues;
  std::map<std::string, std::string> PerfilesDespues;
  int32_t FasesAntes = -1, FasesDurante = -1, FasesDespues = -1;
  const TRun R = Correr(TickInicio + Desplazamiento + 3000, "", 1, [&](TF_Principal& F) {
    const TJuego& J = F.Juego();
    if (J.EstadoJuego == 2 && !Visto) {
      Antes = J.Mundo.Estadisticas;
      FasesAntes = J.Mundo.Estadisticas.FasesIniciadas;
    }
    if (J.Demo) {
      Visto = true;
      Durante = J.Mundo.Estadisticas;
      FasesDurante = J.Mundo.Estadisticas.FasesIniciadas;
    }
    if (Visto && !J.Demo && !Vuelto) {
      Vuelto = true;
      Despues = J.Mundo.Estadisticas;
      FasesDespues = J.Mundo.Estadisticas.FasesIniciadas;
      IniDespues = Leer(Carpeta / "TarvellaOnline.ini");
      PerfilesDespues = Contenido(Carpeta / "Jugadores");
    }
  }, true);
  ASSERT_TRUE(Vuelto) << "the demo did not end";
  const uint32_t Fin = R.FinDemo();
  // It ended a moment after the last bot lost its last life.
  const uint32_t Juega = R.Primero([](const TPaso& p) { return p.Demo && p.Jugadores > 0; });
  ASSERT_GT(Juega, 0u) << "no bot played";
  const uint32_t Perdida = R.Primero([](const TPaso& p) { return p.Jugadores == 0; }, Juega);
  ASSERT_GT(Perdida, 0u) << "the bots did not lose";
  EXPECT_NEAR(double(Fin - Perdida), double(TDemo::EsperaTrasDerrota / TickMs), 3);
  EXPECT_EQ(R.Pasos.at(Fin + 1).Estado, 2);
  // The demo counted as play while it ran, and nothing of it stayed.
  EXPECT_GT(FasesDurante, FasesAntes);
  EXPECT_EQ(FasesDespues, FasesAntes);
  EXPECT_TRUE(Despues == Antes);
  EXPECT_FALSE(Durante == Antes);
  EXPECT_EQ(IniDespues, Ini);
  EXPECT_EQ(PerfilesDespues, Perfiles);
  EXPECT_TRUE(Servidor.Lineas().empty()) << Servidor.Lineas().front();
}

// Pads cannot be scripted: what their events count as is checked here.
TEST(DemoEntradaTest, WhatWakesTheMenuOrEndsADemo) {
  auto Evento = [](Uint32 Tipo, int Valor = 0) {
    SDL_Event E{};
    E.type = Tipo;
    if (Tipo == SDL_JOYAXISMOTION) E.jaxis.value = static_cast<Sint16>(Valor);
    if (Tipo == SDL_CONTROLLERAXISMOTION) E.caxis.value = static_cast<Sint16>(Valor);
    if (Tipo == SDL_JOYHATMOTION) E.jhat.value = static_cast<Uint8>(Valor);
    return E;
  };
  const struct {
    const char* Nombre;
    SDL_Event E;
    bool Entrada;
  } Casos[] = {
      {"key down", Evento(SDL_KEYDOWN), true},
      {"key up", Evento(SDL_KEYUP), false},
      {"text", Evento(SDL_TEXTINPUT), true},
      {"click", Evento(SDL_MOUSEBUTTONDOWN), true},
      {"mouse moved", Evento(SDL_MOUSEMOTION), false},
      {"pad button", Evento(SDL_CONTROLLERBUTTONDOWN), true},
      {"joystick button", Evento(SDL_JOYBUTTONDOWN), true},
      {"pad button let go", Evento(SDL_CONTROLLERBUTTONUP), false},
      {"stick pushed", Evento(SDL_CONTROLLERAXISMOTION, -30000), true},
      {"stick drifting", Evento(SDL_CONTROLLERAXISMOTION, 3000), false},
      {"joystick axis pushed", Evento(SDL_JOYAXISMOTION, 32000), true},
      {"joystick axis resting", Evento(SDL_JOYAXISMOTION, -200), false},
      {"hat pressed", Evento(SDL_JOYHATMOTION, SDL_HAT_LEFT), true},
      {"hat back in the middle", Evento(SDL_JOYHATMOTION, SDL_HAT_CENTERED), false},
      {"window event", Evento(SDL_WINDOWEVENT), false},
  };
  for (const auto& C : Casos) EXPECT_EQ(TDemo::EsEntrada(C.E), C.Entrada) << C.Nombre;
}

}  // namespace
