/*
 * Counts which virtual keys are held, fed by an SDL event watch. Each physical key keeps the codes
 * it pressed, so a key-up undoes exactly its own key-down, and FCuenta lets two keys share a code;
 * losing focus releases all and ignores presses until focus returns.
 */
#include "input/teclado.h"

#include "input/teclas.h"

TTeclado::~TTeclado() {
  if (FVigilando) SDL_DelEventWatch(&TTeclado::Vigilante, this);
}

void TTeclado::VigilarEventos() {
  // Stopping SDL's event loop forgets every watch: calling again after a restart is safe.
  if (FVigilando) SDL_DelEventWatch(&TTeclado::Vigilante, this);
  SDL_AddEventWatch(&TTeclado::Vigilante, this);
  FVigilando = true;
}

int TTeclado::Vigilante(void* Datos, SDL_Event* Evento) {
  static_cast<TTeclado*>(Datos)->ProcesarEvento(*Evento);
  // SDL ignores a watch's return value.
  return 1;
}

void TTeclado::Pulsar(TPulsada& Tecla, const SDL_Keysym& Sym) {
  if (Tecla.VK) return;  // already down: a key-up went missing, keep one count
  const uint16_t VK = VKDeEvento(Sym);
  // Codes above 255 don't fit the counts and are ignored.
  if (VK == 0 || VK > 255) return;
  const uint16_t Lado = VKLadoDeTecla(Sym.sym, Sym.scancode);
  Tecla = {static_cast<uint8_t>(VK), static_cast<uint8_t>(Lado)};
  ++FCuenta[Tecla.VK];
  // A side-specific code is counted too, and Soltar undoes it.
  if (Tecla.VKLado != Tecla.VK) ++FCuenta[Tecla.VKLado];
}

void TTeclado::Soltar(TPulsada& Tecla) {
  if (!Tecla.VK) return;
  if (FCuenta[Tecla.VK]) --FCuenta[Tecla.VK];
  if (Tecla.VKLado != Tecla.VK && FCuenta[Tecla.VKLado]) --FCuenta[Tecla.VKLado];
  Tecla = {};
}

void TTeclado::ProcesarEvento(const SDL_Event& Evento) {
  switch (Evento.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& Sym = Evento.key.keysym;
      TPulsada* Tecla;
      // Keys are told apart by scancode, else by keycode; a key with neither is ignored.
      if (Sym.scancode > SDL_SCANCODE_UNKNOWN && Sym.scancode < SDL_NUM_SCANCODES)
        Tecla = &FPorScancode[Sym.scancode];
      else if (Sym.sym != SDLK_UNKNOWN)
        Tecla = &FSinScancode[Sym.sym];
      else
        return;
      // Key-ups are handled even while inactive; a key-down there is dropped.
      if (Evento.type == SDL_KEYUP)
        Soltar(*Tecla);
      else if (FActiva)
        Pulsar(*Tecla, Sym);
      break;
    }
    case SDL_WINDOWEVENT:
      if (Evento.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        SoltarTodas();
        FActiva = false;
      } else if (Evento.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        FActiva = true;
      }
      break;
    default:
      break;
  }
}

void TTeclado::SoltarTodas() {
  FPorScancode.fill({});
  FSinScancode.clear();
  FCuenta.fill(0);
}
