/*
 * Raises a device thread's scheduling on Linux, trying each way in turn. First comes direct
 * SCHED_FIFO, allowed only once the real-time run time is capped, then RealtimeKit real-time or
 * niceness, then plain setpriority, and last Normal. The kernel calls sit behind SchedulerCalls,
 * with KernelScheduler making the real ones. One mutex serialises requests, because the run limit
 * and the kit connection are set up once and shared by every later call. Each way that fails adds
 * its reason to the text returned with the result.
 */
#include "platform/linux/linux_thread_scheduling.h"

#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/linux/realtime_guard.h"

namespace novu {

namespace {

Error SystemError(const std::string& call) {
    return MakeError(Fault::System, call + ": " + std::strerror(errno));
}

// Reasons are joined with "; ": noting "a" and then "b" gives "a; b".
void Note(std::string& refused, const std::string& reason) {
    if (!refused.empty()) {
        refused += "; ";
    }
    refused += reason;
}

}  // namespace

std::uint64_t KernelScheduler::ThreadId() {
    return static_cast<std::uint64_t>(syscall(SYS_gettid));
}

Result<std::chrono::microseconds> KernelScheduler::LimitRealtimeRun(
    std::chrono::microseconds hard) {
    return novu::LimitRealtimeRun(hard);
}

Result<void> KernelScheduler::SetFifo(int priority) {
    // Reset on fork: a program started from this thread must not inherit real-time.
    const sched_param param{priority};
    // Pid 0 means the calling thread here.
    if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &param) != 0) {
        return SystemError("SCHED_FIFO");
    }
    return Ok();
}

int KernelScheduler::RealtimePriorityLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0) {
        return 0;
    }
    // An unlimited RLIMIT_RTPRIO counts as 99, the top SCHED_FIFO priority. A failed query counts
    // as 0, which Direct takes as no allowance.
    return limit.rlim_cur == RLIM_INFINITY ? 99 : static_cast<int>(limit.rlim_cur);
}

Result<void> KernelScheduler::SetNice(int nice) {
    // On Linux the nice level belongs to the thread named by its ID.
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(ThreadId()), nice) != 0) {
        return SystemError("setpriority");
    }
    return Ok();
}

void KernelScheduler::TightenTimerSlack() {
    // Normal threads get 50 µs of slack on every timed sleep; real-time threads none.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
}

LinuxThreadScheduling::LinuxThreadScheduling(std::unique_ptr<SchedulerCalls> calls,
                                             ConnectRealtimeKit connect)
    : calls_(std::move(calls)), connect_(std::move(connect)) {}

ThreadPriority LinuxThreadScheduling::RequestRealtime(ThreadRole) {
    std::lock_guard lock(mutex_);
    // The slack is tightened on every request, even when no priority is raised afterwards.
    calls_->TightenTimerSlack();
    std::string refused;
    // The run limit is set once per process. A failed attempt is retried on the next request, and
    // until one succeeds both direct SCHED_FIFO and kit real-time are skipped.
    if (!limited_) {
        const Result<std::chrono::microseconds> limit = calls_->LimitRealtimeRun(kRealtimeRunLimit);
        if (limit) {
            limited_ = true;
            runLimit_ = *limit;
        } else {
            Note(refused, "no real-time without RLIMIT_RTTIME: " + limit.error().message);
        }
    }
    if (limited_) {
        if (auto direct = Direct(refused)) {
            return *direct;
        }
    }
    if (auto kit = ThroughRealtimeKit(refused)) {
        return *kit;
    }
    // Last resort: the result is HighPriority, but it still carries every reason the earlier ways
    // gave.
    if (calls_->SetNice(kNice)) {
        return ThreadPriority{SchedulingLevel::HighPriority, kNice, "setpriority", refused};
    }
    Note(refused, "no raised priority either");
    // Every way failed; the thread stays Normal, and the reasons say why.
    return ThreadPriority{SchedulingLevel::Normal, 0, {}, refused};
}

std::optional<ThreadPriority> LinuxThreadScheduling::Direct(std::string& refused) {
    Result<void> fifo = calls_->SetFifo(kPriority);
    if (fifo) {
        return ThreadPriority{SchedulingLevel::Realtime, kPriority, "SCHED_FIFO", {}};
    }
    // Without the capability, RLIMIT_RTPRIO allows priorities up to its value.
    const int allowed = std::min(calls_->RealtimePriorityLimit(), kPriority);
    if (allowed >= 1 && allowed < kPriority) {
        if (calls_->SetFifo(allowed)) {
            return ThreadPriority{SchedulingLevel::Realtime, allowed, "SCHED_FIFO", {}};
        }
    }
    // The first attempt's message is reported, even when the retry at a lower priority also
    // failed.
    Note(refused, fifo.error().message);
    return std::nullopt;
}

RealtimeKit* LinuxThreadScheduling::Kit(std::string& refused) {
    // The connector runs at most once. A failure is remembered, and its message is noted again on
    // every later request without reconnecting.
    if (!connected_) {
        connected_ = true;
        Result<std::unique_ptr<RealtimeKit>> kit =
            connect_ ? connect_() : MakeError(Fault::System, "no RealtimeKit");
        if (kit) {
            kit_ = std::move(*kit);
        } else {
            kitError_ = kit.error().message;
        }
    }
    if (!kit_) {
        Note(refused, kitError_);
    }
    return kit_.get();
}

std::optional<ThreadPriority> LinuxThreadScheduling::ThroughRealtimeKit(std::string& refused) {
    RealtimeKit* kit = Kit(refused);
    if (kit == nullptr) {
        return std::nullopt;
    }
    const std::uint64_t thread = calls_->ThreadId();
    if (limited_) {
        // The service refuses a process whose limit is above its own maximum.
        const Result<std::int64_t> most = kit->RTTimeUSecMax();
        // The run limit is lowered to the service's maximum when that is smaller: a maximum of
        // 200000 µs below runLimit_ sets the limit to 200000. If the lowering fails, the old limit
        // is kept and the request is still made.
        if (most && *most > 0 && std::chrono::microseconds(*most) < runLimit_) {
            const Result<std::chrono::microseconds> limit =
                calls_->LimitRealtimeRun(std::chrono::microseconds(*most));
            if (limit) {
                runLimit_ = *limit;
            }
        }
        const Result<int> highest = kit->MaxRealtimePriority();
        // The priority is capped at the service's highest. If that cannot be read, kPriority is
        // asked for as is.
        const int priority = highest ? std::min(*highest, kPriority) : kPriority;
        if (priority >= 1) {
            const Result<void> made =
                kit->MakeThreadRealtime(thread, static_cast<std::uint32_t>(priority));
            if (made) {
                return ThreadPriority{SchedulingLevel::Realtime, priority, "RealtimeKit", {}};
            }
            Note(refused, made.error().message);
        }
    }
    const Result<int> lowest = kit->MinNiceLevel();
    // The less negative of the service's minimum and kNice wins: if the service allows only -10
    // and kNice is lower, -10 is asked. A nice level of 0 or above would raise nothing, so it is
    // skipped.
    const int nice = lowest ? std::max(*lowest, kNice) : kNice;
    if (nice < 0) {
        const Result<void> made = kit->MakeThreadHighPriority(thread, nice);
        if (made) {
            return ThreadPriority{SchedulingLevel::HighPriority, nice, "RealtimeKit", refused};
        }
        Note(refused, made.error().message);
    }
    // Returning nullopt makes RequestRealtime fall back to setpriority.
    return std::nullopt;
}

}  // namespace novu
