// Recording a game and playing it back: the same trace, and damaged or foreign replays refused.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "replay/grabacion.h"
#include "tests/shell/partida_prueba.h"
#include "replay/repeticion.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string LeerBytes(const fs::path& F) {
  std::ifstream E(F, std::ios::binary);
  return {std::istreambuf_iterator<char>(E), {}};
}

void EscribirBytes(const fs::path& F, const std::string& B) { std::ofstream(F, std::ios::binary) << B; }

// A second player with keys of its own: A and D to walk, G to shoot, W to jump.
const char* const PerfilWASD = "[Perfil]\nSubirOffline=0\n[Teclas]\nTeclaIzquierda=65\nTeclaDerecha=68\nTeclaDisparo=71\nTeclaSalto=87\n";

}  // namespace

// Records a two-player game with randomly roaming enemies, then replays it under changed profiles
// and settings. The per-frame traces must match line for line.
TEST(RepeticionTest, ARecordedGameReplaysToTheSameTraceWhateverTheProfilesAndSettingsAreNow) {
  TPartidaPrueba P("repeticion_igual");
  if (!P.Lista()) GTEST_SKIP() << "the game's content is not built";
  P.Perfil("ANA");
  P.Perfil("BEA", PerfilWASD);
  // Two enemies that roam at random, so the seed shows in the trace.
  P.FaseConSuelo("UNO", Enemigo(200, 300) + Enemigo(420, 300, 2));
  // The script joins two players, drives both key sets at once, pauses with P at 950 and resumes
  // at 1010, and types text at 1030, so many kinds of input reach the recording.
  const std::string Guion = EmpezarYUnirse(10, 500) + Pulsar(505, "F2") + Mantener(800, 880, "Right") +
                            Mantener(810, 900, "A") + Pulsar(850, "Space") + Pulsar(860, "G") + Pulsar(870, "Up") +
                            Pulsar(905, "W") + Pulsar(950, "P") + Pulsar(1010, "P") + "1030 text megabubbles\n" +
                            Pulsar(1031, "Return") + Mantener(1040, 1150, "Left") + Mantener(1040, 1150, "D") +
                            Pulsar(1100, "Space");
  const fs::path Fichero = P.Carpeta() / "partida.rep";
  P.Grabacion = Fichero.string();
  const auto Grabada = P.Correr(1200, Guion, 5);
  ASSERT_EQ(Grabada.Salida, 0);
  ASSERT_TRUE(fs::exists(Fichero));
  // The run did what the replay has to bring back: both players in, and the pause.
  ASSERT_GE(Grabada.Buscar([](const json& t) { return t["players"].size() == 2; }), 0);
  // Tick 970 falls inside the pause, so timeInStage must be the same twenty trace lines later.
  const int Pausa = Grabada.Buscar([](const json& t) { return t["tick"] == 970; });
  ASSERT_GE(Pausa, 0);
  EXPECT_EQ(Grabada.Trazas[static_cast<size_t>(Pausa)]["timeInStage"], Grabada.Trazas[static_cast<size_t>(Pausa) + 20]["timeInStage"]);

  // Where it is replayed, the profiles and the settings may differ: another pause key,
  // the second profile gone, the first one's keys changed.
  fs::remove(P.Carpeta() / "Jugadores" / "BEA.ini");
  // ANA now uses the WASD keys, BEA's profile is gone and the pause key differs; the replay must
  // depend on none of them.
  P.Perfil("ANA", PerfilWASD);
  std::ofstream(P.Carpeta() / "TarvellaOnline.ini") << "[Teclas]\nPause=81\n";
  const auto Repetida = P.Repetir(Fichero.string());
  EXPECT_EQ(Repetida.Salida, 0);
  // Counts are compared first, then each line, so a failure names the first line that differs.
  ASSERT_EQ(Repetida.Trazas.size(), Grabada.Trazas.size());
  for (size_t i = 0; i < Grabada.Trazas.size(); ++i)
    ASSERT_EQ(Repetida.Trazas[i], Grabada.Trazas[i]) << "first difference at line " << i;
  // A replay leaves the configuration as it found it.
  EXPECT_EQ(LeerBytes(P.Carpeta() / "TarvellaOnline.ini"), "[Teclas]\nPause=81\n");
}

TEST(RepeticionTest, AReplayThatPartsFromItsRecordingSaysWhereAndStops) {
  TPartidaPrueba P("repeticion_desvio");
  if (!P.Lista()) GTEST_SKIP() << "the game's content is not built";
  P.Perfil("ANA");
  P.FaseConSuelo("UNO", Enemigo(290, 100), "", Bloque(260, 60, 8, 1) + Bloque(260, 160, 8, 1));
  const fs::path Fichero = P.Carpeta() / "partida.rep";
  P.Grabacion = Fichero.string();
  ASSERT_EQ(P.Correr(1100, EmpezarYUnirse(10, 500) + Mantener(700, 900, "Right")).Salida, 0);
  const std::string Buena = LeerBytes(Fichero);
  const struct {
    const char* Nombre;
    std::function<void(TRepeticion&)> Cambio;
    const char* Mensaje;
  } Casos[] = {
      // Without its last tick the replay cannot reach the end the recording had.
      {"a tick less",
       [](TRepeticion& R) {
         TSecuencia Menos;
         uint64_t V;
         // Copies every tick but the last: the i + 1 bound stops one short of Total, and Siguiente
         // yields the values in order.
         for (uint64_t i = 0; i + 1 < R.Pasadas.Total() && R.Pasadas.Siguiente(V); ++i) Menos.Anadir(V);
         R.Pasadas = Menos;
       },
       "it ran out of the ticks"},
      // The player walks the other way: caught at the first digest after that.
      {"other input",
       [](TRepeticion& R) {
         TSecuencia Izquierda;
         // Every recorded state of the first seat becomes left only, as many states as were
         // recorded.
         for (uint64_t i = 0; i < R.Puestos[0].Total(); ++i) Izquierda.Anadir(NumeroDeEstados(TEstadosEntrada::De({EstIzquierda})));
         R.Puestos[0] = Izquierda;
       },
       "the game differs from it at frame"},
  };
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.Nombre);
    TRepeticion R;
    std::string Error;
    // Each case starts from a fresh parse of the good bytes, so edits never build on one another.
    ASSERT_TRUE(LeerRepeticion(Buena, R, Error)) << Error;
    C.Cambio(R);
    EscribirBytes(Fichero, EscribirRepeticion(R));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(P.Repetir(Fichero.string()).Salida, 1);
    const std::string Salida = ::testing::internal::GetCapturedStderr();
    // Each edit must end with status 1 and print both the general notice and the reason for that
    // case.
    EXPECT_NE(Salida.find("went another way"), std::string::npos) << Salida;
    EXPECT_NE(Salida.find(C.Mensaje), std::string::npos) << Salida;
  }
}

// An edited replay never passes for the recorded game: what the recorded game cannot have
// made is refused before anything starts (status 2), and what plays another game fails (1).
TEST(RepeticionTest, AnEditedReplayIsRefusedOrFails) {
  TPartidaPrueba P("repeticion_editada");
  if (!P.Lista()) GTEST_SKIP() << "the game's content is not built";
  P.Perfil("ANA");
  P.FaseConSuelo("UNO", Enemigo(290, 100), "", Bloque(260, 60, 8, 1) + Bloque(260, 160, 8, 1));
  const fs::path Fichero = P.Carpeta() / "partida.rep";
  P.Grabacion = Fichero.string();
  ASSERT_EQ(P.Correr(1100, EmpezarYUnirse(10, 500) + Mantener(700, 900, "Right")).Salida, 0);
  const std::string Persona = LeerBytes(Fichero);
  // A second recording, with one bot and no drawing, gives the bot-driven base used by the last
  // cases. Recording and bots are switched off again so the replays below use plain settings.
  P.Bots = 1;
  P.SinDibujo = true;
  ASSERT_EQ(P.Correr(1100, "", 4).Salida, 0);
  const std::string DeBots = LeerBytes(Fichero);
  P.Grabacion.clear();
  P.Bots = 0;
  P.SinDibujo = false;
  // A recorded event added at round Ronda, in order.
  const auto Anadir = [](TRepeticion& R, TEventoGrabado E, uint64_t Ronda) {
    E.Llamada = Ronda;
    auto Donde = std::find_if(R.Eventos.begin(), R.Eventos.end(), [&](const TEventoGrabado& V) { return V.Llamada > Ronda; });
    R.Eventos.insert(Donde, E);
  };
  // Builds a key event with only type, scancode and key set; its round is set by Anadir.
  const auto Tecla = [](TEventoGrabado::TTipo T, int Scancode, int Key) { return TEventoGrabado{0, T, Scancode, Key, 0, ""}; };
  const struct {
    const char* Nombre;
    const std::string* Base;
    std::function<void(TRepeticion&)> Cambio;
    int Salida;
    const char* Mensaje;
  } Casos[] = {
      {"no digests and another seed", &Persona,
       [](TRepeticion& R) {
         R.Huellas = TSecuencia();
         R.ConHuellaFinal = false;
         R.Semilla += 1;
       },
       2, "holds no digest"},
      {"a scancode below zero", &Persona,
       [&](TRepeticion& R) { Anadir(R, Tecla(TEventoGrabado::TeclaAbajo, -5, 'a'), 100); }, 2, "no such scancode"},
      {"a pointer at the edge of int", &Persona,
       [&](TRepeticion& R) { Anadir(R, {0, TEventoGrabado::Movimiento, 2147483647, 10, 0, ""}, 100); }, 2,
       "far outside"},
      {"a window event never recorded", &Persona,
       [&](TRepeticion& R) { Anadir(R, {0, TEventoGrabado::Ventana, SDL_WINDOWEVENT_RESIZED, 0, 0, ""}, 100); }, 2,
       "never records"},
      {"a text that is not UTF-8", &Persona,
       [&](TRepeticion& R) { Anadir(R, {0, TEventoGrabado::Escrito, 0, 0, 0, "\xff"}, 100); }, 2, "typed text"},
      {"an injected quit", &Persona, [&](TRepeticion& R) { Anadir(R, {0, TEventoGrabado::Salir, 0, 0, 0, ""}, 600); }, 1,
       "The replay"},
      {"an injected Escape", &Persona,
       [&](TRepeticion& R) {
         Anadir(R, Tecla(TEventoGrabado::TeclaAbajo, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), 600);
         Anadir(R, Tecla(TEventoGrabado::TeclaArriba, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), 601);
       },
       1, "The replay"},
      {"another seed", &Persona, [](TRepeticion& R) { R.Semilla += 1; }, 1, "The replay"},
      {"no bots", &DeBots, [](TRepeticion& R) { R.Bots = 0; }, 1, "The replay"},
      {"only the final digest, another seed", &DeBots,
       [](TRepeticion& R) {
         R.Huellas = TSecuencia();
         R.Semilla += 1;
       },
       1, "The replay"},
  };
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.Nombre);
    TRepeticion R;
    std::string Error;
    ASSERT_TRUE(LeerRepeticion(*C.Base, R, Error)) << Error;
    // Both bases were recorded to their end, so each carries a final digest before the edit.
    ASSERT_TRUE(R.ConHuellaFinal) << "a run recorded to its end keeps the digest of its close";
    C.Cambio(R);
    EscribirBytes(Fichero, EscribirRepeticion(R));
    ::testing::internal::CaptureStderr();
    const auto Repetida = P.Repetir(Fichero.string());
    const std::string Salida = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Repetida.Salida, C.Salida) << Salida;
    EXPECT_NE(Salida.find(C.Mensaje), std::string::npos) << Salida;
  }
  // Untouched, both play through.
  for (const std::string* B : {&Persona, &DeBots}) {
    EscribirBytes(Fichero, *B);
    EXPECT_EQ(P.Repetir(Fichero.string()).Salida, 0);
  }
}

// Every kind of recorded input survives the file, and what it stands for survives the trip
// through window events.
TEST(RepeticionTest, EveryRecordedInputComesBackFromTheFile) {
  // Sets every field to an edge value, writes and reads the replay back, and compares all plain
  // fields at once through std::tie.
  TRepeticion R;
  R.Version = "9.99Z";
  // A seed above the signed 32-bit range checks that it comes back unchanged.
  R.Semilla = 4000000000u;
  R.SinVentana = true;
  R.Completa = true;
  R.Bots = 3;
  R.Configuracion = "[Teclas]\nPause=80\n";
  R.Fases = {{"UNO", "0123456789abcdef0123456789abcdef"}, {"DOS", ""}};
  // Pasadas holds repeated values and a zero; they are read back below in the same order.
  for (uint32_t Lag : {15u, 15u, 0u, 16u, 30u}) R.Pasadas.Anadir(Lag);
  R.Llamadas = 9;
  // One event of each type, with pointer positions at 639 and 479 and a negative coordinate.
  R.Eventos = {{0, TEventoGrabado::TeclaAbajo, 80, 112, 0x10001, ""}, {0, TEventoGrabado::Escrito, 0, 0, 0, "ñ"},
               {4, TEventoGrabado::Movimiento, 639, 0, 1, ""},      {4, TEventoGrabado::BotonAbajo, -3, 479, 0x201, ""},
               {5, TEventoGrabado::Rueda, -1, 2, 1, ""},            {8, TEventoGrabado::Ventana, SDL_WINDOWEVENT_FOCUS_LOST, 0, 0, ""},
               {8, TEventoGrabado::Salir, 0, 0, 0, ""}};
  R.Principal.Anadir(NumeroDeEstados(TEstadosEntrada::De({EstArriba, EstBoton32})));
  R.PrincipalJoystick.Anadir(0);
  R.Puestos[7].Anadir(NumeroDeEstados(TEstadosEntrada::De({EstIzquierda})));
  R.Perfiles = {{"ANA", "BEA"}, {}};
  R.Respuestas.Anadir(1);
  R.Huellas.Anadir(0xDEADBEEF);
  R.Fin = 123456;
  R.ConHuellaFinal = true;
  R.HuellaFinal = 0xFEEDF00D;

  TRepeticion L;
  std::string Error;
  ASSERT_TRUE(LeerRepeticion(EscribirRepeticion(R), L, Error)) << Error;
  EXPECT_EQ(std::tie(L.Version, L.Semilla, L.SinVentana, L.Completa, L.Bots, L.Configuracion, L.Fases, L.Llamadas, L.Eventos,
                     L.Perfiles, L.Fin, L.ConHuellaFinal, L.HuellaFinal),
            std::tie(R.Version, R.Semilla, R.SinVentana, R.Completa, R.Bots, R.Configuracion, R.Fases, R.Llamadas, R.Eventos,
                     R.Perfiles, R.Fin, R.ConHuellaFinal, R.HuellaFinal));
  std::vector<uint64_t> Lags;
  // Sequences are read back with Siguiente until it returns false.
  for (uint64_t V; L.Pasadas.Siguiente(V);) Lags.push_back(V);
  EXPECT_EQ(Lags, (std::vector<uint64_t>{15, 15, 0, 16, 30}));
  uint64_t V = 0;
  ASSERT_TRUE(L.Puestos[7].Siguiente(V));
  EXPECT_EQ(EstadosDeNumero(V), TEstadosEntrada::De({EstIzquierda}));
  ASSERT_TRUE(L.Principal.Siguiente(V));
  EXPECT_EQ(EstadosDeNumero(V), TEstadosEntrada::De({EstArriba, EstBoton32}));
  ASSERT_TRUE(L.Huellas.Siguiente(V));
  EXPECT_EQ(V, 0xDEADBEEF);

  // Pointer positions are kept on the playfield, whatever the window's size.
  const auto Doble = [](int X, int Y) { return SDL_Point{X * 2, Y * 2}; };
  const auto Mitad = [](int X, int Y) { return SDL_Point{X / 2, Y / 2}; };
  for (const TEventoGrabado& G : R.Eventos) {
    TEventoGrabado Otra;
    ASSERT_TRUE(GrabarEvento(EventoDeGrabado(G, Doble), Mitad, Otra)) << int(G.Tipo);
    Otra.Llamada = G.Llamada;
    EXPECT_EQ(Otra, G) << int(G.Tipo);
  }
}

namespace {

// The bytes of a replay file around a contents of our own making.
std::string Envolver(const std::string& Contenido, uint32_t TamDeclarado) {
  // Wraps zlib-compressed contents in the magic, a format byte of 1 and a declared size, so a test
  // can state a size that does not match the contents.
  uLongf Tam = compressBound(static_cast<uLong>(Contenido.size()));
  std::string Z(Tam, '\0');
  compress2(reinterpret_cast<Bytef*>(Z.data()), &Tam, reinterpret_cast<const Bytef*>(Contenido.data()),
            static_cast<uLong>(Contenido.size()), 9);
  Z.resize(Tam);
  std::string B = "TVREPLAY";
  B += '\1';
  // Little-endian: the lowest byte of TamDeclarado is written first.
  for (int i = 0; i < 4; ++i) B += static_cast<char>(TamDeclarado >> (8 * i));
  return B + Z;
}

struct TCasoDanado {
  const char* Nombre;
  // Turns the good file (and maybe the folder) into the damaged one.
  std::function<std::string(const std::string& Buena, TPartidaPrueba& P)> Danar;
  const char* Mensaje;
};

// Parses, edits and rewrites a good replay, so the file stays well-formed while its meaning
// changes; a failed parse gives an empty string.
std::string Recodificar(const std::string& Buena, const std::function<void(TRepeticion&)>& Cambio) {
  TRepeticion R;
  std::string Error;
  if (!LeerRepeticion(Buena, R, Error)) return {};
  Cambio(R);
  return EscribirRepeticion(R);
}

}  // namespace

TEST(RepeticionTest, ADamagedOrForeignReplayIsRefusedBeforeAnythingStarts) {
  TPartidaPrueba P("repeticion_danada");
  if (!P.Lista()) GTEST_SKIP() << "the game's content is not built";
  P.Perfil("ANA");
  P.FaseConSuelo("UNO", Enemigo(200, 300));
  P.FaseConSuelo("DOS", Enemigo(300, 300));
  const fs::path Fichero = P.Carpeta() / "partida.rep";
  P.Grabacion = Fichero.string();
  // A short 40-tick recording made with two stages present is the good file each case starts from.
  ASSERT_EQ(P.Correr(40, Pulsar(10, "Z")).Salida, 0);
  const std::string Buena = LeerBytes(Fichero);
  ASSERT_GT(Buena.size(), 40u);

  // Forty bytes, each with its high bit set.
  const std::string Grande(40, '\x80');  // a number that never ends
  const TCasoDanado Casos[] = {
      {"empty", [](auto&, auto&) { return std::string(); }, "it is empty"},
      {"not a replay", [](auto&, auto&) { return std::string("[Perfil]\nNombre=ANA\n"); }, "not a replay of this game"},
      {"cut in the header", [](auto& B, auto&) { return B.substr(0, 10); }, "not a replay of this game"},
      {"cut in the middle", [](auto& B, auto&) { return B.substr(0, B.size() / 2); }, "cut short"},
      {"cut by one byte", [](auto& B, auto&) { return B.substr(0, B.size() - 1); }, "cut short"},
      {"a flipped byte", [](auto& B, auto&) { std::string D = B; D[D.size() / 2] ^= 0x20; return D; }, "damaged"},
      {"bytes after the end", [](auto& B, auto&) { return B + "extra"; }, "bytes after its end"},
      {"another format", [](auto& B, auto&) { std::string D = B; D[8] = 7; return D; }, "format"},
      {"another version",
       [](auto& B, auto&) { return Recodificar(B, [](TRepeticion& R) { R.Version = "0.06Z"; }); },
       "made by version 0.06Z"},
      {"a stage changed",
       [](auto& B, auto&) { return Recodificar(B, [](TRepeticion& R) { R.Fases[0].second = std::string(32, '0'); }); },
       "has changed"},
      {"a stage removed since",
       [](auto& B, auto&) { return Recodificar(B, [](TRepeticion& R) { R.Fases.push_back({"ZZZ", std::string(32, '0')}); }); },
       "not here"},
      {"a stage added since",
       [](auto& B, auto& P) {
         // Adds a stage to the folder after the recording and returns the good bytes unchanged, so
         // only the folder differs.
         P.FaseConSuelo("TRES", Enemigo(300, 300));
         return B;
       },
       "TRES was not there"},
      {"a huge contents size", [](auto&, auto&) { return Envolver("", 0xFFFFFFFFu); }, "too large"},
      {"a huge count",
       [](auto&, auto&) { return Envolver(std::string("\x05" "0.07A\x01\x00\x00\x00\xff\xff\xff\xff\x0f", 15), 15); },
       "the stage list"},
      {"a number that never ends", [Grande](auto&, auto&) { return Envolver(Grande, 40); }, "the version"},
  };
  // Each case writes danada.rep and removes the configuration first. A refused replay must give
  // status 2, print the reason and the file name, produce no trace and write no configuration.
  const fs::path Danada = P.Carpeta() / "danada.rep";
  for (const TCasoDanado& C : Casos) {
    SCOPED_TRACE(C.Nombre);
    EscribirBytes(Danada, C.Danar(Buena, P));
    fs::remove(P.Carpeta() / "TarvellaOnline.ini");
    ::testing::internal::CaptureStderr();
    const auto R = P.Repetir(Danada.string());
    const std::string Salida = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(R.Salida, 2);
    EXPECT_NE(Salida.find(C.Mensaje), std::string::npos) << Salida;
    EXPECT_NE(Salida.find("danada.rep"), std::string::npos) << Salida;
    // Nothing else happened: no frame, no configuration written.
    EXPECT_TRUE(R.Trazas.empty());
    EXPECT_FALSE(fs::exists(P.Carpeta() / "TarvellaOnline.ini"));
  }
  // A folder is not a replay file.
  ::testing::internal::CaptureStderr();
  // A directory path is refused with status 2 as not a regular file.
  EXPECT_EQ(P.Repetir(P.Carpeta().string()).Salida, 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("not a regular file"), std::string::npos);
}
