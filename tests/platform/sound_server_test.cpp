// The peak meter and the whole sound-reactive lighting against a real sound server: a
// PulseAudio null sink that with_sound_server.sh starts for this test alone, a tone and a
// silence played into it, and the virtual mouse receiving the reports on the real clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "base/real_clock.h"
#include "device/feature_transport.h"
#include "emulator/virtual_mouse.h"
#include "platform/backends.h"
#include "platform/linux/pulse_peak_meter.h"
#include "sound/sound_reaction.h"

namespace novu {
namespace {

std::filesystem::path SoundFile(const char* name) {
    const char* folder = std::getenv("NOVU_SOUND_FILES");
    return folder != nullptr ? std::filesystem::path(folder) / name : std::filesystem::path();
}

// Plays a file into the default output (or `sink`) and returns when it has been played.
void Play(const char* name, const std::string& sink = {}) {
    const std::string device = sink.empty() ? "" : " -d " + sink;
    const std::string command = "paplay" + device + " '" + SoundFile(name).string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

void Pactl(const std::string& arguments) {
    const std::string command = "pactl " + arguments + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Waits until `done` holds, checking it every 20 ms, at most `limit`.
template <typename Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The highest peak the meter reads while `play` runs, taken every 100 ms as the window does.
template <typename Play>
float HighestWhile(PeakMeter& meter, Play play) {
    std::atomic<bool> playing{true};
    std::thread player([&] {
        play();
        playing.store(false);
    });
    float highest = 0.0f;
    while (playing.load()) {
        highest = std::max(highest, meter.TakePeak());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    player.join();
    return std::max(highest, meter.TakePeak());
}

class SoundServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (SoundFile("tone.wav").empty()) {
            GTEST_SKIP() << "run through with_sound_server.sh";
        }
    }
};

TEST_F(SoundServerTest, TheMeterReadsAToneHighAndSilenceLow) {
    PulsePeakMeter meter;
    ASSERT_TRUE(WaitUntil([&] { return meter.State() == MeterState::Measuring; }));
    EXPECT_EQ(meter.Sink(), "ci_sink");
    EXPECT_GT(HighestWhile(meter, [] { Play("tone.wav"); }), 0.8f);
    meter.TakePeak();
    EXPECT_LT(HighestWhile(meter, [] { Play("silence.wav"); }), 0.05f);
}

TEST_F(SoundServerTest, TheMeterFollowsANewDefaultOutput) {
    PulsePeakMeter meter;
    ASSERT_TRUE(WaitUntil([&] { return meter.State() == MeterState::Measuring; }));
    Pactl("load-module module-null-sink sink_name=second_sink");
    Pactl("set-default-sink second_sink");
    ASSERT_TRUE(WaitUntil([&] { return meter.Sink() == "second_sink"; }));
    ASSERT_TRUE(WaitUntil([&] { return meter.State() == MeterState::Measuring; }));
    // The tone on the old output is not heard any more; on the new one it is.
    meter.TakePeak();
    EXPECT_LT(HighestWhile(meter, [] { Play("tone.wav", "ci_sink"); }), 0.05f);
    EXPECT_GT(HighestWhile(meter, [] { Play("tone.wav", "second_sink"); }), 0.8f);
}

TEST_F(SoundServerTest, WithoutAServerTheMeterSaysSo) {
    ASSERT_EQ(setenv("PULSE_SERVER", "unix:/nonexistent/novu-no-server", 1), 0);
    {
        PulsePeakMeter meter;
        EXPECT_TRUE(WaitUntil([&] { return meter.State() == MeterState::NoServer; }));
        EXPECT_EQ(meter.TakePeak(), 0.0f);
    }
    unsetenv("PULSE_SERVER");
}

TEST_F(SoundServerTest, TheMouseReceivesThePulseModeOfAToneAndThenOfSilence) {
    RealClock clock;
    VirtualMouse mouse(clock, 1);
    const auto feature = mouse.Open(MouseInterface::Feature, HidAccess::Write);
    FeatureTransport transport(clock);
    transport.Attach(feature.get(), VirtualMouse::kFeatureReportLength);
    std::atomic<int> dpiLevel{0};
    SoundReaction sound(clock, transport, dpiLevel, &MakePeakMeter);
    sound.Start(sound_mode::kPulse, true);
    ASSERT_TRUE(WaitUntil([&] { return sound.Meter() == MeterState::Measuring; }));

    const auto pulses = [&mouse] {
        std::vector<std::array<std::uint8_t, 8>> found;
        for (const FeatureExchange& e : mouse.Exchanges()) {
            if (!e.answer && e.bytes.size() >= 8 && e.bytes[1] == 0x13) {
                std::array<std::uint8_t, 8> head{};
                std::copy_n(e.bytes.begin(), 8, head.begin());
                found.push_back(head);
            }
        }
        return found;
    };
    // Loud: the count-driven lighting of effect 8 (byte 6 carries its bit 3).
    Play("tone.wav");
    int loud = 0;
    for (const auto& r : pulses()) {
        loud += r[6] == 0x83 ? 1 : 0;
    }
    EXPECT_GT(loud, 0);
    const std::size_t afterTone = pulses().size();
    // Quiet again: the count falls to 0 and the quiet lighting (effect 4, symmetric) follows.
    Play("silence.wav");
    const auto all = pulses();
    ASSERT_GT(all.size(), afterTone);
    EXPECT_EQ(all.back(),
              (std::array<std::uint8_t, 8>{0x07, 0x13, 0xFF, 0xC0, 0x4B, 0x03, 0x03, 0xFF}));
    EXPECT_GT(sound.Levels().samples, 40u);
    sound.Stop();
}

}  // namespace
}  // namespace novu
