#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// Keeps the mixer in step with a simulated clock. A headless run ticks far faster than
// real time, while the audio thread mixes at its own pace; written to a file, that sound
// would have nothing to do with the game. Paced, each buffer is mixed only once the game
// has reached the moment it starts at, and the game waits until it is mixed, so the file
// sounds as the game would have in real time, sample for sample the same in every run.
//
// While it waits between buffers the audio thread holds the mixer's lock; every mixer
// call of the game therefore goes through Ejecutar, which runs it on the audio thread at
// that point (and on the caller's thread once the mixer is let go).
class TAudioAcompasado {
 public:
  // Frecuencia in sample frames a second, BytesPorFrame of one frame of every channel.
  TAudioAcompasado(int Frecuencia, int BytesPorFrame);
  ~TAudioAcompasado();
  TAudioAcompasado(const TAudioAcompasado&) = delete;
  TAudioAcompasado& operator=(const TAudioAcompasado&) = delete;

  // Hooks onto the open mixer (its post-mix callback).
  void Instalar();
  // Game thread: the clock reached Ms; returns once every buffer that starts at or before
  // it has been mixed.
  void Avanzar(uint32_t Ms);
  // Game thread: runs F between two buffers.
  void Ejecutar(const std::function<void()>& F);
  // Lets the mixer run free for good (before the device closes, which waits for it).
  void Soltar();

  uint64_t FramesMezclados() const;

 private:
  static void PostMix(void* Datos, uint8_t* Flujo, int Bytes);
  void EntreBuffers(int Bytes);
  bool Pendiente() const;  // a buffer starts at or before the clock: call with FCerrojo held

  const uint64_t FFrecuencia;
  const int FBytesPorFrame;
  mutable std::mutex FCerrojo;
  std::condition_variable FAviso;
  uint64_t FMezclados = 0;  // sample frames mixed so far
  uint32_t FReloj = 0;
  bool FInstalado = false;
  bool FSuelto = false;
  const std::function<void()>* FOrden = nullptr;
  uint64_t FOrdenesHechas = 0;
};
