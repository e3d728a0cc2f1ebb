/*
 * Paces the SDL_mixer audio thread against the game's clock. After each buffer the post-mix hook
 * counts the frames mixed, then blocks while the sound mixed already reaches past the clock,
 * running any order the game thread posts through Ejecutar. Avanzar moves the clock and waits
 * until the audio thread has caught up. Soltar ends the pacing for good and unhooks. All shared
 * state is guarded by FCerrojo, and FAviso wakes either side.
 */
#include "engine/audio_acompasado.h"

#include <SDL_mixer.h>

TAudioAcompasado::TAudioAcompasado(int Frecuencia, int BytesPorFrame)
    : FFrecuencia(static_cast<uint64_t>(Frecuencia > 0 ? Frecuencia : 22050)),
      FBytesPorFrame(BytesPorFrame > 0 ? BytesPorFrame : 4) {}

TAudioAcompasado::~TAudioAcompasado() { Soltar(); }

void TAudioAcompasado::Instalar() {
  if (FInstalado) return;
  FInstalado = true;
  // The first buffer may already be mixed; the hook holds back the ones after it.
  Mix_SetPostMix(&TAudioAcompasado::PostMix, this);
}

void TAudioAcompasado::PostMix(void* Datos, uint8_t* /*Flujo*/, int Bytes) {
  static_cast<TAudioAcompasado*>(Datos)->EntreBuffers(Bytes);
}

// Compares milliseconds times frequency so that nothing is divided: at 22050 Hz and a clock of 100
// ms, a buffer is due while frames mixed are at most 2205 (2205×1000 ≤ 100×22050).
bool TAudioAcompasado::Pendiente() const { return FMezclados * 1000 <= uint64_t{FReloj} * FFrecuencia; }

uint64_t TAudioAcompasado::FramesMezclados() const {
  std::lock_guard<std::mutex> l(FCerrojo);
  return FMezclados;
}

void TAudioAcompasado::EntreBuffers(int Bytes) {
  std::unique_lock<std::mutex> l(FCerrojo);
  // For example, a 4096-byte buffer of 4-byte frames adds 1024 frames.
  FMezclados += static_cast<uint64_t>(Bytes / FBytesPorFrame);
  FAviso.notify_all();
  for (;;) {
    if (FOrden) {
      const std::function<void()>* orden = FOrden;
      FOrden = nullptr;
      // F runs without FCerrojo held; the counter bumped afterwards is what tells Ejecutar that it
      // finished.
      l.unlock();
      (*orden)();
      l.lock();
      ++FOrdenesHechas;
      FAviso.notify_all();
      continue;
    }
    if (FSuelto || Pendiente()) return;
    FAviso.wait(l);
  }
}

void TAudioAcompasado::Avanzar(uint32_t Ms) {
  std::unique_lock<std::mutex> l(FCerrojo);
  if (!FInstalado) return;
  FReloj = Ms;
  FAviso.notify_all();
  FAviso.wait(l, [this] { return FSuelto || !Pendiente(); });
}

void TAudioAcompasado::Ejecutar(const std::function<void()>& F) {
  std::unique_lock<std::mutex> l(FCerrojo);
  if (!FInstalado || FSuelto) {
    l.unlock();
    F();
    return;
  }
  // Ejecutar waits for the counter to change rather than for FOrden to clear, because an order is
  // cleared before it runs.
  const uint64_t hechas = FOrdenesHechas;
  FOrden = &F;
  FAviso.notify_all();
  FAviso.wait(l, [this, hechas] { return FOrdenesHechas != hechas; });
}

void TAudioAcompasado::Soltar() {
  {
    std::lock_guard<std::mutex> l(FCerrojo);
    if (!FInstalado || FSuelto) return;
    FSuelto = true;
    FAviso.notify_all();
  }
  Mix_SetPostMix(nullptr, nullptr);
}
