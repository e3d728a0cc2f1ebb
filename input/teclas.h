#pragma once
#include <SDL.h>

#include <cstdint>

// Key codes in the game (profiles, configuration, help texts) are virtual-key numbers:
// 37 left, 38 up, 39 right, 40 down, 32 space, 13 enter, 65..90 letters, 112..123 F1..F12...
// One table maps SDL keys to them and back.
//
// An SDL key maps by its key code first, which follows the keyboard layout, so the letter
// printed on a key is the letter the game names; keys whose code is not in the table (a
// layout's own letters, keys without a character) map by their physical position.

struct TTeclaSDL {
  SDL_Scancode Scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode Keycode = SDLK_UNKNOWN;
};

// Virtual-key code of a key, 0 when it has none. Both shift keys give 16, both control
// keys 17 and both alt keys 18, like the key-down codes the game's bindings hold.
uint16_t VKDeTecla(SDL_Keycode Keycode, SDL_Scancode Scancode);
inline uint16_t VKDeEvento(const SDL_Keysym& Tecla) { return VKDeTecla(Tecla.sym, Tecla.scancode); }

// The left/right code of a modifier key (160..165); other keys give their VKDeTecla code.
uint16_t VKLadoDeTecla(SDL_Keycode Keycode, SDL_Scancode Scancode);

// The SDL key of a virtual-key code (its scancode, and its key code on a US layout);
// unknown codes give SDL_SCANCODE_UNKNOWN and SDLK_UNKNOWN.
TTeclaSDL TeclaDeVK(uint16_t VK);
