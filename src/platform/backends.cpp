#include "platform/backends.h"

#include "platform/null/null_peak_meter.h"

#if defined(__linux__)
#include "platform/linux/pulse_peak_meter.h"
#endif

namespace novu {

std::unique_ptr<PeakMeter> MakePeakMeter() {
#if defined(__linux__)
    return std::make_unique<PulsePeakMeter>();
#else
    return std::make_unique<NullPeakMeter>();
#endif
}

}  // namespace novu
