#pragma once

#include <memory>

#include "device/thread_scheduling.h"

namespace novu {

// The thread-scheduling backend of the platform the program runs on; one per process (the
// backend keeps the process-wide limits it sets and its bus connection).
std::unique_ptr<ThreadScheduling> MakeThreadScheduling();

}  // namespace novu
