// What the sound-reactive lighting costs while music plays: the CPU time of the whole
// process (the peak meter's main loop, the 96 ms timers and the worker sending to the virtual
// mouse) over 30 s of a loud tone, as a share of one core. The flashing mode is measured, the
// one that sends most often. Needs a sound server: run it through
// tests/platform/with_sound_server.sh, which starts a private one.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "base/real_clock.h"
#include "device/feature_transport.h"
#include "emulator/virtual_mouse.h"
#include "platform/backends.h"
#include "sound/sound_reaction.h"

namespace novu {
namespace {

constexpr int kToneSeconds = 30;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_SoundReactionDuringTone(benchmark::State& state) {
    const char* folder = std::getenv("NOVU_SOUND_FILES");
    if (folder == nullptr) {
        state.SkipWithError("no sound server: run through tests/platform/with_sound_server.sh");
        return;
    }
    const std::filesystem::path tone = std::filesystem::path(folder) / "long_tone.wav";
    const std::string make = "sox -q -n -r 48000 -c 2 -b 16 '" + tone.string() + "' synth " +
                             std::to_string(kToneSeconds) + " sine 440 vol 0.9";
    if (std::system(make.c_str()) != 0) {
        state.SkipWithError("sox could not make the tone");
        return;
    }
    for (auto _ : state) {
        RealClock clock;
        VirtualMouse mouse(clock, 1);
        const auto feature = mouse.Open(MouseInterface::Feature, HidAccess::Write);
        FeatureTransport transport(clock);
        transport.Attach(feature.get(), VirtualMouse::kFeatureReportLength);
        std::atomic<int> dpiLevel{0};
        SoundReaction sound(clock, transport, dpiLevel, &MakePeakMeter);
        sound.Start(sound_mode::kBeatFlash, true);

        const double cpuBefore = CpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        const std::string play = "paplay '" + tone.string() + "'";
        const int played = std::system(play.c_str());
        const double cpu = CpuSeconds() - cpuBefore;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        sound.Stop();
        if (played != 0) {
            state.SkipWithError("paplay failed");
            return;
        }
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
        state.counters["reports_sent"] = static_cast<double>(mouse.Exchanges().size());
        state.counters["samples"] = static_cast<double>(sound.Levels().samples);
    }
}
BENCHMARK(BM_SoundReactionDuringTone)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace novu

BENCHMARK_MAIN();
