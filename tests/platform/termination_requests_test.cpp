/*
 * Checks the termination-request object that MakeTerminationRequests returns. A first SIGTERM,
 * SIGINT or SIGHUP makes its descriptor readable and is reported by name, and the process lives
 * on. A second signal ends the process. SIGTERM's previous handling is restored once the object is
 * destroyed. Each loop pass builds a fresh object, so its handlers must be installed on creation
 * and removed on destruction.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>

#include "platform/backends.h"

namespace novu {
namespace {

// With a zero timeout, poll only checks the descriptor and does not wait: it returns 1 when data
// is waiting and 0 when not.
bool Readable(int descriptor) {
    pollfd watched{descriptor, POLLIN, 0};
    return ::poll(&watched, 1, 0) == 1;
}

TEST(TerminationRequests, EachSignalIsOnlyNotedTheFirstTime) {
    for (const int signo : {SIGTERM, SIGINT, SIGHUP}) {
        const auto requests = MakeTerminationRequests();
        ASSERT_GE(requests->Descriptor(), 0);
        EXPECT_FALSE(Readable(requests->Descriptor()));
        EXPECT_EQ(requests->Received(), "");

        ASSERT_EQ(::raise(signo), 0);  // the process lives on
        EXPECT_TRUE(Readable(requests->Descriptor()));
        EXPECT_EQ(requests->Received(), signo == SIGTERM  ? "SIGTERM"
                                        : signo == SIGINT ? "SIGINT"
                                                          : "SIGHUP");
    }
}

TEST(TerminationRequests, ASecondSignalEndsTheProcessAtOnce) {
    // EXPECT_EXIT runs the block in a child process, so the kill by the second signal ends only
    // that child.
    EXPECT_EXIT(
        {
            const auto requests = MakeTerminationRequests();
            ::raise(SIGINT);
            ::raise(SIGTERM);
            std::_Exit(0);  // not reached
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

TEST(TerminationRequests, TheSignalsGetTheirOwnHandlingBackAfterwards) {
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    { const auto requests = MakeTerminationRequests(); }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
}  // namespace novu
