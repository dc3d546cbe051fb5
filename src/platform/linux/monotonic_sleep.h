#pragma once

#include <chrono>

namespace novu {

// Sleeps the calling thread until `deadline` with one absolute-deadline timer: the kernel
// wakes the thread at the deadline itself, so the time spent before the call and a signal
// during it do not move the wake-up.
void SleepUntilMonotonic(std::chrono::steady_clock::time_point deadline);

}  // namespace novu
