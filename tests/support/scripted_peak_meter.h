#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

#include "sound/peak_meter.h"

namespace novu::test {

// A peak meter that plays a script: each read takes the next peak, and the last one repeats
// once the script is over (an empty script is silence).
class ScriptedPeakMeter final : public PeakMeter {
public:
    explicit ScriptedPeakMeter(std::vector<float> peaks = {},
                               MeterState state = MeterState::Measuring)
        : peaks_(std::move(peaks)), state_(state) {}

    MeterState State() const override {
        std::lock_guard lock(mutex_);
        return state_;
    }
    float TakePeak() override {
        std::lock_guard lock(mutex_);
        ++reads_;
        if (peaks_.empty()) {
            return 0.0f;
        }
        const float peak = peaks_[std::min(next_, peaks_.size() - 1)];
        ++next_;
        return peak;
    }

    void SetState(MeterState state) {
        std::lock_guard lock(mutex_);
        state_ = state;
    }
    std::size_t Reads() const {
        std::lock_guard lock(mutex_);
        return reads_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<float> peaks_;
    std::size_t next_ = 0;
    std::size_t reads_ = 0;
    MeterState state_;
};

}  // namespace novu::test
