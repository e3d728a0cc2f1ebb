/*
 * Tests the message and wait dialogs in two ways. CalcularDisposicion is a pure layout function,
 * checked against a fake measure. TDialogos is checked as a real dialog in a headless SDL window,
 * answered by key events, a script click or the run running out of ticks. Keys are pushed into
 * SDL's queue before MostrarMensaje is called, because that call only returns with the answer.
 * Each message close raises the AlCerrarMensaje callback, which the fixture counts.
 */
#include "interface/dialogos.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/sdl2_frame.h"

namespace {

TEST(DisposicionMensaje, WidthsFollowTextAndButtons) {
  // Ten pixels per byte makes widths easy to trace. "hola" measures 40, so the label width in each
  // case comes from the minimum for its buttons or from the wrap limit. In every row the dialog is
  // 40 wider than its label: 440 becomes 480, and 600 becomes 640.
  const auto medir = [](const std::string& t) { return static_cast<int>(t.size()) * 10; };
  struct Caso {
    const char* nombre;
    std::string texto;
    std::vector<std::string> botones;
    int etiqueta, ancho, lineas;
  } casos[] = {
      {"short text, three buttons", "hola", {"a", "b", "c"}, 440, 480, 1},
      {"short text, one button", "hola", {"", "b", ""}, 300, 340, 1},
      {"90 characters wrap at 600", std::string(44, 'x') + " " + std::string(45, 'y'), {"", "b", ""}, 600, 640, 2},
      {"two lines", "uno\rdos", {"a", "", "c"}, 300, 340, 2},
  };
  for (const auto& c : casos) {
    // CalcularDisposicion takes exactly three button captions (left, middle, right), and an empty
    // caption means that slot has no button.
    const std::string b[3] = {c.botones[0], c.botones[1], c.botones[2]};
    const auto d = CalcularDisposicion(c.texto, b, medir, 16);
    EXPECT_EQ(d.AnchoEtiqueta, c.etiqueta) << c.nombre;
    EXPECT_EQ(d.Ancho, c.ancho) << c.nombre;
    EXPECT_EQ(static_cast<int>(d.Lineas.size()), c.lineas) << c.nombre;
    // Height is the line height passed in (16) per line plus a fixed 90, so two lines give 122.
    EXPECT_EQ(d.Alto, 16 * c.lineas + 90) << c.nombre;
  }
}

// A real dialog in a headless window, answered with injected key events.
class DialogoTest : public ::testing::Test {
 protected:
  // Order matters: SDL video is started before the platform is prepared and the window is created,
  // the platform is connected to that window's screen, and the dialog layer is started before
  // TDialogos is built on top of both.
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0);
    TOpcionesPlataforma o;
    o.Headless = true;
    o.Ticks = 200;  // a dialog nobody answers closes as cancelled
    std::string error;
    ASSERT_TRUE(plataforma.Preparar(o, error));
    ASSERT_TRUE(frame.CrearVentana("prueba", 640, 480, 0, "software"));
    ASSERT_TRUE(plataforma.Conectar(frame.SDLPantalla()));
    ASSERT_TRUE(capa.Iniciar(""));
    dialogos = std::make_unique<TDialogos>(plataforma, capa);
    // Counts message closes so the key test can check that every dialog shown was closed once.
    dialogos->AlCerrarMensaje = [this] { ++cierres; };
  }
  void TearDown() override {
    // Teardown runs in reverse: dialogs first, then the layer, then the platform and window, and
    // SDL is shut down last.
    dialogos.reset();
    capa.Finalizar();
    plataforma.Desconectar();
    frame.Finalize();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  static void Tecla(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k;
    // Both the keycode and its scancode are set, so the dialog sees the key whichever of the two
    // it reads.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
    SDL_PushEvent(&e);
  }

  TPlataforma plataforma;
  TSDL2Frame frame;
  TCapaDialogos capa{plataforma};
  std::unique_ptr<TDialogos> dialogos;
  int cierres = 0;
};

// Buttons are numbered 1 left, 2 middle, 3 right. Escape normally answers the right button but
// presses a lone middle one. A space with no middle button is ignored, so the Escape queued after
// it gives the answer.
TEST_F(DialogoTest, KeysPressTheRightButton) {
  struct Caso {
    const char* nombre;
    std::vector<SDL_Keycode> teclas;
    const char *b1, *b2, *b3;
    int16_t esperado;
  } casos[] = {
      {"Enter answers the left button", {SDLK_RETURN}, "si", "", "no", 1},
      {"Escape answers the right button", {SDLK_ESCAPE}, "si", "", "no", 3},
      {"space does nothing without a middle button", {SDLK_SPACE, SDLK_ESCAPE}, "si", "", "no", 3},
      {"Escape presses a lone middle button", {SDLK_ESCAPE}, "", "aceptar", "", 2},
      {"Enter presses a lone middle button", {SDLK_KP_ENTER}, "", "aceptar", "", 2},
      {"space presses the middle button", {SDLK_SPACE}, "a", "b", "c", 2},
  };
  for (const auto& c : casos) {
    for (SDL_Keycode k : c.teclas) Tecla(k);
    EXPECT_EQ(dialogos->MostrarMensaje("¿ seguro ?", c.b1, c.b2, c.b3), c.esperado) << c.nombre;
    EXPECT_FALSE(dialogos->MensajeVisible());
  }
  // Six cases, six closes: the callback runs once per dialog shown, whichever key answered it.
  EXPECT_EQ(cierres, 6);
}

TEST_F(DialogoTest, FirstDialogIsMeasuredWithTheRealFont) {
  Tecla(SDLK_RETURN);
  dialogos->MostrarMensaje("una\rdos\rtres", "", "aceptar", "");
  // UltimaDisposicion keeps the layout of the dialog just shown, so it can be read after
  // MostrarMensaje has returned.
  const auto& d = dialogos->UltimaDisposicion();
  ASSERT_EQ(d.Lineas.size(), 3u);
  // Only lower bounds are checked: three lines of at least 12 pixels each, and at least the 340
  // width that a one-button dialog reaches with the test measure.
  EXPECT_GE(d.Alto, 90 + 3 * 12);
  EXPECT_GE(d.Ancho, 340);
}

TEST_F(DialogoTest, MessageClosesTheWaitDialogFirst) {
  dialogos->MostrarEspera("cargando...");
  EXPECT_TRUE(dialogos->EsperaVisible());
  Tecla(SDLK_RETURN);
  dialogos->MostrarMensaje("hola", "", "aceptar", "");
  // Showing a message hides any wait dialog that is still open before the message waits for its
  // answer.
  EXPECT_FALSE(dialogos->EsperaVisible());
}

TEST_F(DialogoTest, ClickOnAButtonPressesIt) {
  // "si" and "no" side by side, centred in a 340-wide dialog: "si" spans x 170..310.
  // The click comes as a script would send it, once the dialog is on screen.
  const std::string guion = (std::filesystem::temp_directory_path() / "tarvella_click.txt").string();
  // The script file is written before Preparar reads it. This second Preparar replaces the options
  // given in SetUp, and the new options now carry the script.
  std::ofstream(guion) << "3 click 240 260\n";
  TOpcionesPlataforma o;
  o.Headless = true;
  o.Ticks = 200;
  o.Guion = guion;
  std::string error;
  ASSERT_TRUE(plataforma.Preparar(o, error)) << error;
  EXPECT_EQ(dialogos->MostrarMensaje("¿ seguro ?", "si", "", "no"), 1);
  // The click answered the dialog before the 200-tick limit, so the run has not ended.
  EXPECT_FALSE(plataforma.Terminado());
  std::filesystem::remove(guion);
}

TEST_F(DialogoTest, UnansweredDialogClosesAsCancelledWhenTheRunEnds) {
  // With no key and no script, the dialog waits until the 200 ticks run out. It then returns 3,
  // the right button, as a cancel, and the platform reports the run as ended.
  EXPECT_EQ(dialogos->MostrarMensaje("nadie contesta", "si", "", "no"), 3);
  EXPECT_TRUE(plataforma.Terminado());
}

}  // namespace
