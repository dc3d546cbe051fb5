#pragma once

#include "sound/peak_meter.h"

namespace novu {

// For systems without a sound backend: there is no server to measure, and the sound window
// says so.
class NullPeakMeter final : public PeakMeter {
public:
    MeterState State() const override { return MeterState::NoServer; }
    float TakePeak() override { return 0.0f; }
};

}  // namespace novu
