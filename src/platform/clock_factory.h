#pragma once

#include "base/real_clock.h"

namespace novu {

// How the real clock sleeps on the platform the program runs on.
RealClockOptions PlatformClockOptions();

}  // namespace novu
