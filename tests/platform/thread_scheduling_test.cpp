// Thread scheduling on Linux: the order of the attempts against a fake kernel and a fake
// RealtimeKit; the sd-bus client against a fake RealtimeKit service on a private connection
// (no system bus runs where the tests run); and the kernel's own RLIMIT_RTTIME taking
// real-time away from a stuck playback, in a child process.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/real_clock.h"
#include "config/settings_store.h"
#include "device/fake_macro_sources.h"
#include "device/feature_transport.h"
#include "device/playback.h"
#include "platform/linux/linux_thread_scheduling.h"
#include "platform/linux/realtime_guard.h"
#include "platform/linux/realtime_kit.h"

namespace novu {
namespace {

using std::chrono::microseconds;

// --- The order of the attempts --------------------------------------------------------------

struct Kernel {
    // When false, LimitRealtimeRun fails. The NoRealtimeWithoutTheRunLimit case then expects
    // neither a fifo call nor a RealtimeKit real-time call.
    bool limitAllowed = true;
    // Grants SCHED_FIFO at any priority. When false, only priorities up to rtprio are granted.
    bool fifoAllowed = false;
    // Returned as RealtimePriorityLimit. With 0, any fifo request above 0 is refused. With 5, a
    // refused fifo 20 is retried as fifo 5.
    int rtprio = 0;
    bool niceAllowed = false;
    // What happened, in order: "limit 200000", "fifo 20", "nice -15".
    std::vector<std::string> calls{};
};

// Records every limit, fifo and nice request into the shared Kernel, in order, and reports thread
// id 4242, which every RealtimeKit call is then expected to carry.
class FakeKernel final : public SchedulerCalls {
public:
    explicit FakeKernel(Kernel& kernel) : k_(kernel) {}
    std::uint64_t ThreadId() override { return 4242; }
    // Grants exactly the hard limit asked for, so the recorded value is the scheduler's own
    // request: 200000 on the first attempt, or a smaller maximum taken from RealtimeKit.
    Result<microseconds> LimitRealtimeRun(microseconds hard) override {
        k_.calls.push_back("limit " + std::to_string(hard.count()));
        if (!k_.limitAllowed) {
            return MakeError(Fault::System, "setrlimit refused");
        }
        return hard;
    }
    Result<void> SetFifo(int priority) override {
        k_.calls.push_back("fifo " + std::to_string(priority));
        // Example: rtprio 5 and fifoAllowed false refuse fifo 20 (20 > 5) and grant fifo 5.
        const bool granted = k_.fifoAllowed || priority <= k_.rtprio;
        return granted ? Ok() : Result<void>(MakeError(Fault::System, "SCHED_FIFO refused"));
    }
    int RealtimePriorityLimit() override { return k_.rtprio; }
    Result<void> SetNice(int nice) override {
        k_.calls.push_back("nice " + std::to_string(nice));
        return k_.niceAllowed ? Ok() : Result<void>(MakeError(Fault::System, "nice refused"));
    }
    void TightenTimerSlack() override {}

private:
    Kernel& k_;
};

// How the fake RealtimeKit answers. With present false, the connect factory returns an error, as
// when no system bus can be reached. The maxima defaults match the first direct requests, fifo 20
// and nice -15.
struct Kit {
    bool present = true;
    bool realtimeAllowed = true;
    bool highPriorityAllowed = true;
    int maxPriority = 20;
    int minNice = -15;
    std::int64_t rttimeMax = 200'000;
};

// Appends its requests to the Kernel's call list, not a list of its own, so one vector shows
// kernel and RealtimeKit attempts interleaved in the order they happened.
class FakeKit final : public RealtimeKit {
public:
    FakeKit(Kit& kit, Kernel& kernel) : kit_(kit), kernel_(kernel) {}
    Result<int> MaxRealtimePriority() override { return kit_.maxPriority; }
    Result<int> MinNiceLevel() override { return kit_.minNice; }
    Result<std::int64_t> RTTimeUSecMax() override { return kit_.rttimeMax; }
    Result<void> MakeThreadRealtime(std::uint64_t thread, std::uint32_t priority) override {
        kernel_.calls.push_back("kit realtime " + std::to_string(thread) + " " +
                                std::to_string(priority));
        return kit_.realtimeAllowed ? Ok() : Result<void>(MakeError(Fault::System, "refused"));
    }
    Result<void> MakeThreadHighPriority(std::uint64_t thread, std::int32_t nice) override {
        kernel_.calls.push_back("kit nice " + std::to_string(thread) + " " + std::to_string(nice));
        return kit_.highPriorityAllowed ? Ok() : Result<void>(MakeError(Fault::System, "refused"));
    }

private:
    Kit& kit_;
    Kernel& kernel_;
};

// One row of the attempt table: the setup of both fakes, the expected level, value and granter,
// and the exact sequence of calls. The name becomes the test's name.
struct OrderCase {
    const char* name;
    Kernel kernel;
    Kit kit;
    SchedulingLevel level;
    int value;
    const char* grantedBy;
    std::vector<std::string> calls;
};

class AttemptOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(AttemptOrderTest, BestGrantedFirstWithTheRunLimitInForce) {
    // A local copy, so the fakes hold references into this copy and record into c.kernel.calls,
    // which is compared at the end.
    OrderCase c = GetParam();
    // The second argument is the connect factory that LinuxThreadScheduling calls to reach
    // RealtimeKit. Returning an error stands for a missing bus.
    LinuxThreadScheduling scheduling(
        std::make_unique<FakeKernel>(c.kernel), [&c]() -> Result<std::unique_ptr<RealtimeKit>> {
            if (!c.kit.present) {
                return MakeError(Fault::System, "no system bus");
            }
            return std::unique_ptr<RealtimeKit>(std::make_unique<FakeKit>(c.kit, c.kernel));
        });
    const ThreadPriority got = scheduling.RequestRealtime(ThreadRole::KeyPressService);
    EXPECT_EQ(got.level, c.level);
    EXPECT_EQ(got.value, c.value);
    EXPECT_EQ(got.grantedBy, c.grantedBy);
    // A Realtime result must come with no refusal text, and every lower level must carry the
    // reasons why the better attempts were refused.
    EXPECT_EQ(got.refused.empty(), c.level == SchedulingLevel::Realtime) << got.refused;
    EXPECT_EQ(c.kernel.calls, c.calls);
}

// Traced example, RealtimeKitWithinItsMaxima: limit 200000 is set; fifo 20 is refused with rtprio
// 0; the kit's 100000 is below 200000, so limit 100000 is set before asking; then kit realtime is
// asked at the kit's maximum, 15.
INSTANTIATE_TEST_SUITE_P(
    Linux, AttemptOrderTest,
    ::testing::Values(
        OrderCase{"FifoDirectlyWithoutTheBus",
                  Kernel{.fifoAllowed = true},
                  Kit{},
                  SchedulingLevel::Realtime,
                  20,
                  "SCHED_FIFO",
                  {"limit 200000", "fifo 20"}},
        OrderCase{"FifoWithinRtprio",
                  Kernel{.rtprio = 5},
                  Kit{},
                  SchedulingLevel::Realtime,
                  5,
                  "SCHED_FIFO",
                  {"limit 200000", "fifo 20", "fifo 5"}},
        // The service's smaller run limit is put in force before it is asked.
        OrderCase{"RealtimeKitWithinItsMaxima",
                  Kernel{},
                  Kit{.maxPriority = 15, .rttimeMax = 100'000},
                  SchedulingLevel::Realtime,
                  15,
                  "RealtimeKit",
                  {"limit 200000", "fifo 20", "limit 100000", "kit realtime 4242 15"}},
        OrderCase{"RealtimeKitHighPriorityWhenRealtimeIsRefused",
                  Kernel{},
                  Kit{.realtimeAllowed = false, .minNice = -11},
                  SchedulingLevel::HighPriority,
                  -11,
                  "RealtimeKit",
                  {"limit 200000", "fifo 20", "kit realtime 4242 20", "kit nice 4242 -11"}},
        OrderCase{"NiceDirectlyWithoutTheBus",
                  Kernel{.niceAllowed = true},
                  Kit{.present = false},
                  SchedulingLevel::HighPriority,
                  -15,
                  "setpriority",
                  {"limit 200000", "fifo 20", "nice -15"}},
        // Real-time is never asked for while the kernel would not watch it.
        OrderCase{"NoRealtimeWithoutTheRunLimit",
                  Kernel{.limitAllowed = false, .fifoAllowed = true},
                  Kit{},
                  SchedulingLevel::HighPriority,
                  -15,
                  "RealtimeKit",
                  {"limit 200000", "kit nice 4242 -15"}},
        OrderCase{
            "NothingGranted",
            Kernel{},
            Kit{.realtimeAllowed = false, .highPriorityAllowed = false},
            SchedulingLevel::Normal,
            0,
            "",
            {"limit 200000", "fifo 20", "kit realtime 4242 20", "kit nice 4242 -15", "nice -15"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

// Two requests with one factory: the factory runs once, and limit 200000 appears only before the
// first request. The second request goes straight to fifo 20 and kit realtime again.
TEST(LinuxThreadScheduling, ConnectsToTheBusOnceAndSetsTheLimitOnce) {
    Kernel kernel;
    Kit kit;
    int connects = 0;
    LinuxThreadScheduling scheduling(
        std::make_unique<FakeKernel>(kernel), [&]() -> Result<std::unique_ptr<RealtimeKit>> {
            ++connects;
            return std::unique_ptr<RealtimeKit>(std::make_unique<FakeKit>(kit, kernel));
        });
    EXPECT_EQ(scheduling.RequestRealtime(ThreadRole::DeviceEvents).grantedBy, "RealtimeKit");
    EXPECT_EQ(scheduling.RequestRealtime(ThreadRole::KeyPressService).grantedBy, "RealtimeKit");
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(kernel.calls,
              (std::vector<std::string>{"limit 200000", "fifo 20", "kit realtime 4242 20",
                                        "fifo 20", "kit realtime 4242 20"}));
}

// --- The sd-bus client against a fake service -----------------------------------------------

// What the fake RealtimeKit service answers, and what it was asked: "realtime <thread>
// <priority>", "nice <thread> <level>".
struct ServiceState {
    // Deliberately different from the Kit defaults (15, -11, 100000), so matching values prove
    // they were read over the bus.
    std::int32_t maxPriority = 15;
    std::int32_t minNice = -11;
    std::int64_t rttimeMax = 100'000;
    bool refuseRealtime = false;

    std::mutex mutex;  // the service runs on a thread of its own
    std::vector<std::string> calls;

    // Called from the serving thread's handlers while the test thread may read, so both this and
    // Calls take the lock.
    void Note(std::string call) {
        std::lock_guard lock(mutex);
        calls.push_back(std::move(call));
    }
    // Returns a copy made under the lock, so the caller compares a snapshot that no later handler
    // call can change.
    std::vector<std::string> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
};

// One getter for all three properties. RTTimeUSecMax is appended as a 64-bit x; any other name is
// appended as a 32-bit i and falls to minNice unless it is MaxRealtimePriority. The vtable only
// routes MinNiceLevel there.
int GetProperty(sd_bus*, const char*, const char*, const char* property, sd_bus_message* reply,
                void* state, sd_bus_error*) {
    const auto& s = *static_cast<ServiceState*>(state);
    if (std::string_view(property) == "RTTimeUSecMax") {
        return sd_bus_message_append(reply, "x", s.rttimeMax);
    }
    return sd_bus_message_append(
        reply, "i",
        std::string_view(property) == "MaxRealtimePriority" ? s.maxPriority : s.minNice);
}

// Reads the thread id as t (uint64) and the priority as u (uint32), as the vtable declares. A
// message that does not match returns -EINVAL to sd-bus.
int MakeRealtime(sd_bus_message* m, void* state, sd_bus_error* error) {
    auto& s = *static_cast<ServiceState*>(state);
    std::uint64_t thread = 0;
    std::uint32_t priority = 0;
    if (sd_bus_message_read(m, "tu", &thread, &priority) < 0) {
        return -EINVAL;
    }
    // A refusal replies with an access-denied error carrying this text, and is not noted, so the
    // call list stays unchanged.
    if (s.refuseRealtime) {
        return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "Operation not permitted");
    }
    s.Note("realtime " + std::to_string(thread) + " " + std::to_string(priority));
    return sd_bus_reply_method_return(m, "");
}

// Same as MakeRealtime with signature ti: a uint64 thread id and an int32 nice level. This method
// has no refusal switch.
int MakeHighPriority(sd_bus_message* m, void* state, sd_bus_error*) {
    auto& s = *static_cast<ServiceState*>(state);
    std::uint64_t thread = 0;
    std::int32_t nice = 0;
    if (sd_bus_message_read(m, "ti", &thread, &nice) < 0) {
        return -EINVAL;
    }
    s.Note("nice " + std::to_string(thread) + " " + std::to_string(nice));
    return sd_bus_reply_method_return(m, "");
}

// These names and signatures are what SdBusRealtimeKit sends and reads. A mismatch makes its calls
// fail rather than reach the handlers.
const sd_bus_vtable kRealtimeKitVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("MaxRealtimePriority", "i", GetProperty, 0, 0),
    SD_BUS_PROPERTY("MinNiceLevel", "i", GetProperty, 0, 0),
    SD_BUS_PROPERTY("RTTimeUSecMax", "x", GetProperty, 0, 0),
    SD_BUS_METHOD("MakeThreadRealtime", "tu", "", MakeRealtime, 0),
    SD_BUS_METHOD("MakeThreadHighPriority", "ti", "", MakeHighPriority, 0),
    SD_BUS_VTABLE_END};

// The RealtimeKit service as a test plays it, on one end of a socket pair; the client end is
// what a connection to the system bus would be.
class FakeRealtimeKitService {
public:
    // The server end is put in server mode with a random id, and the object is registered before
    // sd_bus_start so that the first client message already finds it. The client end stands in for
    // a system-bus connection.
    explicit FakeRealtimeKitService(ServiceState& state) {
        int fds[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        sd_id128_t id;
        EXPECT_GE(sd_id128_randomize(&id), 0);
        EXPECT_GE(sd_bus_new(&server_), 0);
        EXPECT_GE(sd_bus_set_fd(server_, fds[0], fds[0]), 0);
        EXPECT_GE(sd_bus_set_server(server_, 1, id), 0);
        EXPECT_GE(
            sd_bus_add_object_vtable(server_, nullptr, "/org/freedesktop/RealtimeKit1",
                                     "org.freedesktop.RealtimeKit1", kRealtimeKitVtable, &state),
            0);
        EXPECT_GE(sd_bus_start(server_), 0);
        EXPECT_GE(sd_bus_new(&client_), 0);
        EXPECT_GE(sd_bus_set_fd(client_, fds[1], fds[1]), 0);
        EXPECT_GE(sd_bus_start(client_), 0);
        // Serves until the client hangs up.
        serving_ = std::thread([this] {
            // sd_bus_process returns > 0 after handling a message, so the loop calls it again at
            // once. On 0 it waits with no timeout. Any error, such as the client hanging up, ends
            // the thread.
            for (;;) {
                const int r = sd_bus_process(server_, nullptr);
                if (r < 0) {
                    return;
                }
                if (r == 0 && sd_bus_wait(server_, UINT64_MAX) < 0) {
                    return;
                }
            }
        });
    }
    // Closes the client first if no test took it, which ends the serving thread's wait so the join
    // can return. The server is freed only after that thread is gone. A client taken by
    // SdBusRealtimeKit is closed earlier, since the kit is declared after the service and
    // destroyed first.
    ~FakeRealtimeKitService() {
        if (client_ != nullptr) {
            sd_bus_flush_close_unref(client_);
        }
        serving_.join();
        sd_bus_flush_close_unref(server_);
    }
    FakeRealtimeKitService(const FakeRealtimeKitService&) = delete;
    FakeRealtimeKitService& operator=(const FakeRealtimeKitService&) = delete;

    // The client end, for SdBusRealtimeKit to take over.
    sd_bus* TakeClient() { return std::exchange(client_, nullptr); }

private:
    sd_bus* server_ = nullptr;
    sd_bus* client_ = nullptr;
    std::thread serving_;
};

// Every answer crosses the socket pair through the vtable handlers, so equal values show that
// client and service agree on paths, names and signatures.
TEST(SdBusRealtimeKit, ReadsTheLimitsAndAsksForTheThread) {
    ServiceState state;
    FakeRealtimeKitService service(state);
    SdBusRealtimeKit kit(service.TakeClient());
    EXPECT_EQ(kit.MaxRealtimePriority().value(), 15);
    EXPECT_EQ(kit.MinNiceLevel().value(), -11);
    EXPECT_EQ(kit.RTTimeUSecMax().value(), 100'000);
    EXPECT_TRUE(kit.MakeThreadRealtime(4242, 15));
    EXPECT_TRUE(kit.MakeThreadHighPriority(4243, -11));
    EXPECT_EQ(state.Calls(), (std::vector<std::string>{"realtime 4242 15", "nice 4243 -11"}));
}

TEST(SdBusRealtimeKit, ARefusalCarriesTheServicesReason) {
    ServiceState state;
    state.refuseRealtime = true;
    FakeRealtimeKitService service(state);
    SdBusRealtimeKit kit(service.TakeClient());
    const Result<void> made = kit.MakeThreadRealtime(4242, 15);
    ASSERT_FALSE(made);
    // The expected text is the method name followed by the message the service put into its error.
    EXPECT_EQ(made.error().message, "RealtimeKit MakeThreadRealtime: Operation not permitted");
}

// --- The kernel's run limit ------------------------------------------------------------------

// A feature interface that hangs the way a broken driver or a runaway loop would: it never
// blocks, and returns only once its thread is no longer real-time.
class StuckFeature final : public HidDevice {
public:
    // Spins without blocking or making system calls, so only the kernel demoting the thread can
    // end the loop.
    Result<void> SetFeature(std::span<const std::uint8_t>) override {
        while (IsRealtime()) {
        }
        return Ok();
    }
    Result<void> GetFeature(std::span<std::uint8_t>) override { return Ok(); }
    Result<std::size_t> ReadInput(std::span<std::uint8_t>) override { return std::size_t{0}; }
    void Interrupt() override {}

    // SCHED_RESET_ON_FORK can be OR'd into the returned policy, so it is masked off before
    // comparing with SCHED_FIFO and SCHED_RR.
    static bool IsRealtime() {
        const int policy = sched_getscheduler(0) & ~SCHED_RESET_ON_FORK;
        return policy == SCHED_FIFO || policy == SCHED_RR;
    }
};

// Exit codes of the child process.
constexpr int kPutBackToNormal = 0;
// Distinct from kPutBackToNormal and kNotGranted, so the parent can tell a failed demotion apart
// from a skip.
constexpr int kStillRealtime = 1;
// Tells the parent to skip, not fail, when this process may not use SCHED_FIFO at all.
constexpr int kNotGranted = 77;

// Real-time is granted for real, a step whose feature report never returns is played, and the
// child is expected to come back as a normal thread after exactly one demotion.
TEST(RealtimeRunLimit, AStuckPlaybackLosesRealtime) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the thread sanitizer holds a signal back until its thread calls an "
                    "intercepted function, which a stuck loop never does, so SIGXCPU never "
                    "reaches the handler here";
#endif
    // In a child: the process-wide limit and handler stay there, and a failure cannot freeze
    // the test run (the hard limit ends the child at the latest).
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Uses the real kernel scheduler and a null RealtimeKit factory, so real-time can only
        // come from SCHED_FIFO granted directly, together with its run limit.
        LinuxThreadScheduling scheduling(std::make_unique<KernelScheduler>(), nullptr);
        if (scheduling.RequestRealtime(ThreadRole::KeyPressService).level !=
            SchedulingLevel::Realtime) {
            _exit(kNotGranted);
        }
        RealClock clock;
        StuckFeature stuck;
        FeatureTransport transport(clock);
        transport.Attach(&stuck, 64);
        SettingsStore store;
        test::FakeMacroSources macros;
        PressState press;
        SeededRandom random(1);
        MacroPlayer player(transport, clock, store, macros, press, random);
        // The step's report hangs; the kernel's SIGXCPU at the soft limit puts the thread
        // back to normal, and the report returns.
        player.PlayStep(0x04, 1, 0, 0, 0, 0);
        // Passes only if the thread is no longer real-time and exactly one demotion was counted.
        _exit(!StuckFeature::IsRealtime() && RealtimeDemotions() == 1 ? kPutBackToNormal
                                                                      : kStillRealtime);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A skip decision is made only for the child's own not-granted code. Every other exit is
    // judged below.
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNotGranted) {
        GTEST_SKIP() << "this process may not use SCHED_FIFO (no root, no CAP_SYS_NICE, no "
                        "RLIMIT_RTPRIO), so the kernel's run limit cannot be shown here";
    }
    // A child ended by a signal, such as the kernel's kill at the RLIMIT_RTTIME hard limit, fails
    // here with that signal's number.
    ASSERT_TRUE(WIFEXITED(status)) << "the child was ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kPutBackToNormal);
}

}  // namespace
}  // namespace novu
