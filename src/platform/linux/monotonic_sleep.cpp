#include "platform/linux/monotonic_sleep.h"

#include <time.h>

#include <cerrno>

namespace novu {

void SleepUntilMonotonic(std::chrono::steady_clock::time_point deadline) {
    // libstdc++'s steady_clock reads CLOCK_MONOTONIC, so its time points are that clock's.
    const auto since = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec at{};
    at.tv_sec = static_cast<time_t>(seconds.count());
    at.tv_nsec = static_cast<long>(std::chrono::nanoseconds(since - seconds).count());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

}  // namespace novu
