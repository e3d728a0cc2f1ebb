/*
 * Tests TNavegacionMando, which reads an SDL game controller or a plain joystick and fills ImGui's
 * navigation inputs. Each test attaches an SDL virtual device and constructs the navigation
 * object, which finds it. The test then sets buttons, axes or a hat on the device, clears
 * NavInputs, calls Rellenar and reads back which inputs were set. A device typed as a game
 * controller is read through its controller buttons and axes. A flight stick is read through its
 * hat and numbered buttons.
 */
#include "interface/navegacion_mando.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

namespace {

// Pads and plain joysticks, attached as SDL virtual devices, move the dialogs' focus.
class NavegacionMandoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
    // Rellenar writes into the IO of the current ImGui context, so a context must exist before any
    // test calls it.
    ImGui::CreateContext();
  }
  void TearDown() override {
    ImGui::DestroyContext();
    // Devices are detached from the highest index down, so that removing one does not move those
    // still to be checked. The ImGui context is already gone by then.
    for (int d = SDL_NumJoysticks() - 1; d >= 0; --d)
      if (SDL_JoystickIsVirtual(d)) SDL_JoystickDetachVirtual(d);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
  }
  static void Conectar(SDL_JoystickType Tipo) {
    SDL_VirtualJoystickDesc d{};
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = static_cast<Uint16>(Tipo);
    // The counts give the device room for every controller button, axis and hat the tests set.
    d.naxes = 6;
    d.nbuttons = 17;
    d.nhats = 1;
    d.name = "prueba";
    ASSERT_GE(SDL_JoystickAttachVirtualEx(&d), 0);
  }
  // The device the navigation opened, to press its buttons.
  static SDL_Joystick* Abierto() {
    // The virtual device was attached last, so it has the highest index. It is looked up through
    // its instance id to get the handle the navigation opened.
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(SDL_NumJoysticks() - 1));
  }
  static void Limpiar() {
    // Every input is zeroed, so only what this Rellenar call writes can be seen.
    for (float& v : ImGui::GetIO().NavInputs) v = 0;
  }
};

TEST_F(NavegacionMandoTest, PadAndPlainJoystickFillTheNavigationInputs) {
  if (SDL_NumJoysticks() == 0) {  // a machine with a pad plugged in skips this part
    TNavegacionMando sinMando;
    // With no device attached, nothing is found, and Rellenar leaves the gamepad backend flag
    // unset.
    EXPECT_FALSE(sinMando.HayMando());
    sinMando.Rellenar();
    EXPECT_FALSE(ImGui::GetIO().BackendFlags & ImGuiBackendFlags_HasGamepad);
  }
  Conectar(SDL_JOYSTICK_TYPE_GAMECONTROLLER);
  TNavegacionMando mando;
  ASSERT_TRUE(mando.HayMando());
  SDL_Joystick* j = Abierto();
  ASSERT_NE(j, nullptr);
  SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_A, 1);
  // A left stick pushed to 30000 counts as down, while up stays at 0 and the unpressed Cancel
  // stays at 0.
  SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTY, 30000);
  Limpiar();
  mando.Rellenar();
  const ImGuiIO& io = ImGui::GetIO();
  EXPECT_TRUE(io.BackendFlags & ImGuiBackendFlags_HasGamepad);
  EXPECT_EQ(io.NavInputs[ImGuiNavInput_Activate], 1.0f);
  EXPECT_EQ(io.NavInputs[ImGuiNavInput_DpadDown], 1.0f);
  EXPECT_EQ(io.NavInputs[ImGuiNavInput_DpadUp], 0.0f);
  EXPECT_EQ(io.NavInputs[ImGuiNavInput_Cancel], 0.0f);
}

TEST_F(NavegacionMandoTest, PlainJoystickUsesItsHatAndFirstButtons) {
  Conectar(SDL_JOYSTICK_TYPE_FLIGHT_STICK);
  TNavegacionMando mando;
  ASSERT_TRUE(mando.HayMando());
  SDL_Joystick* j = Abierto();
  ASSERT_NE(j, nullptr);
  SDL_JoystickSetVirtualButton(j, 1, 1);
  // On a flight stick, button 1 gives Cancel and the hat gives the direction, while Activate stays
  // at 0.
  SDL_JoystickSetVirtualHat(j, 0, SDL_HAT_LEFT);
  Limpiar();
  mando.Rellenar();
  const ImGuiIO& io = ImGui::GetIO();
  EXPECT_EQ(io.NavInputs[ImGuiNavInput_Cancel], 1.0f);
  EXPECT_EQ(io.NavInputs[ImGuiNavInput_DpadLeft], 1.0f);
  EXPECT_EQ(io.NavInputs[ImGuiNavInput_Activate], 0.0f);
}

}  // namespace
