#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/termination_requests.h"

namespace novu {

// For systems whose requests to end are not watched: the program keeps their default
// handling.
class NullTerminationRequests final : public TerminationRequests {
public:
    int Descriptor() const override { return -1; }
    std::string Received() const override { return {}; }
    bool Wait() override {
        std::unique_lock lock(mutex_);
        cancelled_.wait(lock, [this] { return cancel_; });
        return false;
    }
    void CancelWait() override {
        std::lock_guard lock(mutex_);
        cancel_ = true;
        cancelled_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable cancelled_;
    bool cancel_ = false;
};

}  // namespace novu
