#include "engine/sdl2_timer.h"

#include <SDL.h>

#include <cmath>

TSDL2Timer* TSDL2Timer::FSlotIdle = nullptr;

void TSDL2Timer::EjecutarIdle() {
  if (FSlotIdle) FSlotIdle->IdleStep();
}

TSDL2Timer::TSDL2Timer()
    : FReloj([] { return SDL_GetTicks(); }), FDormir([](uint32_t ms) { SDL_Delay(ms); }) {}

TSDL2Timer::~TSDL2Timer() {
  StopTimer();
  if (FSlotIdle == this) FSlotIdle = nullptr;
}

void TSDL2Timer::Loaded() {
  FCargando = false;
  if (FEnabled) StartTimer();
}

void TSDL2Timer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  if (FCargando) return;
  if (Value)
    StartTimer();
  else
    StopTimer();
}

void TSDL2Timer::StartTimer() {
  StopTimer();
  FOldTime = FReloj();
  FOldTime2 = 0;
  ++FArranques;
  FSlotIdle = this;
  FInitialized = true;
}

void TSDL2Timer::StopTimer() {
  if (!FInitialized) return;
  FSlotIdle = nullptr;
  FInitialized = false;
}

void TSDL2Timer::IdleStep() {
  if (!FInitialized) return;
  const uint32_t now = FReloj();
  const uint32_t elapsed = now - FOldTime;  // unsigned: right across the counter's wrap
  if (elapsed < FInterval) {
    if (FEnergySaver && FInterval - elapsed > 1) FDormir(FInterval - elapsed - 1);
    return;
  }
  const int32_t lag = elapsed == 0 ? 1 : static_cast<int32_t>(elapsed);
  ++FNowFrameRate;
  uint32_t span = now - FOldTime2;
  if (span <= 1) span = 1;
  if (span >= 1000) {
    FFrameRate = static_cast<int32_t>(std::nearbyint(FNowFrameRate * 1000.0 / span));
    FNowFrameRate = 0;
    FOldTime2 = now;
  }
  const uint32_t arranques = FArranques;
  FireTimer(lag);
  // Time spent in the handler counts toward the next lag, unless the handler stopped and
  // restarted the timer (a modal dialog): the time it stood stopped must not count.
  if (FArranques == arranques) FOldTime = now;
}

void TSDL2Timer::FireTimer(int32_t LagCount) {
  if (FOnTimer) FOnTimer(*this, LagCount);
}
