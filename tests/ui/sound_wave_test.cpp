// The sound-reactive window through the real window: opened as the button page opens it,
// clicked offscreen, with the reaction on virtual time against the virtual mouse.
#include <gtest/gtest.h>

#include "skin/sound_wave_rules.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

using Report = std::array<std::uint8_t, 8>;

// A loud, changing sound: levels that give the graph and the count something to show.
std::vector<float> Music() {
    std::vector<float> peaks;
    for (int i = 0; i < 400; ++i) {
        peaks.push_back(0.2f + 0.07f * static_cast<float>((i * 7) % 11));
    }
    return peaks;
}

class SoundWaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig.peaks = Music();
        rig.Started();
        IniFiles& ini = rig.Context().Ini();
        ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "ShareData", "SoundWaveMode", 4));
        ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "ShareData", "WaveShowStatu", 1));
        ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "ShareData", "SoundSpeaker", 77));
        rig.mouse.SetDpiLevel(3);
        // From here the test holds virtual time still while it works: the reaction's timers
        // run only while the test waits on the clock.
        joined.emplace(rig.clock);
    }
    void TearDown() override {
        // The closing sequence ends the reaction while the test still takes part in time.
        rig.app->RunClosingSequence(0);
        joined.reset();
    }

    SoundWave& Open() {
        rig.Window().ShowSoundWave();
        SoundWave* wave = rig.Window().SoundWaveWindow();
        EXPECT_NE(wave, nullptr);
        return *wave;
    }
    void Wait(std::int64_t ms) { rig.clock.SleepFor(Ms(ms)); }
    SoundReaction& Sound() { return rig.Context().Sound(); }

    // Sound reports (0x13 with the colour-enable bit and the sound words) since `from`.
    std::vector<Report> SoundReports(std::size_t from) const {
        std::vector<Report> found;
        const auto all = rig.SetReports();
        for (std::size_t i = from; i < all.size(); ++i) {
            if (all[i][1] == 0x13 && all[i][7] != 0x02) {
                found.push_back(all[i]);
            }
        }
        return found;
    }

    AppRig rig;
    std::optional<ClockParticipation> joined;
};

TEST_F(SoundWaveTest, OpeningStartsTheReactionFromTheStoredSettingsAndTheMousesLevel) {
    SoundWave& wave = Open();
    EXPECT_TRUE(wave.isVisible());
    EXPECT_EQ(rig.Context().SoundLevel().load(), 3) << "read from the mouse on opening";
    EXPECT_EQ(Sound().Mode(), 4);
    EXPECT_TRUE(Sound().WaveOn());
    EXPECT_EQ(wave.Settings().speaker, 77);
    EXPECT_EQ(wave.Layout().controls.size(), 50u);
    EXPECT_EQ(wave.size(), QSize(448, 444));

    const std::size_t before = rig.SetReports().size();
    Wait(2000);
    // The pulse mode sends one report per 480 ms tick.
    EXPECT_EQ(SoundReports(before).size(), 4u);
    EXPECT_GT(Sound().Levels().count, 0);
}

TEST_F(SoundWaveTest, ModeTilesWaveSwitchAndCloseActAndCloseOnlyHides) {
    SoundWave& wave = Open();
    Click(wave, CentreOf(wave.Layout(), 2));
    EXPECT_EQ(Sound().Mode(), 2);
    Click(wave, CentreOf(wave.Layout(), 3));
    EXPECT_EQ(Sound().Mode(), 3);
    Wait(1500);
    ASSERT_FALSE(SoundReports(0).empty());

    // The wave switch off: the worker stops and the main window restores the stored
    // lighting (the normal lighting's word 0x4002 is the last lighting report).
    Click(wave, CentreOf(wave.Layout(), sound_entry::kWaveSwitch));
    EXPECT_FALSE(Sound().WaveOn());
    Settle();
    const std::size_t afterOff = rig.SetReports().size();
    const auto last = rig.mouse.LastCommand(0x13);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ((*last)[7], 0x02);
    Wait(3000);
    EXPECT_TRUE(SoundReports(afterOff).empty()) << "nothing after the wave is off";

    Click(wave, CentreOf(wave.Layout(), sound_entry::kWaveSwitch));
    EXPECT_TRUE(Sound().WaveOn());

    Click(wave, CentreOf(wave.Layout(), sound_entry::kClose));
    EXPECT_FALSE(wave.isVisible());
    IniFiles& ini = rig.Context().Ini();
    EXPECT_EQ(ini.GetNumber(rig.data.ConfigIni(), "ShareData", "SoundWaveMode", 5), 3);
    EXPECT_EQ(ini.GetNumber(rig.data.ConfigIni(), "ShareData", "WaveShowStatu", 5), 1);
    EXPECT_EQ(ini.GetNumber(rig.data.ConfigIni(), "ShareData", "SoundSpeaker", 5), 77);

    // Hidden, the lighting keeps reacting; a later opening shows the same window.
    const std::size_t hidden = rig.SetReports().size();
    Wait(1500);
    EXPECT_FALSE(SoundReports(hidden).empty());
    EXPECT_EQ(&Open(), &wave);
    EXPECT_TRUE(wave.isVisible());
}

TEST_F(SoundWaveTest, TheClosingSequenceEndsTheReactionBeforeTheMouseIsClosed) {
    Open();
    Click(*rig.Window().SoundWaveWindow(), CentreOf(rig.Window().SoundWaveWindow()->Layout(), 3));
    Wait(1000);
    rig.app->RunClosingSequence(0);
    Wait(2000);
    const auto reports = rig.SetReports();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back()[1], 0x20) << "CloseDevice is the last report";
    // Between the end of the wave and the close: the restored lighting, nothing of the sound.
    std::size_t restored = 0;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (reports[i][1] == 0x13 && reports[i][7] == 0x02) {
            restored = i;
        }
    }
    ASSERT_GT(restored, 0u);
    EXPECT_TRUE(SoundReports(restored).empty());
}

TEST_F(SoundWaveTest, AnApplyEndsTheReactionBeforeItsUpload) {
    Open();
    Wait(1000);
    const std::size_t before = rig.SetReports().size();
    Click(rig.Window(), CentreOf(rig.Window().Layouts()[kButtonPage], header_entry::kApply));
    EXPECT_FALSE(Sound().WaveOn());
    // The reaction is over for good before the upload: the worker and timers end here, so the
    // test can leave virtual time to the upload.
    Sound().Stop();
    joined.reset();
    rig.FinishUploads();
    joined.emplace(rig.clock);
    const auto reports = rig.SetReports();
    std::size_t restored = 0;
    std::size_t firstCommit = 0;  // the upload's first stored chunk; a read never commits
    for (std::size_t i = before; i < reports.size(); ++i) {
        if (restored == 0 && reports[i][1] == 0x13 && reports[i][7] == 0x02) {
            restored = i;
        }
        if (firstCommit == 0 && reports[i][1] == 0x18 && reports[i][2] == 0x09) {
            firstCommit = i;
        }
    }
    ASSERT_GT(restored, 0u);
    ASSERT_GT(firstCommit, 0u);
    EXPECT_LT(restored, firstCommit) << "the stored lighting is restored before the upload";
    EXPECT_TRUE(SoundReports(restored).empty());
}

TEST_F(SoundWaveTest, WithoutASoundServerTheWindowSaysSoAndNothingIsSent) {
    rig.app->RunClosingSequence(0);
    joined.reset();
    AppRig quiet;
    quiet.meterState = MeterState::NoServer;
    quiet.Started();
    ASSERT_TRUE(
        quiet.Context().Ini().WriteNumber(quiet.data.ConfigIni(), "ShareData", "SoundWaveMode", 4));
    ASSERT_TRUE(
        quiet.Context().Ini().WriteNumber(quiet.data.ConfigIni(), "ShareData", "WaveShowStatu", 1));
    ClockParticipation inQuiet(quiet.clock);
    quiet.Window().ShowSoundWave();
    const std::size_t before = quiet.SetReports().size();
    quiet.clock.SleepFor(Ms(3000));
    EXPECT_EQ(quiet.Context().Sound().Meter(), MeterState::NoServer);
    for (std::size_t i = before; i < quiet.SetReports().size(); ++i) {
        EXPECT_NE(quiet.SetReports()[i][1], 0x13);
    }
    EXPECT_FALSE(quiet.Window()
                     .SoundWaveWindow()
                     ->Layout()
                     .controls[sound_entry::kNoServerNote]
                     .caption.empty());
    quiet.app->RunClosingSequence(0);
    joined.emplace(rig.clock);
}

}  // namespace
}  // namespace novu::test
