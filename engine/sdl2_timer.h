#pragma once
#include <cstdint>
#include <functional>

// Drives the game from the idle loop: fires at most once per Interval ms and
// hands the elapsed milliseconds (never 0) to OnTimer. Measures the firing rate.
class TSDL2Timer {
 public:
  using TSDLTimerEvent = std::function<void(TSDL2Timer& Sender, int32_t LagCount)>;
  // Clock and sleep are injectable so tests and headless runs control time.
  using Reloj = std::function<uint32_t()>;
  using Dormir = std::function<void(uint32_t ms)>;

  TSDL2Timer();
  ~TSDL2Timer();

  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  bool EnergySaver() const { return FEnergySaver; }
  void SetEnergySaver(bool Value) { FEnergySaver = Value; }
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t Value) { FInterval = Value; }
  int32_t FrameRate() const { return FFrameRate; }
  void SetOnTimer(TSDLTimerEvent E) { FOnTimer = std::move(E); }

  // After construction from the form's design values.
  void Loaded();
  void StartTimer();
  void StopTimer();
  bool Iniciado() const { return FInitialized; }

  // One idle step; the loop calls it between event handling. Does nothing when stopped.
  void IdleStep();
  // The application's single idle slot: the last timer started owns it, stopping any clears it.
  static void EjecutarIdle();

  void EstablecerReloj(Reloj R, Dormir D) {
    FReloj = std::move(R);
    FDormir = std::move(D);
  }

 protected:
  virtual void FireTimer(int32_t LagCount);

 private:
  bool FEnabled = true;
  bool FEnergySaver = false;
  int32_t FFrameRate = 0;
  bool FInitialized = false;
  uint32_t FInterval = 1000;
  int32_t FNowFrameRate = 0;
  uint32_t FOldTime = 0;
  uint32_t FOldTime2 = 0;
  TSDLTimerEvent FOnTimer;
  bool FCargando = true;
  uint32_t FArranques = 0;  // counts starts, to see a restart made by the handler
  Reloj FReloj;
  Dormir FDormir;
  static TSDL2Timer* FSlotIdle;
};
