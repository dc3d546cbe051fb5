/*
 * Runs the onRequest callback on the guard's own thread when a termination request is received,
 * and cancels and joins that thread when the guard is destroyed.
 */
#include "termination_guard.h"

#include "platform/backends.h"

namespace novu::ctl {

TerminationGuard::TerminationGuard(std::function<void()> onRequest)
    : requests_(MakeTerminationRequests()) {
    waiter_ = std::thread([this, onRequest = std::move(onRequest)] {
        // The callback is skipped when Wait returns false, as after CancelWait, or when onRequest
        // is empty.
        if (requests_->Wait() && onRequest) {
            onRequest();
        }
    });
}

TerminationGuard::~TerminationGuard() {
    requests_->CancelWait();
    waiter_.join();
}

std::string StoppedMessage(const std::string& request) {
    return "stopped by " + request + ": the mouse was closed and holds no key or button";
}

}  // namespace novu::ctl
