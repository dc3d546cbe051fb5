#pragma once

#include <memory>

#include "sound/peak_meter.h"

namespace novu {

// The system's backend of each seam, chosen here and nowhere else: the window and the tool
// never construct an OS class themselves. A system without a backend for a seam gets its
// null backend.

// The peak meter of the default audio output.
std::unique_ptr<PeakMeter> MakePeakMeter();

}  // namespace novu
