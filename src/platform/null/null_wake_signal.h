#pragma once

#include "platform/wake_signal.h"

namespace novu {

// For systems without a descriptor to watch: raising wakes nobody.
class NullWakeSignal final : public WakeSignal {
public:
    int Descriptor() const override { return -1; }
    void Raise() override {}
    void Clear() override {}
};

}  // namespace novu
