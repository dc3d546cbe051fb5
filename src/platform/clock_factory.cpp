/*
 * Gives the real clock a monotonic sleep-until on Linux and leaves the default options elsewhere.
 */
#include "platform/clock_factory.h"

#if defined(__linux__)
#include "platform/linux/monotonic_sleep.h"
#endif

namespace novu {

RealClockOptions PlatformClockOptions() {
    RealClockOptions options;
#if defined(__linux__)
    options.sleepUntil = SleepUntilMonotonic;
#endif
    return options;
}

}  // namespace novu
