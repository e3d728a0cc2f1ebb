/*
 * Tests keyboard and gamepad input. VKDeTecla, VKLadoDeTecla and TeclaDeVK translate between SDL
 * keycodes or scancodes and virtual key codes, and TEntrada turns held keys, pad buttons, sticks
 * and hats, or a TFuenteEntrada, into a TEstadosEntrada set. The EntradaTest fixture pushes key
 * events through SDL's queue, attaches virtual joysticks, and calls Tick to update the main
 * TEntrada. TMandos numbers pads, releases a removed pad's states and loads gamecontrollerdb.txt
 * from a given folder, with stand-alone tests for mapping-file limits and the bit layout of the
 * state set.
 */
#include "input/entrada.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "interface/global.h"
#include "input/teclas.h"

namespace {

TEST(Teclas, SdlKeysMapToVirtualKeyCodes) {
  struct TCaso {
    SDL_Keycode Keycode;
    SDL_Scancode Scancode;
    uint16_t VK;
  };
  const std::vector<TCaso> Casos = {
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},         {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},       {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},       {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13}, {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8}, {SDLK_a, SDL_SCANCODE_A, 65},
      {SDLK_z, SDL_SCANCODE_Z, 90},               {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_1, SDL_SCANCODE_1, 49},               {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, 104},        {SDLK_F1, SDL_SCANCODE_F1, 112},
      {SDLK_F12, SDL_SCANCODE_F12, 123},          {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 33},
      {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 34}, {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},
      {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},     {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 17},
      {SDLK_LALT, SDL_SCANCODE_LALT, 18},         {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
      // A layout's own letters map by position; an AZERTY 'a' on the Q key is still A.
      {0xF1 /* n with tilde */, SDL_SCANCODE_SEMICOLON, 186},
      {SDLK_a, SDL_SCANCODE_Q, 65},
      // Injected events may carry only one of the two.
      {SDLK_F5, SDL_SCANCODE_UNKNOWN, 116},       {SDLK_UNKNOWN, SDL_SCANCODE_H, 72},
      {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},    {SDLK_UNKNOWN, SDL_SCANCODE_KP_EQUALSAS400, 0},
  };
  // The table exercises both paths: an AZERTY a on the Q position gives A from its keycode, while
  // the 0xF1 keycode on the semicolon position gives that position's 186. With neither code known,
  // the result is 0.
  for (const TCaso& C : Casos) EXPECT_EQ(VKDeTecla(C.Keycode, C.Scancode), C.VK) << SDL_GetScancodeName(C.Scancode);

  // VKLadoDeTecla tells left from right for Shift, Ctrl and Alt from either code; other keys keep
  // the code VKDeTecla gives, as X keeps 88.
  EXPECT_EQ(VKLadoDeTecla(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), 160);
  EXPECT_EQ(VKLadoDeTecla(SDLK_UNKNOWN, SDL_SCANCODE_RCTRL), 163);
  EXPECT_EQ(VKLadoDeTecla(SDLK_RALT, SDL_SCANCODE_UNKNOWN), 165);
  EXPECT_EQ(VKLadoDeTecla(SDLK_x, SDL_SCANCODE_X), 88);
}

TEST(Teclas, EveryCodeGoesBackToAKeyThatGivesIt) {
  int Conocidas = 0;
  // Codes 0 to 299 are tried, and only those TeclaDeVK knows are checked for a round trip through
  // both the keycode and scancode paths.
  for (uint16_t VK = 0; VK < 300; ++VK) {
    const TTeclaSDL T = TeclaDeVK(VK);
    if (T.Scancode == SDL_SCANCODE_UNKNOWN) continue;
    ++Conocidas;
    // Side codes fold to their generic code because (VK - 160) / 2 pairs them: 160 and 161 give
    // 16, 162 and 163 give 17, 164 and 165 give 18.
    const uint16_t Generico = VK >= 160 && VK <= 165 ? static_cast<uint16_t>(16 + (VK - 160) / 2) : VK;
    EXPECT_EQ(VKDeTecla(T.Keycode, T.Scancode), Generico) << VK;
    EXPECT_EQ(VKDeTecla(SDLK_UNKNOWN, T.Scancode), Generico) << VK;
    // For the generic codes 16 to 18, VKLadoDeTecla returns a side code instead, so they are left
    // out here.
    if (VK < 16 || VK > 18) {
      EXPECT_EQ(VKLadoDeTecla(T.Keycode, T.Scancode), VK) << VK;
    }
    // A name starting with # marks a code that has no display name.
    EXPECT_NE(NombreTecla(VK).substr(0, 1), "#") << "no display name for " << VK;
  }
  EXPECT_GT(Conocidas, 130);
  EXPECT_EQ(TeclaDeVK(0).Scancode, SDL_SCANCODE_UNKNOWN);
  EXPECT_EQ(TeclaDeVK(1000).Scancode, SDL_SCANCODE_UNKNOWN);
}

// Every key of a full-size keyboard can be bound.
TEST(Teclas, EveryKeyOfAFullKeyboardHasACode) {
  // This range walks letters, digits, punctuation, function, navigation and keypad keys in SDL's
  // scancode order. Each must map both with no keycode and with the keycode the current layout
  // gives.
  for (int S = SDL_SCANCODE_A; S <= SDL_SCANCODE_KP_PERIOD; ++S) {
    const auto Scancode = static_cast<SDL_Scancode>(S);
    EXPECT_NE(VKDeTecla(SDLK_UNKNOWN, Scancode), 0) << SDL_GetScancodeName(Scancode);
    EXPECT_NE(VKDeTecla(SDL_GetKeyFromScancode(Scancode), Scancode), 0) << SDL_GetScancodeName(Scancode);
  }
  // LCTRL through RGUI covers the eight modifier keys.
  for (int S = SDL_SCANCODE_LCTRL; S <= SDL_SCANCODE_RGUI; ++S)
    EXPECT_NE(VKDeTecla(SDLK_UNKNOWN, static_cast<SDL_Scancode>(S)), 0) << S;
  EXPECT_NE(VKDeTecla(SDLK_UNKNOWN, SDL_SCANCODE_NONUSBACKSLASH), 0);
  EXPECT_NE(VKDeTecla(SDLK_UNKNOWN, SDL_SCANCODE_APPLICATION), 0);
}

// Each test gets its own keyboard, pad set and main input with the main keys assigned, and any
// virtual pads a test attached are removed afterwards.
class EntradaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Teclado.VigilarEventos();
    Principal.AsignarTeclasPrincipales();
  }
  void TearDown() override {
    // Detaching from the last index down keeps the lower indices valid while pads are removed.
    for (int d = SDL_NumJoysticks() - 1; d >= 0; --d)
      if (SDL_JoystickIsVirtual(d)) SDL_JoystickDetachVirtual(d);
  }

  // A key event as a script sends it: through SDL's queue.
  void Tecla(SDL_Scancode Scancode, bool Abajo, bool Repeticion = false) {
    SDL_Event E{};
    E.type = Abajo ? SDL_KEYDOWN : SDL_KEYUP;
    E.key.state = Abajo ? SDL_PRESSED : SDL_RELEASED;
    E.key.repeat = Repeticion;
    E.key.keysym.scancode = Scancode;
    E.key.keysym.sym = SDL_GetKeyFromScancode(Scancode);
    SDL_PushEvent(&E);
  }
  // Keys reach Teclado while their events pass through the queue, and the flush discards the rest
  // so nothing carries into the next tick. Only Principal is updated here, so any other TEntrada
  // needs its own Update.
  void Tick() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Principal.Update();
  }
  // Returns the device index of a virtual pad with six axes, 17 buttons and one hat; the default
  // type has SDL treat it as a gamepad.
  int ConectarMando(const char* Nombre, SDL_JoystickType Tipo = SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
    SDL_VirtualJoystickDesc D{};
    D.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    D.type = static_cast<Uint16>(Tipo);
    D.naxes = 6;
    D.nbuttons = 17;
    D.nhats = 1;
    D.name = Nombre;
    return SDL_JoystickAttachVirtualEx(&D);
  }
  // The SDL joystick of pad number N, to move its sticks and buttons.
  SDL_Joystick* Palanca(SDL_JoystickID Instancia) { return SDL_JoystickFromInstanceID(Instancia); }
  // Assumes the newest pad sits at the last device index.
  SDL_JoystickID UltimaInstancia() { return SDL_JoystickGetDeviceInstanceID(SDL_NumJoysticks() - 1); }

  TTeclado Teclado;
  TMandos Mandos;  // also starts SDL's event queue
  // Declared after Teclado and Mandos, so both are built before Principal takes them.
  TEntrada Principal{Teclado, Mandos};
};

TEST_F(EntradaTest, MainKeysDriveTheirStates) {
  struct TCaso {
    SDL_Scancode Tecla;
    int Estado;
  };
  const std::vector<TCaso> Casos = {
      {SDL_SCANCODE_UP, EstArriba},     {SDL_SCANCODE_K, EstArriba},        {SDL_SCANCODE_KP_8, EstArriba},
      {SDL_SCANCODE_DOWN, EstAbajo},    {SDL_SCANCODE_J, EstAbajo},         {SDL_SCANCODE_KP_2, EstAbajo},
      {SDL_SCANCODE_LEFT, EstIzquierda}, {SDL_SCANCODE_H, EstIzquierda},    {SDL_SCANCODE_KP_4, EstIzquierda},
      {SDL_SCANCODE_RIGHT, EstDerecha}, {SDL_SCANCODE_L, EstDerecha},       {SDL_SCANCODE_KP_6, EstDerecha},
      {SDL_SCANCODE_Z, EstBoton1},      {SDL_SCANCODE_SPACE, EstBoton1},    {SDL_SCANCODE_X, EstBoton2},
      {SDL_SCANCODE_RETURN, EstBoton2}, {SDL_SCANCODE_F2, EstadoBoton(9)},
  };
  // Each key alone must yield exactly its state, and its release must clear it; Q has no
  // assignment and yields nothing.
  for (const TCaso& C : Casos) {
    Tecla(C.Tecla, true);
    Tick();
    EXPECT_EQ(Principal.Estados(), TEstadosEntrada::De({C.Estado})) << SDL_GetScancodeName(C.Tecla);
    Tecla(C.Tecla, false);
    Tick();
    EXPECT_TRUE(Principal.Estados().Vacio()) << SDL_GetScancodeName(C.Tecla);
  }
  Tecla(SDL_SCANCODE_Q, true);
  Tick();
  EXPECT_TRUE(Principal.Estados().Vacio());
}

TEST_F(EntradaTest, KeysNeverStick) {
  // Two keys of one state: the state stays until both are up.
  Tecla(SDL_SCANCODE_Z, true);
  Tecla(SDL_SCANCODE_SPACE, true);
  Tecla(SDL_SCANCODE_Z, true, true);  // auto-repeat
  Tick();
  Tecla(SDL_SCANCODE_Z, false);
  Tick();
  EXPECT_TRUE(Principal.Estados().Contiene(EstBoton1));
  Tecla(SDL_SCANCODE_SPACE, false);
  Tecla(SDL_SCANCODE_SPACE, false);  // a second key-up changes nothing
  Tick();
  EXPECT_TRUE(Principal.Estados().Vacio());

  // Losing the window releases every key and stops input until the focus returns.
  Tecla(SDL_SCANCODE_LEFT, true);
  Tick();
  SDL_Event Foco{};
  Foco.type = SDL_WINDOWEVENT;
  Foco.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Focus events go straight to Teclado rather than through the queue.
  Teclado.ProcesarEvento(Foco);
  Tick();
  EXPECT_TRUE(Principal.Estados().Vacio());
  Foco.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Teclado.ProcesarEvento(Foco);
  Tick();
  EXPECT_TRUE(Principal.Estados().Vacio());
  // Left stays released after focus returns, although no key-up was ever sent for it.
  EXPECT_FALSE(Teclado.Pulsada(37));

  // Codes no key has are never pressed; assignments beyond three keys are cut.
  Principal.AsignarTeclas(EstArriba, {0, 999, 65535, 38});
  // Only the first three codes are kept, including ones no key produces. Because 38 is dropped, Up
  // below no longer moves anything.
  EXPECT_EQ(Principal.TeclasDe(EstArriba), (TEntrada::TTeclas{0, 999, 65535}));
  Principal.AsignarTeclas(200, {38});
  // An assignment to state 200 is refused and leaves an empty list.
  EXPECT_EQ(Principal.TeclasDe(200), TEntrada::TTeclas{});
  Tecla(SDL_SCANCODE_UP, true);
  Tick();
  EXPECT_TRUE(Principal.Estados().Vacio());
}

TEST_F(EntradaTest, ModifiersCountForBothCodes) {
  // Right Shift sets its side code 161 and the generic 16, and 16 stays down while either Shift is
  // held.
  Tecla(SDL_SCANCODE_RSHIFT, true);
  Tick();
  EXPECT_TRUE(Teclado.Pulsada(16));
  EXPECT_TRUE(Teclado.Pulsada(161));
  EXPECT_FALSE(Teclado.Pulsada(160));
  Tecla(SDL_SCANCODE_LSHIFT, true);
  Tecla(SDL_SCANCODE_RSHIFT, false);
  Tick();
  EXPECT_TRUE(Teclado.Pulsada(16));
  EXPECT_TRUE(Teclado.Pulsada(160));
  EXPECT_FALSE(Teclado.Pulsada(161));
  Tecla(SDL_SCANCODE_LSHIFT, false);
  Tick();
  EXPECT_FALSE(Teclado.Pulsada(16));
}

TEST_F(EntradaTest, PlayerKeysAndDisabledKeyboard) {
  TEntrada Jugador(Teclado, Mandos);
  // With Up and Right held, the second code, 39, yields EstDerecha and the fourth, 38, yields
  // EstBoton2.
  Jugador.AsignarTeclasJugador(37, 39, 32, 38);
  Tecla(SDL_SCANCODE_UP, true);
  Tecla(SDL_SCANCODE_RIGHT, true);
  Tick();
  // Tick only updates Principal, so Jugador reads the keyboard here itself.
  Jugador.Update();
  EXPECT_EQ(Jugador.Estados(), TEstadosEntrada::De({EstDerecha, EstBoton2}));
  Jugador.TecladoActivo = false;
  // With TecladoActivo off, the same held keys give no states.
  Jugador.Update();
  EXPECT_TRUE(Jugador.Estados().Vacio());
}

TEST_F(EntradaTest, ASourcePlaysTheInputInsteadOfKeysUntilTakenBack) {
  struct TFuenteFija : TFuenteEntrada {
    TEstadosEntrada Leer() override { return TEstadosEntrada::De({EstIzquierda, EstBoton1}); }
  };
  TEntrada Jugador(Teclado, Mandos);
  Jugador.AsignarTeclasJugador(37, 39, 32, 38);
  Tecla(SDL_SCANCODE_RIGHT, true);
  Tick();
  // While the source is set, its states replace the keys. Right stays held meanwhile and shows
  // again once the source is removed.
  Jugador.PonerFuente(std::make_unique<TFuenteFija>());
  Jugador.Update();
  EXPECT_EQ(Jugador.Estados(), TEstadosEntrada::De({EstIzquierda, EstBoton1}));
  Jugador.PonerFuente(nullptr);
  Jugador.Update();
  EXPECT_EQ(Jugador.Estados(), TEstadosEntrada::De({EstDerecha}));
}

TEST_F(EntradaTest, GamepadButtonsSticksAndDeadZone) {
  ConectarMando("Mando de prueba");
  const SDL_JoystickID Instancia = UltimaInstancia();
  Tick();
  ASSERT_TRUE(Mandos.Conectado(0));
  SDL_Joystick* J = Palanca(Instancia);
  ASSERT_NE(J, nullptr);

  SDL_JoystickSetVirtualButton(J, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualButton(J, SDL_CONTROLLER_BUTTON_START, 1);
  SDL_JoystickSetVirtualAxis(J, SDL_CONTROLLER_AXIS_LEFTX, -30000);
  SDL_JoystickSetVirtualAxis(J, SDL_CONTROLLER_AXIS_LEFTY, 10000);  // inside the dead zone
  SDL_JoystickSetVirtualAxis(J, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Tick();
  const auto Esperado = TEstadosEntrada::De({EstIzquierda, EstBoton1, EstadoBoton(5), EstadoBoton(19)});
  EXPECT_EQ(Principal.EstadosJoystick(), Esperado);
  EXPECT_EQ(Principal.Estados(), Esperado);
  // Full deflection reads 1000, as the flight stick below shows, so -30000 lies well past -800.
  // The 10000 inside the dead zone reads 0.
  EXPECT_LT(Principal.Ejes()[0], -800);
  EXPECT_EQ(Principal.Ejes()[1], 0);

  // Keyboard and joystick feed the same states; EstadosJoystick keeps the joystick's own.
  Tecla(SDL_SCANCODE_X, true);
  Tick();
  EXPECT_TRUE(Principal.Estados().Contiene(EstBoton2));
  EXPECT_FALSE(Principal.EstadosJoystick().Contiene(EstBoton2));

  // With JoystickActivo off, or with Joystick.ID naming a pad that is not there, only the
  // keyboard's Boton2 remains.
  Principal.JoystickActivo = false;
  Tick();
  EXPECT_EQ(Principal.Estados(), TEstadosEntrada::De({EstBoton2}));
  Principal.JoystickActivo = true;
  Principal.Joystick.ID = 7;  // no pad there
  Tick();
  EXPECT_EQ(Principal.Estados(), TEstadosEntrada::De({EstBoton2}));
}

TEST_F(EntradaTest, PadPulledOutMidGameReleasesItsStatesAndGetsItsNumberBack) {
  // Primero is the device index used to detach the pad later; the instance ID is read separately
  // to drive its buttons.
  const int Primero = ConectarMando("Mando uno");
  const SDL_JoystickID InstanciaUno = UltimaInstancia();
  ConectarMando("Mando dos");
  Tick();
  ASSERT_TRUE(Mandos.Conectado(1));
  SDL_JoystickSetVirtualButton(Palanca(InstanciaUno), SDL_CONTROLLER_BUTTON_B, 1);
  Tick();
  EXPECT_TRUE(Principal.Estados().Contiene(EstBoton2));

  // Detaching a pad mid-press must drop its Boton2, while the other pad keeps number 1.
  SDL_JoystickDetachVirtual(Primero);
  Tick();
  EXPECT_TRUE(Principal.Estados().Vacio());
  EXPECT_FALSE(Mandos.Conectado(0));
  EXPECT_TRUE(Mandos.Conectado(1));

  // A different pad takes a new number; the first one, plugged back, its old one.
  ConectarMando("Mando tres");
  Tick();
  EXPECT_FALSE(Mandos.Conectado(0));
  EXPECT_EQ(Mandos.Nombre(2), "Mando tres");
  // Plugged back under its old name, the first pad gets number 0 again, and NumeroDeInstancia maps
  // its new instance to that number.
  ConectarMando("Mando uno");
  Tick();
  EXPECT_EQ(Mandos.Nombre(0), "Mando uno");
  EXPECT_EQ(Mandos.NumeroDeInstancia(UltimaInstancia()), 0);
}

TEST_F(EntradaTest, PlainJoystickAndMappingsFromTheProgramFolder) {
  // A joystick SDL does not know as a gamepad: buttons by number, hat and axes as directions.
  ConectarMando("Palanca", SDL_JOYSTICK_TYPE_FLIGHT_STICK);
  const SDL_JoystickID Instancia = UltimaInstancia();
  Tick();
  SDL_Joystick* J = Palanca(Instancia);
  // Raw button 3 counts from 0 and gives EstadoBoton(4); the hat and the first axis give
  // directions.
  SDL_JoystickSetVirtualButton(J, 3, 1);
  SDL_JoystickSetVirtualHat(J, 0, SDL_HAT_UP);
  SDL_JoystickSetVirtualAxis(J, 0, 32767);
  Tick();
  EXPECT_EQ(Principal.Estados(), TEstadosEntrada::De({EstArriba, EstDerecha, EstadoBoton(4)}));
  EXPECT_EQ(Principal.Ejes()[0], 1000);

  // gamecontrollerdb.txt in the program folder turns it into a gamepad: raw button 3 is A.
  char GUID[64];
  SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(J), GUID, sizeof GUID);
  for (int i = 4; i < 8; ++i) GUID[i] = '0';  // mappings match without the name checksum
  // The pad is removed and attached again only after ConMapas has loaded the file.
  SDL_JoystickDetachVirtual(SDL_NumJoysticks() - 1);
  const auto Carpeta = std::filesystem::temp_directory_path() / ("tarvella_mandos_" + std::to_string(::getpid()));
  std::filesystem::create_directories(Carpeta);
  {
    std::ofstream Db(Carpeta / "gamecontrollerdb.txt");
    // The file also holds a comment line and a junk line, which loading must pass over without
    // failing.
    Db << "# mappings\n" << GUID << ",Palanca,a:b3,b:b2,leftx:a0,lefty:a1,platform:Linux,\nbasura sin sentido\n";
  }
  TMandos ConMapas(Carpeta);
  TEntrada Entrada(Teclado, ConMapas);
  ConectarMando("Palanca", SDL_JOYSTICK_TYPE_FLIGHT_STICK);
  const SDL_JoystickID Otra = UltimaInstancia();
  // Entrada is driven by hand, pumping without flushing, since Tick would only update Principal.
  SDL_PumpEvents();
  Entrada.Update();
  SDL_JoystickSetVirtualButton(Palanca(Otra), 3, 1);
  SDL_PumpEvents();
  Entrada.Update();
  // Only EstBoton1 results: with the mapping, raw button 3 is A rather than button 4.
  EXPECT_EQ(Entrada.Estados(), TEstadosEntrada::De({EstBoton1}));
  SDL_JoystickDetachVirtual(SDL_NumJoysticks() - 1);
  SDL_PumpEvents();
  Entrada.Update();
  // Unplugging the mapped pad clears its states.
  EXPECT_TRUE(Entrada.Estados().Vacio());
  std::filesystem::remove_all(Carpeta);
}

// Huge mappings files: only this platform's lines are added, at most a bounded number,
// and a file above the size cap is not read at all.
TEST(Mandos, HugeMappingsFilesAddOnlyThisPlatformsFirstMappings) {
  const auto Carpeta = std::filesystem::temp_directory_path() / ("tarvella_db_" + std::to_string(::getpid()));
  std::filesystem::create_directories(Carpeta);
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  const struct {
    int Lineas, Minimo, Maximo;
  } Casos[] = {{20000, 1, 2000}, {60000, 0, 0}};
  for (const auto& C : Casos) {
    {
      std::ofstream Db(Carpeta / "gamecontrollerdb.txt");
      char Guid[40];
      for (int i = 0; i < C.Lineas; ++i) {
        // GUIDs embed Lineas + i, so the two cases write disjoint sets and the second cannot find
        // mappings left by the first. Odd entries name Windows, and even entries name this
        // platform.
        std::snprintf(Guid, sizeof Guid, "03000000%08x0000%012x", C.Lineas + i, i);
        Db << Guid << ",Mando,a:b0,b:b1,platform:" << (i % 2 ? "Windows" : SDL_GetPlatform()) << ",\n";
      }
    }
    const int Antes = SDL_GameControllerNumMappings();
    TMandos ConMapas(Carpeta);
    // The growth in SDL's mapping count is what TMandos added. The 20000-line file holds 10000
    // entries for this platform, of which 1 to 2000 may be added; the 60000-line file is over the
    // cap and adds none.
    const int Anyadidos = SDL_GameControllerNumMappings() - Antes;
    EXPECT_GE(Anyadidos, C.Minimo) << C.Lineas;
    EXPECT_LE(Anyadidos, C.Maximo) << C.Lineas;
    char Windows[40];
    // Entry i = 1 is odd and so names Windows, which means its mapping must be absent.
    std::snprintf(Windows, sizeof Windows, "03000000%08x0000%012x", C.Lineas + 1, 1);
    char* Mapa = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(Windows));
    EXPECT_EQ(Mapa, nullptr) << "another platform's mapping was added";
    SDL_free(Mapa);
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  std::filesystem::remove_all(Carpeta);
}

TEST(EstadosEntrada, FiveBytesInTheGameOrder) {
  TEstadosEntrada E;
  E.Incluir(EstArriba);
  E.Incluir(EstBoton1);
  E.Incluir(EstBoton32);
  E.Incluir(40);  // outside the set: ignored
  // Five bytes hold 40 states, so state 40 falls outside the set and Incluir ignores it.
  EXPECT_EQ(E.Bytes(), (std::array<uint8_t, 5>{0x11, 0, 0, 0, 0x08}));
  E.Excluir(EstBoton1);
  EXPECT_FALSE(E.Contiene(EstBoton1));
  EXPECT_FALSE(E.Contiene(-1));
  // EstadoBoton(9) is 12, the button number plus 3, matching BotonAEstado below.
  EXPECT_EQ(EstadoBoton(9), 12);
}

}  // namespace

// Buttons 2 to 32 map to their number plus 3, so 2 gives 5 and 32 gives 35. Every other value
// shown, whether 0, 1, negative or above 32, falls to button one's state 4.
TEST(BotonAEstado, ButtonsTwoToThirtyTwoAreTheirOwnOthersButtonOne) {
  EXPECT_EQ(BotonAEstado(1), 4);
  EXPECT_EQ(BotonAEstado(0), 4);
  EXPECT_EQ(BotonAEstado(40), 4);
  EXPECT_EQ(BotonAEstado(-3), 4);
  EXPECT_EQ(BotonAEstado(2), 5);
  EXPECT_EQ(BotonAEstado(32), 35);
  EXPECT_EQ(BotonAEstado(33), 4);
}
