#pragma once

#include <string>

namespace novu {

// The system asking the program to end: a logout, a kill, Ctrl+C, a closed terminal (SIGTERM,
// SIGINT and SIGHUP on Linux). The first request is only noted, and a descriptor turns
// readable, so the program runs its closing sequence on its own thread, where it is safe to;
// a second request ends the process at once, as if nothing had been caught.
//
// One watcher per process: requests reach the process, not an object. Destroying it gives
// the signals back their previous handling.
class TerminationRequests {
public:
    virtual ~TerminationRequests() = default;

    // Readable once a request arrived; -1 when the system delivers none.
    virtual int Descriptor() const = 0;
    // What was asked first ("SIGTERM"), empty while nothing was.
    virtual std::string Received() const = 0;

    // For programs without an event loop: blocks until a request arrives (true) or another
    // thread calls CancelWait (false; every later Wait too).
    virtual bool Wait() = 0;
    virtual void CancelWait() = 0;
};

}  // namespace novu
