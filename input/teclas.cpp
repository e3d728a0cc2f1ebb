/*
 * Builds one table that ties virtual-key codes to SDL scancodes and key codes, then derives three
 * lookup indices from it once, on first use. VKDeTecla looks a key up by its key code first and
 * falls back to its scancode. VKLadoDeTecla refines the shift, control and alt codes 16..18 into
 * their left/right codes. TeclaDeVK goes the other way and returns the first key listed for a
 * code. Rows marked SoloInversa feed only that reverse direction, so the side-specific modifier
 * codes never come out of a forward lookup.
 */
#include "input/teclas.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace {

// One row of the table. Several rows may share a VK (13 for return, keypad enter and return2), and
// the first of them is the key TeclaDeVK returns for that code.
struct TFila {
  uint16_t VK;
  SDL_Scancode Scancode;
  SDL_Keycode Keycode;
  bool SoloInversa;  // only for turning a code into a key: the key itself maps elsewhere
};

// A row used in both directions, forward from a key to its code and back.
constexpr TFila Simple(uint16_t VK, SDL_Scancode S, SDL_Keycode K) { return {VK, S, K, false}; }

// Row order matters. Indices keeps the first row of each VK for the reverse lookup and the first
// row of each scancode for the forward one, so a row placed before an existing one changes which
// key a code names.
std::vector<TFila> ConstruirTabla() {
  std::vector<TFila> T = {
      Simple(8, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE),
      Simple(9, SDL_SCANCODE_TAB, SDLK_TAB),
      Simple(12, SDL_SCANCODE_CLEAR, SDLK_CLEAR),
      Simple(13, SDL_SCANCODE_RETURN, SDLK_RETURN),
      Simple(13, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER),
      Simple(13, SDL_SCANCODE_RETURN2, SDLK_RETURN2),
      Simple(16, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT),
      Simple(16, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT),
      Simple(17, SDL_SCANCODE_LCTRL, SDLK_LCTRL),
      Simple(17, SDL_SCANCODE_RCTRL, SDLK_RCTRL),
      Simple(18, SDL_SCANCODE_LALT, SDLK_LALT),
      Simple(18, SDL_SCANCODE_RALT, SDLK_RALT),
      Simple(19, SDL_SCANCODE_PAUSE, SDLK_PAUSE),
      Simple(20, SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK),
      Simple(27, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
      Simple(32, SDL_SCANCODE_SPACE, SDLK_SPACE),
      Simple(33, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP),
      Simple(34, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN),
      Simple(35, SDL_SCANCODE_END, SDLK_END),
      Simple(36, SDL_SCANCODE_HOME, SDLK_HOME),
      Simple(37, SDL_SCANCODE_LEFT, SDLK_LEFT),
      Simple(38, SDL_SCANCODE_UP, SDLK_UP),
      Simple(39, SDL_SCANCODE_RIGHT, SDLK_RIGHT),
      Simple(40, SDL_SCANCODE_DOWN, SDLK_DOWN),
      Simple(41, SDL_SCANCODE_SELECT, SDLK_SELECT),
      Simple(43, SDL_SCANCODE_EXECUTE, SDLK_EXECUTE),
      Simple(44, SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN),
      Simple(45, SDL_SCANCODE_INSERT, SDLK_INSERT),
      Simple(46, SDL_SCANCODE_DELETE, SDLK_DELETE),
      Simple(47, SDL_SCANCODE_HELP, SDLK_HELP),
      Simple(91, SDL_SCANCODE_LGUI, SDLK_LGUI),
      Simple(92, SDL_SCANCODE_RGUI, SDLK_RGUI),
      Simple(93, SDL_SCANCODE_APPLICATION, SDLK_APPLICATION),
      Simple(95, SDL_SCANCODE_SLEEP, SDLK_SLEEP),
      Simple(106, SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY),
      Simple(107, SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS),
      Simple(108, SDL_SCANCODE_KP_COMMA, SDLK_KP_COMMA),
      Simple(109, SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS),
      Simple(110, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD),
      Simple(111, SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE),
      Simple(144, SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR),
      Simple(145, SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK),
      {160, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true},
      {161, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, true},
      {162, SDL_SCANCODE_LCTRL, SDLK_LCTRL, true},
      {163, SDL_SCANCODE_RCTRL, SDLK_RCTRL, true},
      {164, SDL_SCANCODE_LALT, SDLK_LALT, true},
      {165, SDL_SCANCODE_RALT, SDLK_RALT, true},
      Simple(166, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK),
      Simple(167, SDL_SCANCODE_AC_FORWARD, SDLK_AC_FORWARD),
      Simple(168, SDL_SCANCODE_AC_REFRESH, SDLK_AC_REFRESH),
      Simple(169, SDL_SCANCODE_AC_STOP, SDLK_AC_STOP),
      Simple(170, SDL_SCANCODE_AC_SEARCH, SDLK_AC_SEARCH),
      Simple(171, SDL_SCANCODE_AC_BOOKMARKS, SDLK_AC_BOOKMARKS),
      Simple(172, SDL_SCANCODE_AC_HOME, SDLK_AC_HOME),
      Simple(173, SDL_SCANCODE_AUDIOMUTE, SDLK_AUDIOMUTE),
      Simple(173, SDL_SCANCODE_MUTE, SDLK_MUTE),
      Simple(174, SDL_SCANCODE_VOLUMEDOWN, SDLK_VOLUMEDOWN),
      Simple(175, SDL_SCANCODE_VOLUMEUP, SDLK_VOLUMEUP),
      Simple(176, SDL_SCANCODE_AUDIONEXT, SDLK_AUDIONEXT),
      Simple(177, SDL_SCANCODE_AUDIOPREV, SDLK_AUDIOPREV),
      Simple(178, SDL_SCANCODE_AUDIOSTOP, SDLK_AUDIOSTOP),
      Simple(179, SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY),
      Simple(180, SDL_SCANCODE_MAIL, SDLK_MAIL),
      Simple(181, SDL_SCANCODE_MEDIASELECT, SDLK_MEDIASELECT),
      Simple(182, SDL_SCANCODE_APP1, SDLK_APP1),
      Simple(183, SDL_SCANCODE_APP2, SDLK_APP2),
      Simple(186, SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON),
      Simple(187, SDL_SCANCODE_EQUALS, SDLK_EQUALS),
      Simple(188, SDL_SCANCODE_COMMA, SDLK_COMMA),
      Simple(189, SDL_SCANCODE_MINUS, SDLK_MINUS),
      Simple(190, SDL_SCANCODE_PERIOD, SDLK_PERIOD),
      Simple(191, SDL_SCANCODE_SLASH, SDLK_SLASH),
      Simple(192, SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE),
      Simple(219, SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET),
      Simple(220, SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH),
      Simple(220, SDL_SCANCODE_NONUSHASH, SDLK_UNKNOWN),
      Simple(221, SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET),
      Simple(222, SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE),
      Simple(226, SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS),
  };
  // Digits: the scancodes run 1..9 then 0.
  for (int i = 0; i < 10; ++i)
    T.push_back(Simple(static_cast<uint16_t>(48 + i),
                       i == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + i - 1), SDLK_0 + i));
  // Letters line up one to one: VK 65 + i is SDL_SCANCODE_A + i with key code 'a' + i, so i = 2
  // gives VK 67, scancode C and key code 'c'.
  for (int i = 0; i < 26; ++i)
    T.push_back(Simple(static_cast<uint16_t>(65 + i), static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), SDLK_a + i));
  // Keypad digits 96..105 follow the same 1..9-then-0 scancode order as the main digits. Their key
  // codes come from the scancode through SDL_SCANCODE_TO_KEYCODE, so VK 96 is SDL_SCANCODE_KP_0.
  for (int i = 0; i < 10; ++i) {
    const auto S = i == 0 ? SDL_SCANCODE_KP_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + i - 1);
    T.push_back(Simple(static_cast<uint16_t>(96 + i), S, SDL_SCANCODE_TO_KEYCODE(S)));
  }
  // Each pass adds two function keys: i = 0 gives F1 as VK 112 and F13 as VK 124, and i = 11 gives
  // F12 as 123 and F24 as 135.
  for (int i = 0; i < 12; ++i) {
    const auto S = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i);
    T.push_back(Simple(static_cast<uint16_t>(112 + i), S, SDL_SCANCODE_TO_KEYCODE(S)));
    const auto S2 = static_cast<SDL_Scancode>(SDL_SCANCODE_F13 + i);
    T.push_back(Simple(static_cast<uint16_t>(124 + i), S2, SDL_SCANCODE_TO_KEYCODE(S2)));
  }
  return T;
}

// PorKeycode and PorScancode map forward to a VK, with 0 meaning none. PorVK maps back, with
// SDL_SCANCODE_UNKNOWN meaning none.
struct TIndices {
  std::unordered_map<SDL_Keycode, uint16_t> PorKeycode;
  std::array<uint16_t, SDL_NUM_SCANCODES> PorScancode{};
  std::array<TTeclaSDL, 256> PorVK{};
};

// The indices live in a function-local static, so the first caller builds them and every later
// call reuses the finished tables; C++ runs that initialisation once even across threads.
const TIndices& Indices() {
  static const TIndices I = [] {
    TIndices R;
    for (const TFila& F : ConstruirTabla()) {
      // The first row of a code is its canonical key.
      if (R.PorVK[F.VK].Scancode == SDL_SCANCODE_UNKNOWN) R.PorVK[F.VK] = {F.Scancode, F.Keycode};
      // Side-specific modifier rows stop here, after filling only PorVK, so left shift still maps
      // forward to 16 rather than 160.
      if (F.SoloInversa) continue;
      // emplace keeps the first VK seen for a key code. SDLK_UNKNOWN is skipped, so the non-US
      // hash key maps only by its scancode.
      if (F.Keycode != SDLK_UNKNOWN) R.PorKeycode.emplace(F.Keycode, F.VK);
      // Only the first VK for a scancode is kept, since 0 marks an empty slot.
      if (R.PorScancode[F.Scancode] == 0) R.PorScancode[F.Scancode] = F.VK;
    }
    return R;
  }();
  return I;
}

}  // namespace

// Example: a US layout's A key arrives as SDLK_a and gives 65 from PorKeycode. A key whose layout
// yields a character missing from the table falls through to its scancode, so it takes the code of
// the key at that position.
uint16_t VKDeTecla(SDL_Keycode Keycode, SDL_Scancode Scancode) {
  const TIndices& I = Indices();
  if (Keycode != SDLK_UNKNOWN) {
    const auto It = I.PorKeycode.find(Keycode);
    if (It != I.PorKeycode.end()) return It->second;
    // Keys without a character carry their scancode in the key code.
    if ((Keycode & SDLK_SCANCODE_MASK) && Scancode == SDL_SCANCODE_UNKNOWN)
      Scancode = static_cast<SDL_Scancode>(Keycode & ~SDLK_SCANCODE_MASK);
  }
  // The range test keeps SDL_SCANCODE_UNKNOWN and anything past the array out. A scancode with no
  // row reads 0 from the array.
  if (Scancode > SDL_SCANCODE_UNKNOWN && Scancode < SDL_NUM_SCANCODES) return I.PorScancode[Scancode];
  return 0;
}

uint16_t VKLadoDeTecla(SDL_Keycode Keycode, SDL_Scancode Scancode) {
  const uint16_t VK = VKDeTecla(Keycode, Scancode);
  // Only the combined modifier codes 16, 17 and 18 are refined; every other code passes through
  // unchanged.
  if (VK < 16 || VK > 18) return VK;
  const auto Derecha = [](SDL_Keycode K) { return K == SDLK_RSHIFT || K == SDLK_RCTRL || K == SDLK_RALT; };
  const auto Izquierda = [](SDL_Keycode K) { return K == SDLK_LSHIFT || K == SDLK_LCTRL || K == SDLK_LALT; };
  // The key code decides the side when it names one. The scancode's key code is checked only when
  // the key code names neither side, so a right modifier shows through either value.
  const bool EsDerecha =
      Derecha(Keycode) || (!Izquierda(Keycode) && Derecha(SDL_SCANCODE_TO_KEYCODE(Scancode)));
  // Example: right control gives VK 17, then 160 + (17 - 16) * 2 + 1 = 163. Left shift gives 160 +
  // 0 + 0 = 160.
  return static_cast<uint16_t>(160 + (VK - 16) * 2 + (EsDerecha ? 1 : 0));
}

// Codes of 256 and above give an empty TTeclaSDL, just as codes with no row do.
TTeclaSDL TeclaDeVK(uint16_t VK) { return VK < 256 ? Indices().PorVK[VK] : TTeclaSDL{}; }
