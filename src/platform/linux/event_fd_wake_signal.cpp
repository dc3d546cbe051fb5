#include "platform/linux/event_fd_wake_signal.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace novu {

EventFdWakeSignal::EventFdWakeSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

void EventFdWakeSignal::Raise() {
    if (fd_.Valid()) {
        const std::uint64_t one = 1;
        // A full counter (never reached) still leaves the descriptor readable.
        (void)!write(fd_.Get(), &one, sizeof one);
    }
}

void EventFdWakeSignal::Clear() {
    if (fd_.Valid()) {
        std::uint64_t count = 0;
        // Nothing to read (a spurious wake-up) leaves nothing to clear.
        (void)!read(fd_.Get(), &count, sizeof count);
    }
}

}  // namespace novu
