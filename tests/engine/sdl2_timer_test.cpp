/*
 * Tests TSDL2Timer against a fake clock injected through EstablecerReloj, so IdleStep runs without
 * real time passing. The clock reads RelojFalso::ahora and records each sleep it is asked for
 * instead of sleeping. Each fixture timer has a 10 ms interval and energy saver on, and it is
 * started by Loaded with the clock at 5000. Its handler records every lag it receives. The tests
 * cover time spent disabled, a 32-bit wrap of the counter, frame-rate windows and the idle slot
 * that all timers share.
 */
#include "engine/sdl2_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fake millisecond counter that tests advance by hand; siestas collects the length of every sleep
// requested.
struct RelojFalso {
  uint32_t ahora = 5000;
  std::vector<uint32_t> siestas;
};

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    timer.EstablecerReloj([this] { return reloj.ahora; },
                          [this](uint32_t ms) { reloj.siestas.push_back(ms); });
    timer.SetOnTimer([this](TSDL2Timer&, int32_t lag) { lags.push_back(lag); });
    timer.SetInterval(10);
    timer.SetEnergySaver(true);
    // Loaded comes last, after the clock, handler and interval are set, so the first lag counts
    // from 5000.
    timer.Loaded();
  }
  RelojFalso reloj;
  TSDL2Timer timer;
  std::vector<int32_t> lags;
};

TEST_F(TimerTest, EarlyCallSleepsOutTheIntervalWithoutFiring) {
  reloj.ahora += 3;
  timer.IdleStep();
  EXPECT_TRUE(lags.empty());
  // A call 3 ms into a 10 ms interval asks the clock for one sleep and calls no handler.
  EXPECT_EQ(reloj.siestas, std::vector<uint32_t>{6});
}

TEST_F(TimerTest, FiresWithElapsedTimeAndNeverZero) {
  reloj.ahora += 12;
  timer.IdleStep();
  timer.SetInterval(0);
  // With interval 0 and the clock unchanged the elapsed time is 0, yet the handler receives 1.
  timer.IdleStep();  // no millisecond passed
  EXPECT_EQ(lags, (std::vector<int32_t>{12, 1}));
}

TEST_F(TimerTest, DisabledTimeNeverReachesTheHandler) {
  timer.SetEnabled(false);
  reloj.ahora += 5000;
  timer.IdleStep();
  timer.SetEnabled(true);
  reloj.ahora += 10;
  timer.IdleStep();
  // The 5000 ms spent disabled are dropped: re-enabling restarts the count, so the next lag is
  // only the 10 ms after it.
  EXPECT_EQ(lags, std::vector<int32_t>{10});
}

// A modal dialog opened from a tick stops the timer and starts it again inside the handler.
TEST_F(TimerTest, TimeStoppedInsideTheHandlerNeverReachesItEither) {
  timer.SetOnTimer([this](TSDL2Timer& t, int32_t lag) {
    lags.push_back(lag);
    if (lags.size() > 1) return;
    t.SetEnabled(false);
    reloj.ahora += 5000;
    t.SetEnabled(true);
  });
  reloj.ahora += 10;
  timer.IdleStep();
  reloj.ahora += 10;
  timer.IdleStep();
  // The second lag is 10, so the 5000 ms that passed inside the handler while the timer was
  // stopped are excluded.
  EXPECT_EQ(lags, (std::vector<int32_t>{10, 10}));
}

TEST_F(TimerTest, CounterWrapGivesTheRightLag) {
  reloj.ahora = 0xFFFFFFF0u;
  timer.StartTimer();
  // 0xFFFFFFF0 + 0x20 wraps to 0x10 in uint32_t, yet the reported lag is the forward distance
  // 0x20, not a negative or huge value.
  reloj.ahora += 0x20;  // wraps
  timer.IdleStep();
  EXPECT_EQ(lags, std::vector<int32_t>{0x20});
}

TEST_F(TimerTest, FrameRateMeasuredOverOneSecondWindows) {
  timer.SetEnergySaver(false);
  for (int i = 0; i < 250; ++i) {  // 2.5 s at 10 ms
    reloj.ahora += 10;
    timer.IdleStep();
  }
  // 250 ticks of 10 ms each fill one-second windows with 100 ticks, so FrameRate reads 100.
  EXPECT_EQ(timer.FrameRate(), 100);
}

TEST_F(TimerTest, IdleSlotBelongsToTheLastStartedTimer) {
  TSDL2Timer otro;
  otro.EstablecerReloj([this] { return reloj.ahora; }, [](uint32_t) {});
  int disparosOtro = 0;
  otro.SetOnTimer([&](TSDL2Timer&, int32_t) { ++disparosOtro; });
  otro.SetInterval(10);
  otro.Loaded();  // takes the slot
  reloj.ahora += 20;
  // EjecutarIdle is static and drives only the timer that holds the slot, so the fixture timer
  // gets no tick even though 20 ms passed.
  TSDL2Timer::EjecutarIdle();
  EXPECT_EQ(disparosOtro, 1);
  EXPECT_TRUE(lags.empty());
  // Stopping the fixture timer, not otro, still empties the slot, so otro does not fire again.
  timer.StopTimer();  // stopping either clears the slot
  reloj.ahora += 20;
  TSDL2Timer::EjecutarIdle();
  EXPECT_EQ(disparosOtro, 1);
}

}  // namespace
