// gamecontrollerdb.txt: the community's pad mappings, this platform's lines added to SDL.
#include <SDL.h>

#include <string>

#include "fuzzing/comun/silencio.h"
#include "input/mandos.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Largo) {
  fuzz::TSilencio Silencio;
  AnyadirMapasMandos(std::string(reinterpret_cast<const char*>(Datos), Largo));
  // SDL keeps every mapping it was given: start afresh now and then, so that memory
  // stays flat over millions of inputs.
  static int Cuenta = 0;
  if (++Cuenta % 500 == 0) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  return 0;
}
