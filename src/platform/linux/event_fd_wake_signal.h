#pragma once

#include "platform/linux/unique_fd.h"
#include "platform/wake_signal.h"

namespace novu {

// An eventfd: readable while its counter is above zero.
class EventFdWakeSignal final : public WakeSignal {
public:
    EventFdWakeSignal();

    int Descriptor() const override { return fd_.Get(); }
    void Raise() override;
    void Clear() override;

private:
    UniqueFd fd_;
};

}  // namespace novu
