#include "base/real_clock.h"

#include <algorithm>
#include <thread>

namespace novu {

namespace {

// How late the calling thread's timed wake-ups have come lately: it rises at once with a late
// wake-up and falls back slowly, so it follows the high end of the recent lateness (one late
// wake-up costs the deadline, one early one only a spin). It starts where a normal thread on
// an idle machine is: timer slack plus scheduling.
thread_local Duration wakeLateness = std::chrono::microseconds(150);
constexpr int kLatenessFall = 8;  // a wake-up closes 1/8 of the gap below the estimate
// Spun beyond the estimate: the lateness varies from one wake-up to the next.
constexpr Duration kSpinGuard = std::chrono::microseconds(20);

void StandardSleep(std::chrono::steady_clock::time_point until) {
    std::this_thread::sleep_until(until);
}

}  // namespace

double ToMilliseconds(Duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

RealClock::RealClock(RealClockOptions options)
    : epoch_(std::chrono::steady_clock::now()), options_(options) {
    if (options_.sleepUntil == nullptr) {
        options_.sleepUntil = StandardSleep;
    }
}

TimePoint RealClock::Now() const {
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - epoch_);
}

Duration RealClock::SpinMargin() const {
    return std::min(wakeLateness + kSpinGuard, options_.longestSpin);
}

void RealClock::SleepUntil(TimePoint deadline) {
    const auto target = epoch_ + deadline;
    const auto wake = target - SpinMargin();
    if (wake > std::chrono::steady_clock::now()) {
        options_.sleepUntil(wake);
        const Duration late = std::clamp<Duration>(std::chrono::steady_clock::now() - wake,
                                                   Duration::zero(), options_.longestSpin);
        wakeLateness =
            late > wakeLateness ? late : wakeLateness - (wakeLateness - late) / kLatenessFall;
    }
    // Yielding lets a thread of the same priority run; without one it returns at once.
    while (std::chrono::steady_clock::now() < target) {
        std::this_thread::yield();
    }
}

bool RealClock::WaitFor(ClockEvent& event, std::optional<TimePoint> deadline) {
    std::unique_lock lock(event.mutex_);
    const auto raised = [&] { return event.raised_; };
    if (deadline) {
        if (!event.changed_.wait_until(lock, epoch_ + *deadline, raised)) {
            return false;
        }
    } else {
        event.changed_.wait(lock, raised);
    }
    event.raised_ = false;
    return true;
}

void RealClock::Raise(ClockEvent& event) {
    {
        std::lock_guard lock(event.mutex_);
        event.raised_ = true;
    }
    event.changed_.notify_all();
}

}  // namespace novu
