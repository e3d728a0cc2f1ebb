// The player: walking, jumping, shooting, extra lives, letters, death and game over.
#include "actors/jugador.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "actors/burbuja.h"
#include "actors/disparo_burbuja.h"
#include "tests/actors/escena_prueba.h"

namespace {

// Every test runs on the usual floor stage, and the whole suite skips when the game's graphics are
// not built.
class JugadorTest : public ::testing::Test {
 protected:
  // GTEST_SKIP returns from SetUp, so no stage is loaded on a scene that is not ready.
  void SetUp() override {
    if (!E.Lista()) GTEST_SKIP() << "the game's graphics are not built";
    ASSERT_TRUE(E.FaseConSuelo());
  }

  template <class T>
  std::vector<T*> Sprites() {
    return SpritesVivos<T>(E.Juego);
  }
  // Holds a key for N steps, then lets it go.
  void Mantener(SDL_Keycode Tecla, int N) {
    E.Tecla(Tecla, true);
    E.Pasos(N);
    E.Tecla(Tecla, false);
  }

  TEscenaPrueba E;
};

// Player 1 starts at X 70 facing right and player 2 at X 530 facing left. With no profile written,
// both take the defaults: key 32 for button 1 and country "es".
TEST_F(JugadorTest, JoinsAtItsStartPointStandingWithTheProfileDefaults) {
  TJugador* Uno = E.Unir(1);
  TJugador* Dos = E.Unir(2, "OTRO");
  EXPECT_EQ(Uno->X, 70);
  EXPECT_EQ(Dos->X, 530);
  EXPECT_EQ(Uno->Y, 410);
  EXPECT_TRUE(Uno->MirandoADerechas);
  EXPECT_FALSE(Dos->MirandoADerechas);
  // LagMuriendo -4000 with alpha 150 is the protection given on joining; the death test watches it
  // run out.
  EXPECT_EQ(Uno->LagMuriendo, -4000);
  EXPECT_EQ(Uno->Alpha(), 150);
  EXPECT_EQ(Uno->Vidas, 2);
  EXPECT_EQ(Uno->ProximaVida, 30000);
  EXPECT_EQ(E.Juego.Mundo.Jugadores[2], Dos);
  EXPECT_EQ(E.Juego.Mundo.ListaJugadores, (std::vector<TJugador*>{Uno, Dos}));
  EXPECT_EQ(Uno->Controles->TeclasDe(EstBoton1)[0], 32);
  EXPECT_EQ(Uno->Pais, "es");
  const TSDL_Color C = Dos->Color();
  EXPECT_EQ(C.r, 0);
  EXPECT_EQ(C.g, 247);
  EXPECT_EQ(C.b, 247);
  // 40 steps of 15 ms check that gravity does not pull the standing player below the floor.
  E.Pasos(40);
  EXPECT_EQ(Uno->Y, 410) << "stands on a floor whose top is at Y 451";
  EXPECT_FALSE(Uno->Cayendo);
  // Dead only marks the player; the slot and the list entry are cleared during the next step's
  // dead pass.
  Dos->Dead();
  E.Pasos(1);
  EXPECT_EQ(E.Juego.Mundo.Jugadores[2], nullptr);
  EXPECT_EQ(E.Juego.Mundo.ListaJugadores.size(), 1u);
}

// With only 500 ms of stage time the player cannot walk yet. After 60 steps of 15 ms, X must stay
// within 60 x 15 x 0.04 = 36 pixels of 70.
TEST_F(JugadorTest, WaitsFloatingUntilTheStageHasRunASecond) {
  E.Juego.Mundo.Tiempos.TiempoEnFase = 500;
  TJugador* J = E.Unir(1);
  E.Tecla(SDLK_RIGHT, true);
  E.Pasos(60);
  EXPECT_EQ(J->Posicion, 43);
  EXPECT_NEAR(J->X, 70, 60 * 15 * 0.04 + 1e-9);
  EXPECT_EQ(J->LagMuriendo, -4000) << "protection does not run out while waiting";
}

TEST_F(JugadorTest, WalksAtItsSpeedAndStopsAtAWall) {
  // A 2x10 block at X 200 forms a wall from Y 300 to 460 in the player's path.
  ASSERT_TRUE(E.FaseConSuelo(Bloque(200, 300, 2, 10)));
  TJugador* J = E.Unir(1);
  E.Tecla(SDLK_RIGHT, true);
  E.Pasos(10);
  // Walking speed is 0.16 pixels per ms, so 10 steps of 15 ms move 24 pixels. The distance
  // statistic counts 24 / 450.
  EXPECT_NEAR(J->X, 70 + 10 * 15 * 0.16, 1e-9);
  EXPECT_EQ(J->Posicion, 0);
  EXPECT_NEAR(E.Juego.Mundo.Estadisticas.Distancia, 10 * 15 * 0.16 / 450, 1e-9);
  E.Pasos(100);
  // Parado + 39 is taken as the player's right edge. It must stop no more than one 2.4-pixel step
  // (15 x 0.16) past the wall's X 200.
  const double Parado = J->X;
  EXPECT_GE(Parado + 39, 200);
  EXPECT_LT(Parado + 39, 200 + 2.4);
  E.Pasos(20);
  EXPECT_EQ(J->X, Parado);
  EXPECT_EQ(J->Y, 410);
  // Turning round frees it at once; the playfield's left limit holds too.
  E.Tecla(SDLK_RIGHT, false);
  E.Tecla(SDLK_LEFT, true);
  E.Pasos(200);
  EXPECT_LE(J->X, TJugador::XMinima);
  EXPECT_GT(J->X, TJugador::XMinima - 2.4);
}

TEST_F(JugadorTest, JumpsNinetyEightPixelsAndHoldingJumpDoesNotJumpAgain) {
  TJugador* J = E.Unir(1);
  E.Tecla(SDLK_UP, true);
  double Cima = J->Y;
  for (int i = 0; i < 150; ++i) {
    E.Pasos(1);
    Cima = std::min(Cima, J->Y);
  }
  EXPECT_GE(410 - Cima, 98);
  // The upper bound allows up to one and a half 2.4-pixel steps of overshoot.
  EXPECT_LT(410 - Cima, 98 + 2.4 * 1.5);
  EXPECT_GE(J->Y, 410);
  EXPECT_LT(J->Y, 411) << "lands with its feet in the floor's top row";
  EXPECT_FALSE(J->Saltando);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Saltos, 1) << "held down, jump does not repeat on landing";
  // Releasing the key for one step lets the next press count as a new jump.
  E.Tecla(SDLK_UP, false);
  E.Pasos(1);
  Mantener(SDLK_UP, 1);
  EXPECT_TRUE(J->Saltando);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Saltos, 2);
}

TEST_F(JugadorTest, FallsThroughTheBottomAndComesBackAtTheTop) {
  // The only block is a platform at Y 200 from X 300, so a player joining at X 70 has nothing
  // under it and falls.
  ASSERT_TRUE(E.CargarFase(Bloque(300, 200, 10, 1)));
  TJugador* J = E.Unir(1);
  E.Pasos(1);
  EXPECT_TRUE(J->Cayendo);
  double Y = J->Y;
  int Vueltas = 0;
  // A wrap is detected the first time Y goes down while the player falls, and the loop stops
  // there.
  for (int i = 0; i < 400 && !Vueltas; ++i) {
    E.Pasos(1);
    if (J->Y < Y) ++Vueltas;
    Y = J->Y;
  }
  EXPECT_EQ(Vueltas, 1);
  // After wrapping, the player is its own height above the top, plus one 2.4-pixel fall step.
  EXPECT_NEAR(J->Y, -J->Height() + 15 * 0.16, 1e-9) << "reappears just above the top";
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.CaidasPorAbajo, 1);
}

TEST_F(JugadorTest, AShotFiredLeftFromX300LeavesItsBubbleAtX150) {
  // Player 2 faces left, so a shot from X 300 flies 150 pixels and ends at XFin 150.
  TJugador* J = E.Unir(2);
  J->X = 300;
  E.Pasos(27);  // the first shot comes MinLagDisparos after joining
  E.Tecla(SDLK_SPACE, true);
  E.Pasos(1);
  auto Disparos = Sprites<TDisparoBurbuja>();
  ASSERT_EQ(Disparos.size(), 1u);
  // The shot is held as a sprite reference so that Vivo() can be polled as the steps run.
  TVLMSpriteRef<TDisparoBurbuja> D = Disparos[0];
  EXPECT_EQ(D->X, 300);
  EXPECT_EQ(D->Y, 412);
  EXPECT_EQ(D->XFin, 150);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Disparos, 1);
  EXPECT_EQ(J->Posicion, 28);
  std::vector<int> Frames;
  // One animation frame is recorded for each step the shot is alive. The 100 cap ends the loop if
  // the shot never dies.
  while (D.Vivo() && Frames.size() < 100) {
    E.Pasos(1);
    if (D.Vivo()) Frames.push_back(D->AnimStart);
  }
  ASSERT_FALSE(Frames.empty());
  // Frame 8 belongs to the very end of the flight, where the shot turns into its bubble.
  EXPECT_EQ(Frames.front(), 0);
  EXPECT_EQ(Frames.back(), 7);
  EXPECT_TRUE(std::is_sorted(Frames.begin(), Frames.end()));
  ASSERT_EQ(E.Juego.Mundo.ListaBurbujas.size(), 1u);
  const TBurbuja* B = E.Juego.Mundo.ListaBurbujas[0];
  EXPECT_EQ(B->X, 150);
  EXPECT_EQ(B->Tipo, 0);
  // A green of 247 matches player 2's colour read on joining (0, 247, 247).
  EXPECT_EQ(B->ColorMod().g, 247) << "the shooter's colour";
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Disparos, 1) << "holding shoot fires once";
}

TEST_F(JugadorTest, AShotStopsAtAWallAndShotsAreSpacedByMinLagDisparos) {
  // A wall at X 180 stands 80 pixels to the right of the shooter at X 100, closer than a full
  // flight.
  ASSERT_TRUE(E.FaseConSuelo(Bloque(180, 300, 2, 10)));
  TJugador* J = E.Unir(1);
  J->X = 100;
  E.Pasos(27);
  // A press every 300 ms with 400 ms between shots fires every other press.
  for (int i = 0; i < 6; ++i) {
    // Each cycle is 2 held steps plus 18 free steps, 20 x 15 = 300 ms.
    Mantener(SDLK_SPACE, 2);
    E.Pasos(18);
  }
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Disparos, 3);
  E.Pasos(40);
  ASSERT_FALSE(E.Juego.Mundo.ListaBurbujas.empty());
  // No bubble may reach more than 6.75 pixels past the wall's left edge.
  for (const TBurbuja* B : E.Juego.Mundo.ListaBurbujas) EXPECT_LE(B->X + B->Width(), 180 + 6.75);
  // Without shots (a gift) the pose plays and no bubble flies.
  E.Juego.Mundo.Tiempos.SinDisparos = true;
  // 30 steps (450 ms) outlast the 400 ms spacing after the last shot, so the next press counts.
  E.Pasos(30);
  Mantener(SDLK_SPACE, 2);
  // The press still counts in the statistics even though no shot sprite appears.
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Disparos, 4);
  EXPECT_TRUE(Sprites<TDisparoBurbuja>().empty());
  EXPECT_TRUE(J->HeDisparado);
}

TEST_F(JugadorTest, ExtraLivesAt30000And100000And400000ThenOnceMore) {
  TJugador* J = E.Unir(1);
  // Each row adds points, runs two steps and then checks the lives and the next threshold. The
  // points run 29999, 30000 (life 3, next 100000), 99999, 100000 (life 4, next 400000), 400000
  // (life 5, next 9999999) and 9999999 (life 6). After that the threshold stays at 9999999 and
  // 1000 more points give no life.
  struct {
    int32_t Suma;
    int16_t Vidas;
    int32_t Proxima;
  } Pasos[] = {{29999, 2, 30000},  {1, 3, 100000},      {69999, 3, 100000}, {1, 4, 400000},
               {300000, 5, 9999999}, {9599999, 6, 9999999}, {1000, 6, 9999999}};
  for (const auto& P : Pasos) {
    J->SumarPuntos(P.Suma);
    E.Pasos(2);
    EXPECT_EQ(J->Vidas, P.Vidas) << J->Puntos;
    EXPECT_EQ(J->ProximaVida, P.Proxima) << J->Puntos;
  }
  EXPECT_EQ(J->PuntosFase, J->Puntos);
  EXPECT_EQ(E.Juego.Mundo.MejorPuntos, J->Puntos);
  // Adding INT32_MAX to a positive score would overflow, so the score must saturate at INT32_MAX.
  J->SumarPuntos(INT32_MAX);
  EXPECT_EQ(J->Puntos, INT32_MAX) << "scores stop rather than wrap";
}

TEST_F(JugadorTest, SixLettersShowTheExtendStageAndGiveALife) {
  TJugador* J = E.Unir(1);
  // Letters are indexed 0 to 5. The values 9 and -1 and the repeated 2 change nothing, so the
  // display reads "EXT-N-".
  for (int16_t L : {0, 2, 4, 1, 2, 9, -1}) J->CogerLetra(L);
  EXPECT_EQ(J->TextoLetras(), "EXT-N-");
  EXPECT_TRUE(E.Flujo.FasesCargadas.empty());
  J->CogerLetra(5);
  EXPECT_EQ(J->TextoLetras(), "EXT-ND");
  // The sixth letter loads the EXTEND stage and paints through the flow the asserted number of
  // times. It moves on to the next stage once, adds a life to reach 3 and clears the letters.
  J->CogerLetra(3);
  EXPECT_EQ(E.Flujo.FasesCargadas, std::vector<std::string>{"EXTEND"});
  EXPECT_EQ(E.Flujo.Pintadas, 201 + 601);
  EXPECT_EQ(E.Flujo.PasosSiguientes, 1);
  EXPECT_EQ(J->Vidas, 3);
  EXPECT_EQ(J->TextoLetras(), "------");
}

TEST_F(JugadorTest, DiesRespawnsProtectedAndLeavesAtGameOver) {
  TJugador* J = E.Unir(1, "ANA");
  // 300 steps (4500 ms) outlast the 4000 ms protection from joining, so LagMuriendo is 0 and alpha
  // is 255.
  E.Pasos(300);
  EXPECT_EQ(J->LagMuriendo, 0);
  EXPECT_EQ(J->Alpha(), 255);
  J->X = 300;
  J->Vidas = 1;
  // LagMuriendo 1 starts a death. With one life left, the respawn leaves 0 lives.
  J->LagMuriendo = 1;
  // It is preset to 3 so the test can see the death set it to 10.
  E.Juego.Mundo.Tiempos.RegaloEspecialIni = 3;
  E.Pasos(1);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Muertes, 1);
  EXPECT_EQ(J->Posicion, 35);
  // After 4000 / 15 = 266 steps the player is back at X 70, and its protection is running again.
  E.Pasos(4000 / 15);
  EXPECT_EQ(J->Vidas, 0);
  EXPECT_EQ(J->X, 70);
  EXPECT_LT(J->LagMuriendo, 0);
  EXPECT_EQ(J->Alpha(), 150);
  EXPECT_EQ(E.Juego.Mundo.Tiempos.RegaloEspecialIni, 10);
  // Protected: a killer's touch (it only strikes at LagMuriendo 0) does nothing until it ends.
  E.Pasos(4000 / 15 + 1);
  EXPECT_EQ(J->LagMuriendo, 0);
  // A second death with no lives left ends the game: the player leaves, a loss is uploaded for ANA
  // and slot 1 becomes empty.
  J->LagMuriendo = 1;
  E.Pasos(4100 / 15);
  EXPECT_TRUE(E.Juego.Mundo.ListaJugadores.empty());
  EXPECT_TRUE(E.Juego.Mundo.Tiempos.HuboGameOver);
  EXPECT_EQ(E.Flujo.Records, std::vector<std::string>{"ANA:0"});
  EXPECT_EQ(E.Juego.Mundo.Jugadores[1], nullptr);
}

TEST_F(JugadorTest, InvulnerablePlayersShakeOffDeath) {
  TJugador* J = E.Unir(1);
  E.Juego.FicheroConfiguracion.Invulnerable = true;
  // AjustarMundo runs after the configuration changes. The death started by LagMuriendo 1 is then
  // cancelled on the next step and not counted.
  E.Juego.AjustarMundo();
  J->LagMuriendo = 1;
  E.Pasos(1);
  EXPECT_EQ(J->LagMuriendo, 0);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Muertes, 0);
}

TEST_F(JugadorTest, AStunFreezesMovementFor300Ms) {
  TJugador* J = E.Unir(1);
  E.Pasos(300);
  // Atontado drops by 15 each step. Step 21 begins at 500 - 20 x 15 = 200 and is frozen; step 22
  // begins at 185, so the player moves.
  J->Atontado = 500;
  E.Tecla(SDLK_RIGHT, true);
  // Frozen while Atontado is 200 or more when a step begins: 21 steps of 15 ms.
  E.Pasos(21);
  EXPECT_EQ(J->X, 70);
  EXPECT_EQ(J->Posicion, 59);
  E.Pasos(1);
  EXPECT_GT(J->X, 70);
}

TEST_F(JugadorTest, ProfilesChooseKeysAndGarbageGivesDefaults) {
  // Player A maps right, left and jump to 68, 65 and 87 and sets country "fr". Player B's profile
  // is corrupted; each bad value falls back to its default (right 39, jump 38), while the valid
  // InvertirDireccion=1 still applies.
  TJugador* A = E.Unir(1, "ZURDO", "[Teclas]\nTeclaDerecha=68\nTeclaIzquierda=65\nTeclaSalto=87\n[Perfil]\nPais=fr\n");
  TJugador* B = E.Unir(3, "ROTO",
                       std::string("[Perfil]\nIDJoystick=-7\nTeclado=\x01\x02\nInvertirDireccion=1\n[Teclas]\n"
                                   "TeclaDerecha=9999\nTeclaSalto=abc\n\0\xff\xfe", 100));
  EXPECT_EQ(A->Controles->TeclasDe(EstDerecha)[0], 68);
  EXPECT_EQ(A->Pais, "fr");
  EXPECT_EQ(B->Controles->Joystick.ID, 0);
  EXPECT_TRUE(B->Controles->TecladoActivo);
  EXPECT_EQ(B->Controles->TeclasDe(EstDerecha)[0], 39);
  EXPECT_EQ(B->Controles->TeclasDe(EstBoton2)[0], 38);
  EXPECT_TRUE(B->InvertirDireccion);
  E.Pasos(300);
  E.Tecla(SDLK_d, true);   // A walks right on D
  E.Tecla(SDLK_RIGHT, true);  // B's direction is swapped: right walks left
  B->X = 300;
  E.Pasos(10);
  EXPECT_GT(A->X, 70);
  EXPECT_LT(B->X, 300);
}

TEST_F(JugadorTest, HoldingJumpBouncesOffABubbleUnderfoot) {
  // The test runs twice, once with jump held and once without. Each round drops the falling player
  // just above a bubble and removes both at the end, so the next round starts clean.
  for (bool Mantiene : {true, false}) {
    TJugador* J = E.Unir(1);
    E.Pasos(300);
    if (Mantiene) E.Tecla(SDLK_UP, true);
    E.Pasos(1);
    J->X = 300;
    J->Y = 300;
    J->Cayendo = true;
    // The bubble sits at (305, 333) in the player's colour, just under the feet of a player
    // falling from Y 300.
    TVLMSpriteRef<TBurbuja> B =
        E.Juego.MotorSprites->Crear<TBurbuja>(E.Juego.Mundo, 305.0, 333.0, J->Color(), nullptr, int16_t{0});
    const int32_t Saltos = E.Juego.Mundo.Estadisticas.Saltos;
    E.Pasos(1);
    EXPECT_EQ(J->BurbujaEnLosPies, Mantiene);
    E.Pasos(1);
    EXPECT_EQ(E.Juego.Mundo.Estadisticas.Saltos - Saltos, Mantiene ? 1 : 0);
    EXPECT_EQ(J->Saltando, Mantiene);
    EXPECT_EQ(B.Vivo(), Mantiene) << "without jump held, landing on it pops it";
    E.Tecla(SDLK_UP, false);
    // The player and any surviving bubble are removed so that the next round can join slot 1
    // again.
    J->Dead();
    if (B) B->Dead();
    E.Pasos(1);
  }
}

TEST_F(JugadorTest, APadFiresAndJumpsWithTheProfilesButtons) {
  // A virtual SDL flight stick with 2 axes and 4 buttons acts as the pad. SDL_PumpEvents before
  // each step updates its button state.
  SDL_VirtualJoystickDesc D{};
  D.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  D.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
  D.naxes = 2;
  D.nbuttons = 4;
  D.name = "Palanca";
  const int Indice = SDL_JoystickAttachVirtualEx(&D);
  ASSERT_GE(Indice, 0) << SDL_GetError();
  const SDL_JoystickID Instancia = SDL_JoystickGetDeviceInstanceID(Indice);
  // Pad buttons are numbered from 1: fire on button 3, jump on button 1.
  TJugador* J = E.Unir(1, "PAD", "[Perfil]\nIDJoystick=0\n[Teclas]\nTeclaDisparoJoy=3\nTeclaSaltoJoy=1\n");
  auto Paso = [&] {
    SDL_PumpEvents();
    E.Pasos(1);
  };
  // 300 steps get past the joining wait and the delay before the first shot.
  for (int i = 0; i < 300; ++i) Paso();
  SDL_Joystick* P = SDL_JoystickFromInstanceID(Instancia);
  ASSERT_NE(P, nullptr);
  // SDL numbers buttons from 0: index 0 is the profile's button 1 (jump) and index 2 is its button
  // 3 (fire).
  SDL_JoystickSetVirtualButton(P, 0, 1);
  Paso();
  EXPECT_TRUE(J->Saltando);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Disparos, 0);
  SDL_JoystickSetVirtualButton(P, 0, 0);
  SDL_JoystickSetVirtualButton(P, 2, 1);
  Paso();
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Disparos, 1);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Saltos, 1);
  // Detaching removes the virtual device so it is not left attached for later tests.
  SDL_JoystickDetachVirtual(Indice);
}

TEST_F(JugadorTest, EightPlayersAtOnce) {
  // Slots 1 to 8 all join. Holding fire and jump for 100 steps gives exactly one shot per player,
  // and each player's colour index equals its slot.
  for (int16_t i = 1; i <= 8; ++i) E.Unir(i, "P" + std::to_string(i));
  E.Pasos(300);
  E.Tecla(SDLK_SPACE, true);
  E.Tecla(SDLK_UP, true);
  E.Pasos(100);
  EXPECT_EQ(E.Juego.Mundo.ListaJugadores.size(), 8u);
  for (int16_t i = 1; i <= 8; ++i) EXPECT_EQ(E.Juego.Mundo.Jugadores[i]->IndiceColor, i);
  EXPECT_EQ(E.Juego.Mundo.Estadisticas.Disparos, 8);
}

}  // namespace
