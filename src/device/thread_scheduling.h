#pragma once

#include <string>
#include <string_view>

namespace novu {

// The threads that ask the platform for more timely scheduling than normal: a played step or
// a press handed on late is felt in the game at once.
enum class ThreadRole { DeviceEvents, KeyPressService };

// What a thread obtained, best first.
enum class SchedulingLevel { Realtime, HighPriority, Normal };

struct ThreadPriority {
    SchedulingLevel level = SchedulingLevel::Normal;
    // The real-time priority (Realtime) or the nice level (HighPriority); 0 otherwise.
    int value = 0;
    // Who granted it ("SCHED_FIFO", "RealtimeKit", "setpriority"); empty for Normal.
    std::string grantedBy;
    // Why nothing better was obtained; empty when real-time was.
    std::string refused;

    bool operator==(const ThreadPriority&) const = default;
};

// "device event thread", "key-press service thread".
std::string_view RoleName(ThreadRole role);
// One line for a log or a listing, e.g. "real-time, SCHED_FIFO priority 20".
std::string Describe(const ThreadPriority& priority);

// The thread-scheduling seam. A device thread asks once, from its own body, before it starts
// working; the backend gives what the platform allows and says what that was. Nothing is
// taken away later by the caller: a thread that obtained nothing runs on as before.
class ThreadScheduling {
public:
    virtual ~ThreadScheduling() = default;
    // For the calling thread.
    virtual ThreadPriority RequestRealtime(ThreadRole role) = 0;
};

// For platforms without a backend, and for tests: every thread stays as it is.
class NoThreadScheduling final : public ThreadScheduling {
public:
    ThreadPriority RequestRealtime(ThreadRole role) override;
};

}  // namespace novu
