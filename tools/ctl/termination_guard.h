#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/termination_requests.h"

namespace novu::ctl {

// A long command's watch for SIGTERM, SIGINT and SIGHUP: the first request calls `onRequest`
// on a thread of the guard's own, so the command can wind down the way the window closes (a
// playing macro lets go of what it holds, the mouse hears Finish, Idle and CloseDevice); a
// second request ends the tool at once.
class TerminationGuard {
public:
    explicit TerminationGuard(std::function<void()> onRequest = {});
    ~TerminationGuard();
    TerminationGuard(const TerminationGuard&) = delete;
    TerminationGuard& operator=(const TerminationGuard&) = delete;

    // What was asked ("SIGTERM"), empty while nothing was.
    std::string Received() const { return requests_->Received(); }

private:
    std::unique_ptr<TerminationRequests> requests_;
    std::thread waiter_;
};

// The message of a command that was asked to end, before it could complete.
std::string StoppedMessage(const std::string& request);

}  // namespace novu::ctl
