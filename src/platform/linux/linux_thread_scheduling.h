#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "base/result.h"
#include "device/thread_scheduling.h"
#include "platform/linux/realtime_kit.h"

namespace novu {

// The kernel's side of scheduling the calling thread, a seam of its own so the order of the
// attempts can be tested without privileges.
class SchedulerCalls {
public:
    virtual ~SchedulerCalls() = default;

    // The kernel's ID of the calling thread (gettid).
    virtual std::uint64_t ThreadId() = 0;
    // See LimitRealtimeRun (realtime_guard.h).
    virtual Result<std::chrono::microseconds> LimitRealtimeRun(std::chrono::microseconds hard) = 0;
    // SCHED_FIFO at `priority`; granted to root, to a holder of CAP_SYS_NICE, and up to the
    // RLIMIT_RTPRIO soft limit to everyone.
    virtual Result<void> SetFifo(int priority) = 0;
    // The RLIMIT_RTPRIO soft limit.
    virtual int RealtimePriorityLimit() = 0;
    virtual Result<void> SetNice(int nice) = 0;
    // Timed sleeps of the thread wake as close to their deadline as the kernel can.
    virtual void TightenTimerSlack() = 0;
};

// The calls themselves.
class KernelScheduler final : public SchedulerCalls {
public:
    std::uint64_t ThreadId() override;
    Result<std::chrono::microseconds> LimitRealtimeRun(std::chrono::microseconds hard) override;
    Result<void> SetFifo(int priority) override;
    int RealtimePriorityLimit() override;
    Result<void> SetNice(int nice) override;
    void TightenTimerSlack() override;
};

// Thread scheduling on Linux, best first: SCHED_FIFO set directly where the process may;
// real-time through RealtimeKit; a raised priority through RealtimeKit; a negative nice
// level set directly; else nothing. RLIMIT_RTTIME is in force before any real-time attempt,
// within what RealtimeKit accepts.
class LinuxThreadScheduling final : public ThreadScheduling {
public:
    // Real-time priority asked for: above normal programs, below the audio servers, and what
    // RealtimeKit grants by default.
    static constexpr int kPriority = 20;
    // Nice level asked for when real-time is refused; RealtimeKit's floor by default.
    static constexpr int kNice = -15;
    // The longest a real-time thread may run without blocking before it is put back to
    // normal (half of it) or the process is ended (all of it); RealtimeKit's default maximum.
    static constexpr std::chrono::microseconds kRealtimeRunLimit{200'000};

    using ConnectRealtimeKit = std::function<Result<std::unique_ptr<RealtimeKit>>()>;

    // `connect` is called once, by the first thread that needs RealtimeKit.
    LinuxThreadScheduling(std::unique_ptr<SchedulerCalls> calls, ConnectRealtimeKit connect);

    ThreadPriority RequestRealtime(ThreadRole role) override;

private:
    std::optional<ThreadPriority> Direct(std::string& refused);
    std::optional<ThreadPriority> ThroughRealtimeKit(std::string& refused);
    RealtimeKit* Kit(std::string& refused);

    std::mutex mutex_;  // the device threads ask at the same time
    std::unique_ptr<SchedulerCalls> calls_;
    ConnectRealtimeKit connect_;
    bool connected_ = false;
    std::unique_ptr<RealtimeKit> kit_;
    std::string kitError_;
    bool limited_ = false;  // RLIMIT_RTTIME is in force
    std::chrono::microseconds runLimit_{0};
};

}  // namespace novu
