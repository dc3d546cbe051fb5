#pragma once

#include "base/clock.h"

namespace novu {

// How the real clock sleeps.
struct RealClockOptions {
    // Sleeps the calling thread until a point of the steady clock. The platform gives one that
    // sets an absolute-deadline timer; without one the standard library's sleep_until is used,
    // which sleeps a relative span computed just before.
    void (*sleepUntil)(std::chrono::steady_clock::time_point) = nullptr;
    // The most a sleep spins before its deadline (see RealClock).
    Duration longestSpin = std::chrono::microseconds(500);
};

// The steady clock of the machine. Sleeps wake at their absolute deadline. A timed wake-up
// arrives late by the scheduler's latency, so a sleep wakes that much early and spins the
// rest: protocol pauses of 2..5 ms and macro steps keep their length. The lateness is
// measured on every sleep, per thread (a real-time thread wakes within microseconds, a
// normal one on a busy machine much later), and the spin follows it within `longestSpin`.
class RealClock final : public Clock {
public:
    explicit RealClock(RealClockOptions options = {});

    TimePoint Now() const override;
    void SleepUntil(TimePoint deadline) override;
    bool WaitFor(ClockEvent& event, std::optional<TimePoint> deadline) override;
    void Raise(ClockEvent& event) override;

    // How long the calling thread's next sleep will spin before its deadline.
    Duration SpinMargin() const;

private:
    std::chrono::steady_clock::time_point epoch_;
    RealClockOptions options_;
};

}  // namespace novu
