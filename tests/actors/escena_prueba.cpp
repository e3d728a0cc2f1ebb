/*
 * Builds a game with no window for actor tests and then drives it one step at a time. The
 * constructor creates a 640x480 in-memory surface, loads the game and enemy graphics and creates
 * the sprite engine. It wires the keyboard, the pads and the test flow into the game and fills the
 * stage context that CargarFase uses later. It returns early, leaving Lista false, when the
 * surface or the game's graphics are missing. CargarFase writes a numbered stage and swaps it in,
 * Tecla sends synthetic SDL key events, and Pasos advances the engine; the destructor frees the
 * map before the sprite engine.
 */
#include "tests/actors/escena_prueba.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/fichero_seguro.h"
#include "actors/jugador.h"
#include "interface/perfil.h"
#include "shell/partida/jugadores.h"

namespace fs = std::filesystem;

// Adds one entry per upload: the player's name, then ":1" for a victory or ":0" otherwise. A null
// player is written as "-", so a loss by ANA gives "ANA:0".
void TFlujoPrueba::SubirRecord(TJugador* Jugador, bool Victoria) {
  Records.push_back((Jugador ? Jugador->Nombre : std::string("-")) + (Victoria ? ":1" : ":0"));
}

// Formats one comma-separated map line: X, Y, columns and lines, followed by fixed fields naming
// Bloque.bmp. For example, Bloque(0, 451, 40, 2) gives "0,451,40,2,5,Bloque.bmp,0," and a newline.
std::string Bloque(int X, int Y, int Columnas, int Lineas) {
  return std::to_string(X) + "," + std::to_string(Y) + "," + std::to_string(Columnas) + "," +
         std::to_string(Lineas) + ",5,Bloque.bmp,0,\n";
}

TEscenaPrueba::TEscenaPrueba() {
  // The error callback is empty, so a failed setup shows only through Lista() staying false.
  FFrame.EstablecerAvisoError([](const std::string&) {});
  const std::string Juego_ = std::string(TARVELLA_GAME_DIR) + "/";
  // On either failure FLista stays false, and the fixtures skip their tests instead of failing
  // them.
  if (!FFrame.CrearEnSuperficie(640, 480) || !fs::exists(Juego_ + "Graficos/Graficos.ini")) return;
  TSDLPantalla* P = FFrame.SDLPantalla();
  Juego.CarpetaPrograma = Programa.Programa() + "/";
  // The test program folder also serves as the portable data folder, so the Jugadores folder and
  // the players' profiles are created inside it.
  Juego.Carpetas = TCarpetas::Portatil(Juego.CarpetaPrograma);
  // A fixed seed makes the world's random choices repeat from one run to the next.
  Juego.Mundo.Azar.seed(7);
  Juego.GraficosJuego = std::make_unique<TVLMListaGraficos>(P);
  Juego.GraficosFase = std::make_unique<TVLMListaGraficos>(P);
  Juego.GraficosEnemigos = std::make_unique<TVLMListaGraficos>(P);
  // Only the game graphics are checked; the enemy graphics load below may fail and the scene is
  // still ready.
  if (!Juego.GraficosJuego->CargarGraficosFicheroIni(Juego_ + "Graficos/Graficos.ini", Juego_ + "Graficos/")) return;
  // The enemy graphics the stage tests' program folder holds (Enemy0<k>A).
  Juego.GraficosEnemigos->CargarGraficosFicheroIni(Programa.Programa() + "/Enemigos/Graficos.ini",
                                                   Programa.Programa() + "/Enemigos/");
  Juego.MotorSprites = std::make_unique<TVLMSpriteEngine>(P, 640, 480);
  Juego.PrestarMotores();
  FMandos = std::make_unique<TMandos>();
  Juego.Teclado = &Teclado;
  Juego.Mandos = FMandos.get();
  Juego.Mundo.Flujo = &Flujo;
  Juego.EstadoJuego = 4;
  // Stage time starts at 5000 ms, past the first second in which a joined player only floats. The
  // waiting test lowers it again.
  Juego.Mundo.Tiempos.TiempoEnFase = 5000;
  fs::create_directories(Juego.CarpetaPrograma + "Jugadores");

  FContexto.MotorSprites = Juego.MotorSprites.get();
  FContexto.GraficosFase = Juego.GraficosFase.get();
  FContexto.GraficosEnemigos = Juego.GraficosEnemigos.get();
  FContexto.InfoEnemigos = &Juego.Mundo.InfoEnemigos;
  FContexto.InfoBosses = &Juego.Mundo.InfoBosses;
  FContexto.CarpetaPrograma = Programa.Programa();
  // Text lookups return their key, and any stage message fails the current test, so a stage that
  // loads with complaints cannot pass silently.
  FContexto.Texto = [](const std::string& Clave) { return Clave; };
  FContexto.Mensaje = [](const std::string& Clave, const std::string& Texto) {
    ADD_FAILURE() << "stage message " << Clave << ": " << Texto;
  };
  // Set last, so Lista() is true only when every step above has succeeded.
  FLista = true;
}

TEscenaPrueba::~TEscenaPrueba() {
  // Actors leave the game's lists as they go: free them while the lists exist.
  Juego.Mundo.Mapa = nullptr;
  FMapa.reset();
  // The world's engine pointer is cleared before the engine itself is destroyed.
  Juego.Mundo.MotorSprites = nullptr;
  Juego.MotorSprites.reset();
}

bool TEscenaPrueba::CargarFase(const std::string& LineasMapa, const std::string& Corrientes,
                               const std::string& Config) {
  // Every load uses a fresh id (PRUEBA1, PRUEBA2, and so on), so a second load in the same test
  // writes a separate stage.
  const std::string Id = "PRUEBA" + std::to_string(++FFases);
  Programa.Crear(Id, LineasMapa);
  if (!Corrientes.empty()) Programa.Escribir(Id, "corrientes.cbo", Corrientes);
  if (!Config.empty()) Programa.Escribir(Id, "Config.ini", "[Datos]\n" + Config);
  Programa.Firmar(Id);
  // The old stage goes first: freeing it empties the stage graphics the new one loads.
  Juego.Mundo.Mapa = nullptr;
  FMapa.reset();
  // A dead pass after the old map goes clears the sprites it marked before the new map creates its
  // own.
  Juego.MotorSprites->Dead();
  FMapa = std::make_unique<TMapa>(FContexto, Id);
  // On a failed load the world keeps no map pointer, although FMapa still holds the object.
  if (!FMapa->MapaCorrecto) return false;
  Juego.Mundo.Mapa = FMapa.get();
  Juego.MotorSprites->Dead();
  return true;
}

bool TEscenaPrueba::FaseConSuelo(const std::string& Mas) {
  // The floor is 40 columns of 16 pixels from X 0 with its top at Y 451. Each wall is 2 columns by
  // 30 lines, at X 38 (ending at X 70) and at X 574. Mas appends the test's own blocks.
  return CargarFase(Bloque(0, 451, 40, 2) + Bloque(38, 0, 2, 30) + Bloque(574, 0, 2, 30) + Mas);
}

// The profile is written before CrearJugador, so the new player is created with its settings. A
// failed write marks the test failed, but the player is still created.
TJugador* TEscenaPrueba::Unir(int16_t Indice, const std::string& Nombre, const std::string& Perfil) {
  if (!Perfil.empty()) {
    const std::string Ruta = RutaPerfil(Juego.CarpetaPrograma, Nombre);
    EXPECT_TRUE(EscribirFicheroAtomico(Ruta, Perfil));
  }
  return CrearJugador(Juego, Indice, Nombre);
}

void TEscenaPrueba::Tecla(SDL_Keycode Codigo, bool Abajo) {
  SDL_Event E{};
  E.type = Abajo ? SDL_KEYDOWN : SDL_KEYUP;
  E.key.keysym.sym = Codigo;
  // The scancode is derived from the key code, so the event carries both fields.
  E.key.keysym.scancode = SDL_GetScancodeFromKey(Codigo);
  Teclado.ProcesarEvento(E);
}

// Each step moves the sprites by Dt ms and then runs a dead pass, so a sprite marked dead during a
// step is gone by the next one. For example, 60 steps of 15 ms cover 900 ms.
void TEscenaPrueba::Pasos(int N, int32_t Dt) {
  for (int i = 0; i < N; ++i) {
    Juego.MotorSprites->Move(Dt);
    Juego.MotorSprites->Dead();
  }
}
