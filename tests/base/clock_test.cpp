/*
 * Tests VirtualClock's simulated time: sleeps that finish at once and are recorded, auto-reset
 * events, and threads that join through ClockParticipation so time moves only when every
 * participant is blocked. It also tests that RealClock meets its deadlines and adapts its spin
 * margin to an injected late sleep.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "base/real_clock.h"
#include "base/virtual_clock.h"

namespace novu {
namespace {

TEST(VirtualClock, SleepsAdvanceAtOnceAndAreRecorded) {
    VirtualClock clock;
    clock.SleepFor(Ms(4));
    clock.Advance(Ms(1));
    clock.SleepUntil(Ms(7));
    // Tracing the calls: sleeping 4 reaches 4, Advance makes it 5, and SleepUntil(7) records a 2
    // ms sleep starting at 5. SleepUntil(3) is still recorded, with length 0.
    clock.SleepUntil(Ms(3));  // a deadline in the past does not move time back
    EXPECT_EQ(clock.Now(), Ms(7));
    const auto sleeps = clock.Sleeps();
    ASSERT_EQ(sleeps.size(), 3u);
    EXPECT_EQ(sleeps[0].start, Ms(0));
    EXPECT_EQ(sleeps[0].length, Ms(4));
    EXPECT_EQ(sleeps[1].start, Ms(5));
    EXPECT_EQ(sleeps[1].length, Ms(2));
    EXPECT_EQ(sleeps[2].length, Ms(0));
}

TEST(VirtualClock, AWaitEndsAtItsDeadlineOrWhenRaised) {
    VirtualClock clock;
    ClockEvent event;
    // Nobody raised the event, so the wait runs to its 20 ms deadline and returns false.
    EXPECT_FALSE(clock.WaitFor(event, Ms(20)));
    EXPECT_EQ(clock.Now(), Ms(20));
    clock.Raise(event);  // raised before the wait: not lost
    EXPECT_TRUE(clock.WaitFor(event, Ms(50)));
    // An event raised earlier ends the wait at once; no time passes.
    EXPECT_EQ(clock.Now(), Ms(20));
    // The previous wait consumed the raise, so this wait times out again.
    EXPECT_FALSE(clock.WaitFor(event, Ms(30)));  // auto-reset
}

TEST(VirtualClock, ThreadsMeetAtTheTimesTheirSleepsName) {
    VirtualClock clock;
    ClockEvent handOver;
    TimePoint woken{};
    TimePoint finished{};
    // Both threads join before either touches the clock.
    std::atomic<int> joined{0};
    const auto start = [&] {
        ++joined;
        while (joined < 2) {
            std::this_thread::yield();
        }
    };
    std::thread consumer([&] {
        ClockParticipation participation(clock);
        start();
        clock.WaitFor(handOver, std::nullopt);
        woken = clock.Now();
        clock.SleepFor(Ms(3));
        finished = clock.Now();
    });
    std::thread producer([&] {
        ClockParticipation participation(clock);
        start();
        clock.SleepFor(Ms(5));
        clock.Raise(handOver);
        clock.SleepFor(Ms(100));
    });
    consumer.join();
    producer.join();
    // The consumer waits while the producer sleeps to 5 and raises the event. The consumer wakes
    // at 5 and sleeps 3 to reach 8, and the producer's 100 ms sleep ends at 105.
    EXPECT_EQ(woken, Ms(5));
    EXPECT_EQ(finished, Ms(8));
    EXPECT_EQ(clock.Now(), Ms(105));
}

TEST(VirtualClock, TimeStandsStillWhileAParticipantWorks) {
    VirtualClock clock;
    std::atomic<bool> workerJoined{false};
    std::atomic<bool> sleeperWaiting{false};
    TimePoint seenByWorker{Ms(-1)};
    TimePoint sleeperWoke{};
    std::thread worker([&] {
        ClockParticipation participation(clock);
        workerJoined = true;
        // Work (in real time) while the other participant sleeps: its sleep must not end.
        while (!sleeperWaiting) {
            std::this_thread::yield();
        }
        // The worker spends 20 ms of real time busy but never blocked on the clock, so the
        // sleeper's 10 ms virtual sleep cannot end and Now stays at 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        seenByWorker = clock.Now();
    });
    // The sleeper starts only after the worker participates, so its sleep is held back by the
    // worker.
    while (!workerJoined) {
        std::this_thread::yield();
    }
    std::thread sleeper([&] {
        ClockParticipation participation(clock);
        sleeperWaiting = true;
        clock.SleepFor(Ms(10));
        sleeperWoke = clock.Now();
    });
    worker.join();
    sleeper.join();
    EXPECT_EQ(seenByWorker, Ms(0));
    EXPECT_EQ(sleeperWoke, Ms(10));
}

TEST(RealClock, WakesNoEarlierThanItsDeadline) {
    RealClock clock;
    const TimePoint deadline = clock.Now() + Ms(2);
    clock.SleepUntil(deadline);
    EXPECT_GE(clock.Now(), deadline);
    ClockEvent event;
    // With no raise, the wait times out at its deadline; after Raise, a wait with no deadline
    // returns true.
    EXPECT_FALSE(clock.WaitFor(event, clock.Now() + Ms(1)));
    clock.Raise(event);
    EXPECT_TRUE(clock.WaitFor(event, std::nullopt));
}

// A sleep that wakes `LateMs` after the point it was given, as on a busy machine.
template <int LateMs>
void LateSleep(std::chrono::steady_clock::time_point until) {
    std::this_thread::sleep_until(until + std::chrono::milliseconds(LateMs));
}

TEST(RealClock, SpinFollowsTheThreadsLatenessWithinItsBound) {
    // A thread of its own: the lateness measured belongs to the thread.
    std::thread([] {
        // The injected sleep wakes 3 ms late, but a 1 ms bound caps the spin margin at 1 ms.
        RealClock bounded(RealClockOptions{LateSleep<3>, Ms(1)});
        bounded.SleepFor(Ms(5));
        EXPECT_EQ(bounded.SpinMargin(), Ms(1));

        // With a 10 ms bound, the margin can grow to cover the 3 ms lateness, and the deadline is
        // still met.
        RealClock roomy(RealClockOptions{LateSleep<3>, Ms(10)});
        const TimePoint deadline = roomy.Now() + Ms(20);
        roomy.SleepUntil(deadline);
        EXPECT_GE(roomy.Now(), deadline);
        EXPECT_GE(roomy.SpinMargin(), Ms(3));
    }).join();
}

}  // namespace
}  // namespace novu
