#include "platform/linux/realtime_guard.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <string>

namespace novu {

namespace {

// A signal handler can only reach process-wide state; these are written before the handler
// is installed (and only tightened later) and read by it.
std::atomic<int> demotions{0};
std::atomic<rlim_t> softLimit{RLIM_INFINITY};
std::mutex installing;
bool installed = false;

// Runs on the thread that exceeded the soft limit (the kernel sends SIGXCPU for
// RLIMIT_RTTIME to the thread itself). Only system calls here: they are async-signal-safe.
void OnCpuLimit(int signal) {
    const int saved = errno;
    const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
    if (policy == SCHED_FIFO || policy == SCHED_RR) {
        const sched_param normal{};
        sched_setscheduler(0, SCHED_OTHER, &normal);
        demotions.fetch_add(1);
        // The kernel raised the soft limit by a second when it sent the signal; the next
        // runaway thread must be caught as early as this one.
        rlimit limit{};
        if (getrlimit(RLIMIT_RTTIME, &limit) == 0) {
            limit.rlim_cur = softLimit.load();
            setrlimit(RLIMIT_RTTIME, &limit);
        }
    } else {
        // Not a real-time thread: the signal is about RLIMIT_CPU, whose meaning stays.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
    errno = saved;
}

Error SystemError(const char* call) {
    return MakeError(Fault::System, std::string(call) + ": " + std::strerror(errno));
}

}  // namespace

Result<std::chrono::microseconds> LimitRealtimeRun(std::chrono::microseconds hard) {
    std::lock_guard lock(installing);
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0) {
        return SystemError("getrlimit(RLIMIT_RTTIME)");
    }
    const auto wanted = static_cast<rlim_t>(hard.count());
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > wanted) {
        limit.rlim_max = wanted;
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > limit.rlim_max / 2) {
        limit.rlim_cur = limit.rlim_max / 2;
    }
    softLimit.store(limit.rlim_cur);
    if (!installed) {
        struct sigaction action {};
        action.sa_handler = OnCpuLimit;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (sigaction(SIGXCPU, &action, nullptr) != 0) {
            return SystemError("sigaction(SIGXCPU)");
        }
        installed = true;
    }
    if (setrlimit(RLIMIT_RTTIME, &limit) != 0) {
        return SystemError("setrlimit(RLIMIT_RTTIME)");
    }
    return std::chrono::microseconds(static_cast<std::int64_t>(limit.rlim_max));
}

int RealtimeDemotions() {
    return demotions.load();
}

}  // namespace novu
