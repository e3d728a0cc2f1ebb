#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

// The completion of one web request: its own answer and its own finished flag, so
// overlapping requests never see each other's answers. Shared by the caller and the
// worker that carries the request.
class TPeticionWeb {
 public:
  // Worker side: publishes the answer (empty on failure), then marks the request done.
  void Terminar(std::string HTML);

  bool Terminada() const { return FTerminada.load(std::memory_order_acquire); }
  // The answer; empty until the request is done, and when it failed.
  std::string HTML() const;

  // Waits at most until Hasta; true when the request is done.
  bool EsperarHasta(std::chrono::steady_clock::time_point Hasta) const;

  // Asks the worker to give up as soon as it can (the program is closing).
  void Cancelar() { FCancelada.store(true, std::memory_order_relaxed); }
  bool Cancelada() const { return FCancelada.load(std::memory_order_relaxed); }

 private:
  mutable std::mutex FLock;
  mutable std::condition_variable FHecha;
  std::string FHTML;
  std::atomic<bool> FTerminada{false};
  std::atomic<bool> FCancelada{false};
};
