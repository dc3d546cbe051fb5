#pragma once

#include <chrono>

#include "base/result.h"

namespace novu {

// The safety net under real-time threads. A thread of a real-time class runs before every
// normal program on its core, so a playback stuck in a loop that never blocks would freeze
// the desktop. RLIMIT_RTTIME makes the kernel watch how long such a thread runs without
// blocking: at the soft limit it sends SIGXCPU to that thread, at the hard limit SIGKILL to
// the process. The handler installed here answers SIGXCPU by putting the thread back to
// normal scheduling, so the runaway thread loses real-time and the program lives on.
//
// Sets the hard limit to at most `hard` and the soft limit to half of it (a stricter limit
// already in force stays), and installs the handler; both once per process, tightened on a
// later call with a smaller `hard`. Returns the hard limit in force.
Result<std::chrono::microseconds> LimitRealtimeRun(std::chrono::microseconds hard);

// How many times the handler has taken real-time away from a thread of this process.
int RealtimeDemotions();

}  // namespace novu
