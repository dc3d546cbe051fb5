/*
 * Tests the Uploader's full upload against a simulated mouse. It covers report counts and timing,
 * how the pointer-speed and wheel sliders reach the desktop, refusal when the macro area
 * overflows, and the Apply claim that keeps uploads from overlapping. It also covers the settings
 * an upload rewrites, software-macro key reports and lighting warnings. RecordingPointerSettings
 * stands in for the desktop: it returns fixed values or an error text and logs each write. The
 * fixture wires one Uploader to the rig's transport and clock, a store with a twelve-button
 * device, fake macro sources, recorded notices, a shared UploadState, a PressState and a sound
 * start level; each test changes settings, uploads and inspects what these saw. The last test
 * sends the live lighting and level-colour commands directly.
 */
#include "device/upload.h"

#include <gtest/gtest.h>

#include <array>
#include <future>

#include "base/recorded_notices.h"
#include "device/fake_macro_sources.h"
#include "device/live_commands.h"
#include "device/mouse_rig.h"
#include "device/twelve_buttons.h"

namespace novu {
namespace {

using test::FakeMacroSources;
using test::MakeMacro;
using test::ReportHead;

// Desktop pointer settings that read as mouse speed 20 and 3 wheel lines unless an error text is
// set, and that record every value written.
class RecordingPointerSettings final : public PointerSettings {
public:
    // Why the desktop has no such setting; empty when it has.
    std::string speedMissing;
    std::string linesMissing;
    // Writes are logged in call order; speeds keeps only the mouseSpeed of each SliderMapping.
    std::vector<int> speeds;
    std::vector<int> lines;

    Result<int> MouseSpeed() const override {
        return speedMissing.empty() ? Result<int>(20) : MakeError(Fault::System, speedMissing);
    }
    Result<void> SetMouseSpeed(const SliderMapping& speed) override {
        speeds.push_back(speed.mouseSpeed);
        return Ok();
    }
    Result<int> WheelScrollLines() const override {
        return linesMissing.empty() ? Result<int>(3) : MakeError(Fault::System, linesMissing);
    }
    Result<void> SetWheelScrollLines(int count) override {
        lines.push_back(count);
        return Ok();
    }
};

class UploadTest : public ::testing::Test {
protected:
    UploadTest() { store.SetDevice(test::TwelveButtons()); }

    void Set(const std::function<void(Settings&)>& change) { store.Update(change); }
    std::optional<UploadSummary> Upload(UploadTrigger trigger = UploadTrigger::Apply,
                                        const UploadProgressFn& progress = {}) {
        return uploader.FullUpload(trigger, progress);
    }
    // A macro area of 2848 bytes: two regions of 1008 and one of 832.
    void FillMacroArea() {
        MacroRecord big = test::MakeLongMacro(250);
        MacroRecord rest = test::MakeLongMacro(206);
        big.eventDelay.fill(200);
        rest.eventDelay.fill(200);
        macros.groups = {{big, big, rest}};
        // Profile 3's codes 256, 257 and 258 make all three macros live. big is listed twice as
        // two group entries, so it takes two regions.
        Set([](Settings& s) { s.profiles[3].K = {256, 257, 258}; });
    }

    test::MouseRig rig;
    SettingsStore store;
    FakeMacroSources macros;
    RecordingPointerSettings pointer;
    RecordedNotices notices;
    UploadState state{rig.clock};
    PressState press;
    std::atomic<int> soundStartLevel{-1};
    // Unlike the round-trip fixture, this uploader writes to the recorded pointer settings and to
    // the press and sound-level state, so tests can see those effects.
    Uploader uploader{UploadContext{rig.transport, store, macros, &pointer, notices, rig.clock,
                                    state, 1, 11, &press, &soundStartLevel}};
};

TEST_F(UploadTest, WithoutMacros) {
    Set([](Settings& s) {
        s.shared.DPI_SPEED = 6;
        s.shared.WHEEL_SPEED = 3;
    });
    const auto summary = Upload();
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->written);
    EXPECT_EQ(summary->writeBlocks, 89);
    // The status read, 88 blocks of 8 bytes less the 1-byte header's and the short pointer
    // blocks' missing bytes, each with its commit and idle, and the finish.
    EXPECT_EQ(summary->reports, 1 + 865 + 2);
    EXPECT_EQ(summary->duration, Ms(89 * 6 + 5)) << "4 + 2 ms per block, 5 ms to finish";
    // With no macros the macro area ends where it starts, at 0x0400.
    EXPECT_EQ(summary->macroEnd, 0x0400);

    const auto exchanges = rig.mouse.Exchanges();
    // Every report is one exchange: 1 + 865 + 2 = 868.
    ASSERT_EQ(exchanges.size(), 868u);
    EXPECT_TRUE(exchanges.front().answer) << "the status read comes first";
    EXPECT_EQ(rig.mouse.Commits(), 89);
    EXPECT_EQ(rig.mouse.Finishes(), 1);
    EXPECT_TRUE(rig.mouse.Irregularities().empty());
    EXPECT_EQ(rig.SetReports().front().head, (ReportHead{0x07, 0x18, 0x03, 0, 0x01, 0x00, 0x03, 0}))
        << "variant 1 starts with the profile byte";
    EXPECT_EQ(rig.mouse.Peek(0x00), 0x00);

    // DPI_SPEED 6 maps to mouse speed 10 and WHEEL_SPEED 3 to 3 lines, matching the table in the
    // next test.
    EXPECT_EQ(pointer.speeds, (std::vector<int>{10}));
    EXPECT_EQ(pointer.lines, (std::vector<int>{3}));
    EXPECT_TRUE(summary->mouseSpeedSet);
    EXPECT_FALSE(state.Busy());
    EXPECT_TRUE(notices.Notices().empty());
}

TEST_F(UploadTest, PointerSpeedsAndWheelLines) {
    // Slider value, mouse speed, wheel lines: 0 is below the wheel slider and gives the usual
    // 3 lines, not a wheel that scrolls nothing.
    const std::array<int, 3> cases[] = {{0, 0, 3},    {1, 1, 1},  {3, 4, 3},  {6, 10, 6},
                                        {11, 20, 11}, {12, 6, 3}, {255, 6, 3}};
    // The recorders are cleared each round, so every upload must write exactly one speed and one
    // line count. Sliders 12 and 255 fall back to speed 6 and 3 lines.
    for (auto [slider, speed, lines] : cases) {
        pointer.speeds.clear();
        pointer.lines.clear();
        Set([&](Settings& s) {
            s.shared.DPI_SPEED = static_cast<std::uint8_t>(slider);
            s.shared.WHEEL_SPEED = static_cast<std::uint8_t>(slider);
        });
        ASSERT_TRUE(Upload());
        EXPECT_EQ(pointer.speeds, (std::vector<int>{speed})) << "slider " << slider;
        EXPECT_EQ(pointer.lines, (std::vector<int>{lines})) << "slider " << slider;
    }
    EXPECT_TRUE(notices.Notices().empty());
}

TEST_F(UploadTest, WhatTheDesktopCannotTakeIsToldOnce) {
    pointer.linesMissing = "no wheel setting here";
    // Reading the wheel lines fails, so only the speed is written and one warning is raised.
    const auto first = Upload();
    ASSERT_TRUE(first && first->written);
    EXPECT_TRUE(first->mouseSpeedSet);
    EXPECT_FALSE(first->wheelLinesSet);
    EXPECT_TRUE(pointer.lines.empty()) << "a setting the desktop cannot read is not written";
    const auto told = std::vector<RecordedNotices::Notice>{
        {RecordedNotices::Kind::WarningText, -1,
         "The wheel scroll lines could not be applied: no wheel setting here."}};
    EXPECT_EQ(notices.Notices(), told);

    // The failure text is the same, so no new notice appears, though the speed is written again.
    ASSERT_TRUE(Upload());
    EXPECT_EQ(notices.Notices(), told) << "the next Apply does not repeat it";
    EXPECT_EQ(pointer.speeds.size(), 2u);

    // Both reads now fail with new text. The two failures are joined into one notice, one line
    // each.
    pointer.speedMissing = "no desktop";
    pointer.linesMissing = "no desktop";
    const auto neither = Upload();
    EXPECT_FALSE(neither->mouseSpeedSet || neither->wheelLinesSet);
    ASSERT_EQ(notices.Notices().size(), 2u);
    EXPECT_EQ(notices.Notices().back().text,
              "The pointer speed could not be applied: no desktop.\n"
              "The wheel scroll lines could not be applied: no desktop.");

    // Without pointer settings the desktop is left alone, and nothing is said about it.
    notices.Clear();
    // The uploader is built without pointer settings and without the last context fields the
    // fixture passes.
    Uploader leavesDesktop{
        UploadContext{rig.transport, store, macros, nullptr, notices, rig.clock, state}};
    const auto alone = leavesDesktop.FullUpload(UploadTrigger::Apply);
    ASSERT_TRUE(alone && alone->written);
    EXPECT_FALSE(alone->mouseSpeedSet || alone->wheelLinesSet);
    EXPECT_TRUE(notices.Notices().empty());
}

TEST_F(UploadTest, FullMacroAreaWritesNothingAndApplyWorksAgain) {
    // A one-step group macro on key 0 takes an 8-byte region, so the area ends at 0x0408.
    macros.groups = {{MakeMacro({{1, 0x04, 0, 0, 10}})}};
    Set([](Settings& s) { s.profiles[0].K[0] = 256; });
    ASSERT_TRUE(Upload());
    const auto before = rig.mouse.Memory();
    rig.mouse.ClearLogs();

    // The overfilled area fails with tip 29 before any report is sent. The mouse memory, the
    // recorded macro end and the desktop all stay as they were.
    FillMacroArea();
    const auto failed = Upload();
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->written);
    EXPECT_EQ(failed->failureTip, 29);
    EXPECT_EQ(notices.Tips(), (std::vector<int>{29}));
    EXPECT_TRUE(rig.mouse.Exchanges().empty()) << "not even the status read";
    EXPECT_EQ(rig.mouse.Memory(), before);
    EXPECT_FALSE(state.Busy());
    EXPECT_EQ(state.MacroEnd(), 0x0408) << "the last written upload's end stays";
    EXPECT_TRUE(pointer.speeds.size() == 1) << "the pointer settings belong to a written upload";

    // Dropping key 2's code leaves the two 1008-byte regions, so the end is 0x0400 + 2016 =
    // 0x0BE0, stored low byte first at 0x6E and 0x6F.
    Set([](Settings& s) { s.profiles[3].K[2] = 0; });
    const auto again = Upload();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->written);
    EXPECT_EQ(again->macroEnd, 0x0400 + 2016);
    EXPECT_EQ(rig.mouse.Peek(0x6E), 0xE0);
    EXPECT_EQ(rig.mouse.Peek(0x6F), 0x0B);
}

TEST_F(UploadTest, AMacroLargerThanTheWholeAreaIsNamedAndNothingIsWritten) {
    // A damaged entry: every step says it waits ten seconds, which takes 78 delay chunks.
    MacroRecord damaged = test::MakeLongMacro(275);
    damaged.eventDelay.fill(10000);
    SetMacroName(damaged, u"Reload");
    macros.groups = {{MakeMacro({{1, 0x04, 0, 0, 10}})}, {MakeMacro({}), damaged}};
    // Code 256 * 2 + 1 selects group 2, macro 2, the damaged one. The notice names it with those
    // one-based numbers and gives the area size, 2848 bytes.
    Set([](Settings& s) { s.profiles[1].K[4] = 256 * 2 + 1; });
    const auto failed = Upload();
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->written);
    EXPECT_TRUE(rig.mouse.Exchanges().empty());
    ASSERT_EQ(notices.Notices().size(), 1u);
    const std::string text = notices.Notices()[0].text;
    EXPECT_TRUE(notices.Tips().empty()) << "the message is not that the memory is full";
    EXPECT_NE(text.find("\"Reload\" (group 2, macro 2)"), std::string::npos) << text;
    EXPECT_NE(text.find("2848 bytes"), std::string::npos) << text;
}

TEST_F(UploadTest, ApplyIsRefusedWhileAnUploadRuns) {
    ASSERT_TRUE(state.TryClaimForApply());  // an upload from Apply holds the flag
    // A second Apply is refused outright: it returns no summary and sends nothing.
    EXPECT_FALSE(Upload(UploadTrigger::Apply));
    EXPECT_TRUE(rig.mouse.Exchanges().empty());
    // Power-broadcast and startup uploads run even while the flag is held, and they leave it held;
    // only Release clears it.
    EXPECT_TRUE(Upload(UploadTrigger::PowerBroadcast)) << "power broadcasts do not give up";
    EXPECT_TRUE(Upload(UploadTrigger::Startup));
    EXPECT_TRUE(state.Busy());
    state.Release();
    EXPECT_FALSE(state.Busy());

    // The same through a job on its own thread.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> started;
    std::vector<UploadProgress> seen;
    UploadSummary told;
    // The first progress call blocks until release is set. This holds the job mid-upload, so the
    // test can see the claim and have a second Apply refused.
    auto job = UploadJob::Start(
        uploader, UploadTrigger::Apply,
        [&, first = true](const UploadProgress& progress) mutable {
            seen.push_back(progress);
            if (first) {
                first = false;
                started.set_value();
                released.wait();
            }
        },
        [&](const UploadSummary& summary) { told = summary; });
    ASSERT_TRUE(job);
    started.get_future().wait();
    EXPECT_TRUE(state.Busy());
    EXPECT_FALSE(UploadJob::Start(uploader, UploadTrigger::Apply)) << "second Apply refused";
    EXPECT_FALSE(job->Done());
    release.set_value();
    job->Join();
    EXPECT_TRUE(job->Done());
    EXPECT_FALSE(state.Busy());
    EXPECT_TRUE(told.written);
    EXPECT_EQ(job->Summary().reports, told.reports);

    // Progress counts reports up to the planned number.
    ASSERT_FALSE(seen.empty());
    // The first call comes before any report is sent. Each later call reports more sent against an
    // unchanged planned total.
    EXPECT_EQ(seen.front().reportsSent, 0);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen[i].reportsSent, seen[i - 1].reportsSent);
        EXPECT_EQ(seen[i].reportsPlanned, seen.front().reportsPlanned);
    }
    EXPECT_EQ(seen.back().reportsSent, seen.back().reportsPlanned);
    EXPECT_EQ(seen.back().reportsSent, told.reports);

    auto next = UploadJob::Start(uploader, UploadTrigger::Apply);
    ASSERT_TRUE(next) << "Apply works again";
    next->Join();
}

TEST_F(UploadTest, SettingsTheUploadChanges) {
    macros.groups = {{MakeMacro({{1, 0x04, 0, 0, 10}})}};
    Set([](Settings& s) {
        s.profiles[1].K = {18, 0x0205, 256, 60};  // a dead user macro and a dead preset
        s.shared.cycleFlags = {false, true, true, false, false, false, false};
        s.shared.CYC_7COL_EN = 0x7F;
        s.shared.RateCode = 3;
        s.shared.DPI_LEVEL = 4;
    });
    // The upload must disarm the press state and set the sound start level to DPI_LEVEL, 4 here.
    press.armed = true;
    ASSERT_TRUE(Upload());

    const Settings after = store.Snapshot();
    // Code 0x0205 is 256 * 2 + 5, group 2, macro 6, and only one group exists. Together with the
    // dead preset code 60, it is reset to 0, while the live codes 18 and 256 stay.
    EXPECT_EQ(after.profiles[1].K[0], 18);
    EXPECT_EQ(after.profiles[1].K[1], 0);
    EXPECT_EQ(after.profiles[1].K[2], 256);
    EXPECT_EQ(after.profiles[1].K[3], 0);
    // CYC_7COL_EN is rebuilt from cycleFlags: flags 1 and 2 give 0x06.
    EXPECT_EQ(after.shared.CYC_7COL_EN, 0x06);
    EXPECT_EQ(after.shared.RateCode, 7);
    EXPECT_FALSE(press.armed.load());
    EXPECT_EQ(soundStartLevel.load(), 4);
    // Code 18 on profile 1 key 0 is recorded as a hold-signal key, and code 256 gives slot type
    // 0x0D.
    EXPECT_TRUE(state.Keys().holdSignal[1][0]);
    EXPECT_EQ(state.Keys().slotType[1][2], 0x0D);
    EXPECT_EQ(state.MacroEnd(), 0x0408);

    // The next upload carries 0x0408 in the block at 0x68 before it writes its own end.
    rig.mouse.ClearLogs();
    Set([](Settings& s) { s.profiles[1].K[2] = 0; });
    ASSERT_TRUE(Upload());
    std::vector<std::uint8_t> oldEnd;
    // Keeps byte 6 of each set report that writes at least six bytes to the block at 0x68. The two
    // matches carry 0x08 and 0x04, the bytes of the old end 0x0408.
    for (const auto& sent : rig.SetReports()) {
        if (sent.head[1] == 0x18 && sent.head[2] == 0x03 && sent.head[4] == 0x68 &&
            sent.head[5] == 0 && sent.head[3] >= 6) {
            oldEnd.push_back(sent.head[6]);
        }
    }
    EXPECT_EQ(oldEnd, (std::vector<std::uint8_t>{0x08, 0x04}));
    // With no macro left, the end falls back to 0x0400.
    EXPECT_EQ(rig.mouse.Peek(0x6E), 0x00);
    EXPECT_EQ(rig.mouse.Peek(0x6F), 0x04);
}

TEST_F(UploadTest, SoftwareMacroModeTakesHostFunctionsOffTheButtons) {
    macros.groups = {{MakeMacro({{1, 0x04, 0, 0, 10}})}};
    DeviceDescription device = test::TwelveButtons();
    // A KEYMAP entry of 0 leaves slot 4 without a button.
    device.KEYMAP[4] = 0;
    store.SetDevice(device);
    Set([](Settings& s) {
        s.CurConfig = 2;
        s.shared.SOFT_HARD_MAC = 1;
        // Slot 4 has no button; 300 is dead and becomes 0.
        s.profiles[2].K = {18, 40, 1, 41, 42, 256, 40000, 300};
        s.profiles[0].K = {18, 18, 18};
    });
    const auto summary = Upload();
    ASSERT_TRUE(summary);
    const auto sent = rig.SetReports();
    std::vector<ReportHead> tail;
    // The last six set reports are the finish, one more report, then four key reports whose byte 2
    // numbers keys 1, 4, 6 and 7.
    for (auto it = sent.end() - 6; it != sent.end(); ++it) {
        tail.push_back(it->head);
    }
    EXPECT_EQ(tail[0][2], 0x10) << "the finish comes first";
    EXPECT_EQ(tail[2], (ReportHead{0x07, 0x10, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tail[3], (ReportHead{0x07, 0x10, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tail[4], (ReportHead{0x07, 0x10, 6, 0, 0, 0, 0, 0}));
    EXPECT_EQ(tail[5], (ReportHead{0x07, 0x10, 7, 0, 0, 0, 0, 0}));
    // Each 8-byte region adds one block of 10 reports (8 data, commit, idle) on top of the base 1
    // + 865 + 2.
    EXPECT_EQ(summary->reports, 1 + 865 + 3 * 10 + 2 + 4)
        << "8-byte regions for built-ins 40 and 41 and macro 256, four keys";

    rig.mouse.ClearLogs();
    Set([](Settings& s) { s.shared.SOFT_HARD_MAC = 0; });
    ASSERT_TRUE(Upload());
    // Without software-macro mode, no key reports follow the finish.
    EXPECT_EQ(rig.SetReports().back().head[2], 0x00) << "ends with the finish's idle";
}

TEST_F(UploadTest, LightingWarningsDoNotStopTheUpload) {
    // Both macros have lighting steps: the first has its lighting block's leading byte changed to
    // 1, and the second has no blocks at all. Tip 6 is raised twice, yet the upload is still
    // written.
    MacroRecord lighting = MakeMacro({{13, 0xF9, 0, 0, 10}, {16, 0xF9, 0, 0, 10}});
    lighting.ledBlocks[0][0] = 1;
    MacroRecord withoutBlocks = MakeMacro({{13, 0xF9, 0, 0, 10}});
    withoutBlocks.ledCount = 0;
    macros.groups = {{lighting, withoutBlocks}};
    Set([](Settings& s) { s.profiles[0].K = {256, 257}; });
    const auto summary = Upload();
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->written);
    EXPECT_EQ(notices.Tips(), (std::vector<int>{6, 6}));
}

TEST_F(UploadTest, LiveCommandsCarryTheStoredLighting) {
    Set([](Settings& s) {
        s.shared.cycleFlags = {true, false, false, true, false, false, false};
        s.shared.CYC_7COL_EN = 0;
        s.shared.LED_TYPE = 9;
        s.shared.LED_CYCTIME = 3;
        s.shared.DPI_R[2] = 0xA;
        s.shared.DPI_G[2] = 0x5;
        s.shared.DPI_B[2] = 0xC;
    });
    // Sends the lighting command with 11 as byte 4 and rewrites CYC_7COL_EN from cycleFlags: flags
    // 0 and 3 give 0x09.
    SendNormalLighting(rig.transport, store, 11);
    EXPECT_EQ(store.Snapshot().shared.CYC_7COL_EN, 0x09);
    const auto lighting = rig.mouse.LastCommand(0x13);
    ASSERT_TRUE(lighting);
    EXPECT_EQ((*lighting)[2], 0x80 + 0x09);
    // Worked: 0x80 + 144 + 3 = 275, and 275 & 0xFF = 0x13.
    EXPECT_EQ((*lighting)[3], (0x80 + 9 * 16 + 3) & 0xFF) << "effect 9 carries into bit 7";
    EXPECT_EQ((*lighting)[4], 11);
    EXPECT_EQ((*lighting)[6], 0x00);
    EXPECT_EQ((*lighting)[7], 0x02);

    const SharedSettings shared = store.Snapshot().shared;
    // For level 2, byte 2 is the level times 32 plus green (2 * 32 + 5 = 69), and byte 3 packs red
    // and blue as 0xAC.
    EXPECT_TRUE(SendLevelColour(rig.transport, shared, 2));
    const auto colour = rig.mouse.LastCommand(0x14);
    ASSERT_TRUE(colour);
    EXPECT_EQ((*colour)[2], 2 * 32 + 0x5);
    EXPECT_EQ((*colour)[3], 0xAC);
    const auto reports = rig.mouse.Exchanges().size();
    // Level 6 has no colour, so the call fails and the exchange count stays the same.
    EXPECT_FALSE(SendLevelColour(rig.transport, shared, 6)) << "no colour for level 6";
    EXPECT_EQ(rig.mouse.Exchanges().size(), reports);
}

}  // namespace
}  // namespace novu
