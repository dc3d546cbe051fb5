// How fast a press reaches the mouse as a played macro: from the moment a button report is
// due in the virtual mouse's input queue to the first feature report of the macro it
// triggers, through the device event thread, the press queue and the key-press service
// thread, on the real clock. Reported as p50/p99/max over 1,000 presses, with how late the
// later reports of each press came against their deadlines (the macro's second step 3 ms
// after the first, the release of the buttons 10 ms after the macro's end and of the keys
// 10 ms after that). On an idle and on a busy machine (two busy threads of normal priority
// per core), with the threads at normal priority and with the real-time scheduling the
// program asks for. Beside it, the floor of the machine: one thread of the same priority
// doing nothing but sleep to the same deadlines on the same clock, and the time the
// hypervisor took from the machine during each run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "base/ini_files.h"
#include "base/real_clock.h"
#include "base/recorded_notices.h"
#include "busy_load.h"
#include "config/config_files.h"
#include "config/settings_store.h"
#include "device/device_link.h"
#include "device/device_session.h"
#include "device/device_threads.h"
#include "device/macro_image.h"
#include "device/memory_image.h"
#include "emulator/virtual_bus.h"
#include "emulator/virtual_mouse.h"
#include "platform/backends.h"
#include "steal_time.h"

namespace novu {
namespace {

// Milliseconds from the first report of a press to each later one, as the player's
// deadlines put them: the key's release, the buttons' release, the keys' release.
constexpr std::array<double, 3> kLaterReportsMs = {3, 16, 26};

// One user macro: a key pressed for 3 ms, played once.
class OneMacro final : public MacroSources {
public:
    OneMacro() {
        record_.repeatCount = 1;
        record_.eventCount = 2;
        SetEvent(record_, 0, {step_type::kPress, 0x04, 0, 0, 3});
        SetEvent(record_, 1, {step_type::kRelease, 0x04, 0, 0, 3});
    }
    int GroupCount() const override { return 1; }
    int MacroCount(int group) const override { return group == 0 ? 1 : 0; }
    MacroRecord ReadMacroEntry(int group, int index) const override {
        return group == 0 && index == 0 ? record_ : MacroRecord{};
    }
    int PresetCount() const override { return 0; }
    MacroRecord Preset(int) const override { return {}; }
    int BuiltinCount() const override { return 0; }
    MacroRecord Builtin(int) const override { return {}; }

private:
    MacroRecord record_;
};

// The feature interface, noting when each report is handed to it.
class StampedFeature final : public HidDevice {
public:
    StampedFeature(HidDevice& inner, Clock& clock, std::size_t expected)
        : inner_(inner), clock_(clock) {
        // No allocation while a device thread holds the lock.
        stamps_.reserve(expected);
    }
    Result<void> SetFeature(std::span<const std::uint8_t> report) override {
        {
            std::lock_guard lock(mutex_);
            stamps_.push_back(clock_.Now());
        }
        clock_.Raise(sent_);
        return inner_.SetFeature(report);
    }
    Result<void> GetFeature(std::span<std::uint8_t> report) override {
        return inner_.GetFeature(report);
    }
    Result<std::size_t> ReadInput(std::span<std::uint8_t> report) override {
        return inner_.ReadInput(report);
    }
    void Interrupt() override { inner_.Interrupt(); }

    // The time of report `index` (0-based), waiting for it.
    TimePoint WaitForReport(std::size_t index) {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stamps_.size() > index) {
                    return stamps_[index];
                }
            }
            clock_.WaitFor(sent_, std::nullopt);
        }
    }

private:
    HidDevice& inner_;
    Clock& clock_;
    std::mutex mutex_;
    std::vector<TimePoint> stamps_;
    ClockEvent sent_;
};

DeviceDescription EightButtons() {
    DeviceDescription device;
    device.KEYNUM = 8;
    for (int s = 0; s < 8; ++s) {
        device.KEYMAP[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s + 1);
    }
    device.BuildReverseMap();
    return device;
}

double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

// How late the reports came against their deadlines, in microseconds.
void CountLateness(benchmark::State& state, const std::vector<double>& lateness) {
    state.counters["late_p99_us"] = Percentile(lateness, 0.99);
    state.counters["late_max_us"] = Percentile(lateness, 1.0);
    state.counters["late_over_1ms"] = static_cast<double>(
        std::count_if(lateness.begin(), lateness.end(), [](double us) { return us > 1000; }));
}

// Arguments: loaded (0, 1), realtime (0, 1).
void BM_PressToFirstMacroReport(benchmark::State& state) {
    constexpr int kPresses = 1000;
    // A press is due this long after it is queued: the figure then starts when the report is
    // due and does not depend on when the benchmark's own thread gets to run.
    constexpr Duration kDueIn = Ms(2);
    const bool realtime = state.range(1) != 0;
    const bench::BusyLoad load(state.range(0) != 0);
    std::string obtained = "normal (not asked)";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("novu-threads-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder / "config");

    std::vector<double> latencies;
    std::vector<double> lateness;
    const bench::StealMeter steal;
    for (auto _ : state) {
        RealClock clock(PlatformClockOptions());
        VirtualMouse mouse(clock, 1);
        VirtualBus bus(mouse);
        DeviceLink link(bus);
        FeatureTransport transport(clock);
        DeviceSession session(link, transport);
        if (!session.Open(EightButtons())) {
            state.SkipWithError("the virtual mouse must be found");
            break;
        }
        StampedFeature feature(*session.Feature(), clock, 4 * kPresses);
        transport.Attach(&feature, link.FeatureReportLength());

        IniFiles ini;
        RecordedNotices notices;
        SettingsStore store;
        store.SetDevice(EightButtons());
        store.Update([](Settings& s) {
            s.shared.SOFT_HARD_MAC = 1;
            s.profiles[0].K[1] = 256;  // key 2 plays the macro
        });
        ConfigFiles config(DataFolder{folder}, ini, store, notices);
        static_cast<void>(config.SaveAll());
        OneMacro macros;
        UploadState uploads(clock);
        MacroCatalog catalog(macros);
        uploads.Publish(memory_address::kMacroArea,
                        DeriveKeyTables(store.Snapshot(), store.Device(), catalog).tables);

        DeviceThreads threads(
            DeviceThreadContext{clock, transport, store, config, macros, uploads,
                                session.LightingMode(), nullptr,
                                realtime ? &bench::PlatformScheduling() : nullptr},
            {}, InputOf(link));
        threads.Start();
        if (const auto got = threads.Obtained(ThreadRole::KeyPressService)) {
            obtained = Describe(*got);
        }
        threads.InputChanged();
        // The benchmark's thread plays the mouse, which no load on the computer delays: in the
        // real-time variants it runs real-time too, so it never holds a lock the device threads
        // wait for while it is preempted.
        std::thread mouseSide([&] {
            if (realtime) {
                static_cast<void>(
                    bench::PlatformScheduling().RequestRealtime(ThreadRole::DeviceEvents));
            }
            std::size_t reports = 0;  // feature reports so far: each press sends four
            std::uint64_t queued = 0;
            for (int i = 0; i < kPresses; ++i) {
                const TimePoint due = clock.Now() + kDueIn;
                static_cast<void>(mouse.QueueInput(due, ButtonEventReport(2, false, 0)));
                const TimePoint first = feature.WaitForReport(reports);
                latencies.push_back(ToMilliseconds(first - due) * 1000);
                static_cast<void>(mouse.QueueInput(clock.Now(), ButtonEventReport(2, true, 0)));
                queued += 2;
                threads.WaitUntilSettled(queued, std::nullopt);
                for (std::size_t k = 0; k < kLaterReportsMs.size(); ++k) {
                    const TimePoint at = feature.WaitForReport(reports + 1 + k);
                    lateness.push_back((ToMilliseconds(at - first) - kLaterReportsMs[k]) * 1000);
                }
                reports += 4;  // the key and its release, then the release of the buttons and keys
            }
        });
        mouseSide.join();
        threads.Stop();
    }
    std::filesystem::remove_all(folder);
    state.counters["presses"] = static_cast<double>(latencies.size());
    state.counters["p50_us"] = Percentile(latencies, 0.50);
    state.counters["p99_us"] = Percentile(latencies, 0.99);
    state.counters["max_us"] = Percentile(latencies, 1.0);
    CountLateness(state, lateness);
    state.counters["steal_ms"] = steal.Milliseconds();
    state.SetLabel(bench::Label(load, obtained));
}
BENCHMARK(BM_PressToFirstMacroReport)
    ->ArgNames({"loaded", "realtime"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The floor: a thread that only sleeps, 1,000 times, to the deadlines of a press's later
// reports (3, 16 and 26 ms after its first) with the press's gap of 2 ms between presses, on
// the program's clock and with the scheduling the program asks for. Lateness here is the
// machine's, not the program's. Arguments: loaded (0, 1), realtime (0, 1).
void BM_SleepFloor(benchmark::State& state) {
    constexpr int kPresses = 1000;
    const bench::BusyLoad load(state.range(0) != 0);
    std::string obtained = "normal (not asked)";
    std::vector<double> lateness;
    lateness.reserve(kLaterReportsMs.size() * kPresses);
    const bench::StealMeter steal;
    for (auto _ : state) {
        std::thread sleeper([&] {
            if (state.range(1) != 0) {
                obtained = Describe(
                    bench::PlatformScheduling().RequestRealtime(ThreadRole::KeyPressService));
            }
            RealClock clock(PlatformClockOptions());
            for (int i = 0; i < kPresses; ++i) {
                clock.SleepUntil(clock.Now() + Ms(2));
                const TimePoint first = clock.Now();
                for (const double ms : kLaterReportsMs) {
                    const TimePoint deadline =
                        first + std::chrono::duration_cast<Duration>(
                                    std::chrono::duration<double, std::milli>(ms));
                    clock.SleepUntil(deadline);
                    lateness.push_back(ToMilliseconds(clock.Now() - deadline) * 1000);
                }
            }
        });
        sleeper.join();
    }
    CountLateness(state, lateness);
    state.counters["steal_ms"] = steal.Milliseconds();
    state.SetLabel(bench::Label(load, obtained));
}
BENCHMARK(BM_SleepFloor)
    ->ArgNames({"loaded", "realtime"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace novu

BENCHMARK_MAIN();
