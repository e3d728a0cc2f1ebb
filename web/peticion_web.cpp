/*
 * Guards the answer with a lock and announces completion through a condition variable.
 */
#include "web/peticion_web.h"

void TPeticionWeb::Terminar(std::string HTML) {
  {
    std::lock_guard<std::mutex> l(FLock);
    FHTML = std::move(HTML);
    // The flag is set under the lock, so a waiter testing it under that same lock cannot miss the
    // notify.
    FTerminada.store(true, std::memory_order_release);
  }
  FHecha.notify_all();
}

std::string TPeticionWeb::HTML() const {
  std::lock_guard<std::mutex> l(FLock);
  return FHTML;
}

bool TPeticionWeb::EsperarHasta(std::chrono::steady_clock::time_point Hasta) const {
  std::unique_lock<std::mutex> l(FLock);
  return FHecha.wait_until(l, Hasta, [this] { return Terminada(); });
}
