#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>

// Which keys are down, by virtual-key code, followed from SDL's key events. Events pushed
// by scripts and tests count like real ones (SDL's own keyboard state ignores them).
// A window that loses the focus releases every key and stops input until it has it back.
class TTeclado {
 public:
  TTeclado() = default;
  ~TTeclado();
  TTeclado(const TTeclado&) = delete;
  TTeclado& operator=(const TTeclado&) = delete;

  // Follows every SDL event from now on, whoever takes them from the queue. Call after
  // SDL_Init; feeding the same events through ProcesarEvento as well does no harm.
  void VigilarEventos();
  void ProcesarEvento(const SDL_Event& Evento);

  // True while a key with this code is down; both 16 and 160 for the left shift key.
  bool Pulsada(uint16_t VK) const { return VK < FCuenta.size() && FCuenta[VK] > 0; }
  void SoltarTodas();
  // False from losing the window focus until it comes back.
  bool Activa() const { return FActiva; }

 private:
  struct TPulsada {
    uint8_t VK = 0;
    uint8_t VKLado = 0;
  };
  void Pulsar(TPulsada& Tecla, const SDL_Keysym& Sym);
  void Soltar(TPulsada& Tecla);
  static int Vigilante(void* Datos, SDL_Event* Evento);

  std::array<TPulsada, SDL_NUM_SCANCODES> FPorScancode{};
  std::unordered_map<SDL_Keycode, TPulsada> FSinScancode;  // keys that came without a scancode
  std::array<uint8_t, 256> FCuenta{};
  bool FActiva = true;
  bool FVigilando = false;
};
