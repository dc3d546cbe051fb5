#include "platform/linux/signal_termination_requests.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace novu {

namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

// A signal handler reaches no object: the pipe's write end and the first signal are state of
// the process, set while one watcher exists.
std::atomic<int> gWriteEnd{-1};
std::atomic<int> gFirst{0};
static_assert(std::atomic<int>::is_always_lock_free, "used from a signal handler");

extern "C" void OnTerminationSignal(int signo) {
    int none = 0;
    if (!gFirst.compare_exchange_strong(none, signo)) {
        // Asked again while the closing sequence runs: end now, the way the signal's own
        // action would.
        ::signal(signo, SIG_DFL);
        ::raise(signo);
        return;
    }
    const int savedErrno = errno;
    const char byte = 1;
    // Nothing can be done about a full pipe here, and one byte is all the reader needs.
    (void)!::write(gWriteEnd.load(), &byte, 1);
    errno = savedErrno;
}

}  // namespace

SignalTerminationRequests::SignalTerminationRequests() {
    int ends[2];
    int cancel[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;  // no descriptor: the signals keep their default handling
    }
    if (::pipe2(cancel, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    cancelRead_ = cancel[0];
    cancelWrite_ = cancel[1];
    gFirst.store(0);
    gWriteEnd.store(writeEnd_);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    // Other threads' blocking calls carry on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &action, &previous_[i]);
    }
}

SignalTerminationRequests::~SignalTerminationRequests() {
    if (readEnd_ < 0) {
        return;
    }
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], &previous_[i], nullptr);
    }
    gWriteEnd.store(-1);
    for (const int end : {readEnd_, writeEnd_, cancelRead_, cancelWrite_}) {
        ::close(end);
    }
}

bool SignalTerminationRequests::Wait() {
    pollfd watched[2] = {{readEnd_, POLLIN, 0}, {cancelRead_, POLLIN, 0}};
    for (;;) {
        if (readEnd_ < 0) {
            return false;
        }
        const int ready = ::poll(watched, 2, -1);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready < 0 || (watched[1].revents & POLLIN) != 0) {
            return false;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            return true;
        }
    }
}

void SignalTerminationRequests::CancelWait() {
    if (cancelWrite_ < 0) {
        return;
    }
    const char byte = 1;
    // One byte in the pipe keeps every later poll readable: a full pipe is as good.
    (void)!::write(cancelWrite_, &byte, 1);
}

std::string SignalTerminationRequests::Received() const {
    switch (gFirst.load()) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return {};
    }
}

}  // namespace novu
