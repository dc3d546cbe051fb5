// The sound-reactive lighting on the virtual clock against the virtual mouse: scripted meter
// levels in, the exact reports of each mode out, with their times.
#include "sound/sound_reaction.h"

#include <gtest/gtest.h>

#include <vector>

#include "device/mouse_rig.h"
#include "support/scripted_peak_meter.h"

namespace novu {
namespace {

using test::ReportHead;

struct Timed {
    std::int64_t ms;
    ReportHead head;
    bool operator==(const Timed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Timed& t) {
    out << t.ms << " ms:";
    for (std::uint8_t b : t.head) {
        out << ' ' << std::hex << static_cast<int>(b) << std::dec;
    }
    return out;
}

// The reports of the modes, bytes 0..7.
constexpr ReportHead kPulseSilent = {0x07, 0x13, 0xFF, 0xC0, 0x4B, 0x03, 0x03, 0xFF};
// Effect 8: byte 3 overflows into 0x00 + speed, byte 6 carries bit 3 of the effect.
constexpr ReportHead kPulseCount1 = {0x07, 0x13, 0xFF, 0x00, 0x0B, 0x02, 0x83, 0xFF};
constexpr ReportHead kPulseCount7 = {0x07, 0x13, 0xFF, 0x05, 0x0B, 0x01, 0x83, 0xFF};
constexpr ReportHead kSilentOn = {0x07, 0x13, 0xFF, 0xA2, 0x0B, 0x04, 0x03, 0xFF};
constexpr ReportHead kSilentOff = {0x07, 0x13, 0xFF, 0x52, 0x0B, 0x03, 0x83, 0xFF};
constexpr ReportHead kQuietFlash = {0x07, 0x13, 0xFF, 0x52, 0x0B, 0x00, 0x83, 0xEB};
constexpr ReportHead kPulseClosing = {0x07, 0x13, 0xFF, 0x11, 0x1B, 0x03, 0x83, 0xFF};
constexpr ReportHead RunningLight(std::uint8_t lights) {
    return {0x07, 0x13, 0xFF, 0xE1, static_cast<std::uint8_t>(0x10 + lights), 0x00, 0x03, 0xFF};
}
// A level colour of DPI level 2; bytes 4..7 keep what the previous sound report left.
constexpr ReportHead LevelColour(std::uint8_t byte2, std::uint8_t byte3) {
    return {0x07, 0x14, byte2, byte3, 0x0B, 0x04, 0x03, 0xFF};
}

// The reaction on the virtual mouse, with the test thread taking part in virtual time: time
// stands still while the test works and moves only while it waits.
class SoundReactionTest : public ::testing::Test {
protected:
    void StartWith(std::vector<float> peaks, std::int32_t mode, bool waveOn = true,
                   MeterState state = MeterState::Measuring) {
        sound.emplace(rig.clock, rig.transport, dpiLevel, [this, peaks = std::move(peaks), state] {
            auto meter = std::make_unique<test::ScriptedPeakMeter>(peaks, state);
            this->meter = meter.get();
            return meter;
        });
        sound->Start(mode, waveOn);
    }
    void RunUntil(std::int64_t ms) { rig.clock.SleepUntil(Ms(ms)); }

    std::vector<Timed> Sent() const {
        std::vector<Timed> sent;
        for (const auto& s : rig.SetReports()) {
            sent.push_back(
                {std::chrono::duration_cast<std::chrono::milliseconds>(s.time).count(), s.head});
        }
        return sent;
    }

    test::MouseRig rig;
    ClockParticipation joined{rig.clock};
    std::atomic<int> dpiLevel{2};
    test::ScriptedPeakMeter* meter = nullptr;
    std::optional<SoundReaction> sound;
};

TEST_F(SoundReactionTest, PulseModeInSilenceSendsTheQuietLightingOnEveryTick) {
    StartWith({}, sound_mode::kPulse);
    RunUntil(2000);
    EXPECT_EQ(
        Sent(),
        (std::vector<Timed>{
            {480, kPulseSilent}, {960, kPulseSilent}, {1440, kPulseSilent}, {1920, kPulseSilent}}));
    EXPECT_EQ(sound->Levels().count, 0);
    EXPECT_EQ(sound->Levels().samples, 20u);  // one every 96 ms
}

TEST_F(SoundReactionTest, PulseModeFollowsTheCountOfAConstantSound) {
    // A steady 60 fills the window: the count is high while the past was silent and falls to
    // 1 once the window holds nothing but the same level.
    StartWith({0.6f}, sound_mode::kPulse);
    RunUntil(2000);
    EXPECT_EQ(
        Sent(),
        (std::vector<Timed>{
            {480, kPulseCount7}, {960, kPulseCount7}, {1440, kPulseCount7}, {1920, kPulseCount1}}));
    EXPECT_EQ(sound->Levels().history[0], 60);
}

TEST_F(SoundReactionTest, BeatFlashInSilenceAlternatesAndCyclesTheLevelColour) {
    StartWith({}, sound_mode::kBeatFlash);
    RunUntil(3500);
    EXPECT_EQ(Sent(), (std::vector<Timed>{
                          {96, kSilentOn},
                          {576, LevelColour(0x4F, 0x00)},  // (0, 15, 0)
                          {576, kSilentOff},
                          {1056, kSilentOn},
                          {1536, LevelColour(0x40, 0x0F)},  // (0, 0, 15)
                          {1536, kSilentOff},
                          {2016, kSilentOn},
                          {2496, LevelColour(0x4F, 0xF0)},  // (15, 15, 0)
                          {2496, kSilentOff},
                          {2976, kSilentOn},
                          {3456, LevelColour(0x4F, 0x0F)},  // (0, 15, 15), round again
                          {3456, kSilentOff},
                      }));
    // The reports come from the window's own buffer: the shared one is untouched.
    EXPECT_EQ(rig.transport.BufferHead(), ReportHead{});
}

TEST_F(SoundReactionTest, LevelMeterInSilenceFlashesAndGoesDark) {
    StartWith({}, sound_mode::kLevelMeter);
    RunUntil(1500);
    EXPECT_EQ(Sent(), (std::vector<Timed>{{720, kQuietFlash},
                                          {960, RunningLight(0)},
                                          {1200, kQuietFlash},
                                          {1440, RunningLight(0)}}));
}

TEST_F(SoundReactionTest, LevelMeterRunsUpAndBackAndTheWaveSwitchCutsItShort) {
    StartWith({0.6f}, sound_mode::kLevelMeter);
    RunUntil(1100);
    sound->SetWave(false);
    EXPECT_EQ(rig.clock.Now(), Ms(1100)) << "the worker answers the switch at once";
    RunUntil(4000);
    std::vector<Timed> expected;
    // Tick at 480, count 7: a pause of 87 / 7 ms, then seven lights, one every 12 ms.
    for (std::uint8_t i = 0; i < 7; ++i) {
        expected.push_back({504 + 12 * i, RunningLight(i)});
    }
    // Tick at 960, count 10: the previous 7 lights fall back, one every 392 / 6 ms, until the
    // wave is switched off at 1100: the closing lighting, and nothing after it.
    expected.push_back({960, RunningLight(7)});
    expected.push_back({1025, RunningLight(6)});
    expected.push_back({1090, RunningLight(5)});
    expected.push_back({1100, kPulseClosing});
    EXPECT_EQ(Sent(), expected);
}

TEST_F(SoundReactionTest, NothingIsSentWithoutAModeOrWithTheWaveOff) {
    StartWith({0.6f}, 0);
    RunUntil(2000);
    sound->SetMode(sound_mode::kPulse);
    sound->SetWave(false);
    RunUntil(4000);
    EXPECT_TRUE(Sent().empty());
    // A tick that came while the wave was off is served as soon as it is on again.
    sound->SetWave(true);
    RunUntil(4500);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].ms, 4000);
    EXPECT_EQ(Sent()[1].ms, 4320);
}

TEST_F(SoundReactionTest, WithoutASoundServerTheWorkerWaitsAndSendsNothing) {
    StartWith({0.9f}, sound_mode::kBeatFlash, true, MeterState::NoServer);
    // A worker that polled instead of waiting would hold virtual time still for ever.
    RunUntil(5000);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(sound->Levels().history[0], 0) << "an absent server reads as silence";
    EXPECT_EQ(sound->Meter(), MeterState::NoServer);

    meter->SetState(MeterState::Measuring);
    RunUntil(5200);
    EXPECT_FALSE(Sent().empty()) << "the reaction starts once the meter measures";
}

TEST_F(SoundReactionTest, NothingIsSentOnceStopReturns) {
    StartWith({0.6f}, sound_mode::kBeatFlash);
    RunUntil(1000);
    sound->Stop();
    const std::size_t sent = Sent().size();
    const TimePoint stopped = rig.clock.Now();
    RunUntil(3000);
    EXPECT_EQ(Sent().size(), sent);
    for (const Timed& t : Sent()) {
        EXPECT_LE(Ms(t.ms), stopped);
    }
}

TEST_F(SoundReactionTest, AReportWaitsForASequenceThatHoldsTheTransport) {
    StartWith({}, sound_mode::kPulse);
    RunUntil(478);
    const std::array<std::uint8_t, 8> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    rig.transport.WriteBlock(0x20, bytes);  // 478..484 under the lock
    RunUntil(500);
    const std::vector<Timed> sent = Sent();
    ASSERT_EQ(sent.size(), 11u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(sent[i].head[1], command::kMemoryAccess) << i;
    }
    EXPECT_EQ(sent[10], (Timed{484, kPulseSilent}));
}

}  // namespace
}  // namespace novu
