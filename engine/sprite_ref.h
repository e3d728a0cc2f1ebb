#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

class TVLMSprite;

// Record shared by a sprite and every handle to it. The sprite engine clears it just
// before it frees the sprite (and the sprite's destructor does so in any case), so a
// handle never reaches freed memory.
struct TVLMSpriteVida {
  TVLMSprite* Sprite = nullptr;
};

// Safe reference to a sprite that the engine may free at any Dead pass: Get() answers
// nullptr once the sprite is gone. Lists that only refer to sprites (players, enemies,
// bubbles, map collision lists) should hold these rather than raw pointers.
// T is the sprite's class (TVLMSprite or a subclass the sprite really is).
template <class T = TVLMSprite>
class TVLMSpriteRef {
 public:
  TVLMSpriteRef() = default;
  TVLMSpriteRef(std::nullptr_t) {}
  TVLMSpriteRef(T* Sprite);  // defined in sprite.h
  template <class U>
    requires std::is_convertible_v<U*, T*>
  TVLMSpriteRef(const TVLMSpriteRef<U>& Otra) : FVida(Otra.FVida) {}

  // The sprite, or nullptr when it has been freed (or the handle is empty).
  T* Get() const { return FVida && FVida->Sprite ? static_cast<T*>(FVida->Sprite) : nullptr; }
  // Still there and not marked dead.
  bool Vivo() const;  // defined in sprite.h
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { FVida.reset(); }

  // Two handles are equal when they were taken from the same sprite (or both are empty).
  friend bool operator==(const TVLMSpriteRef& A, const TVLMSpriteRef& B) {
    return A.FVida == B.FVida;
  }

 private:
  template <class U>
  friend class TVLMSpriteRef;
  std::shared_ptr<TVLMSpriteVida> FVida;
};
