#pragma once

#include <signal.h>

#include <array>

#include "platform/termination_requests.h"

namespace novu {

// SIGTERM, SIGINT and SIGHUP through a self-pipe: the handler only writes one byte, the one
// thing a signal handler may safely do here.
class SignalTerminationRequests final : public TerminationRequests {
public:
    SignalTerminationRequests();
    ~SignalTerminationRequests() override;
    SignalTerminationRequests(const SignalTerminationRequests&) = delete;
    SignalTerminationRequests& operator=(const SignalTerminationRequests&) = delete;

    int Descriptor() const override { return readEnd_; }
    std::string Received() const override;
    bool Wait() override;
    void CancelWait() override;

private:
    int readEnd_ = -1;
    int writeEnd_ = -1;
    int cancelRead_ = -1;
    int cancelWrite_ = -1;
    std::array<struct sigaction, 3> previous_{};
};

}  // namespace novu
