/*
 * Tests RecoilPresets, which loads a preset group file and holds its records, and RecoilDialog,
 * which shows one preset in text boxes and mode controls and writes edits back through the presets
 * into the file; it also tests BuiltinMacros loading. The fixture writes three presets under
 * 1_INI_EN and leaves 0_INI_CN without a file. Presets, dialog and builtins share one MacroFiles
 * and one RecordedNotices, so after each action the tests can read the file and the notices
 * directly.
 */
#include <gtest/gtest.h>

#include "base/recorded_notices.h"
#include "macro/builtin_macros.h"
#include "macro/recoil_dialog.h"
#include "macro/recoil_presets.h"
#include "support/recoil_preset.h"
#include "support/temp_folder.h"

namespace novu {
namespace {

using test::Preset;
using test::TempFolder;
using Notice = RecordedNotices::Notice;
using Kind = RecordedNotices::Kind;

class RecoilTest : public ::testing::Test {
protected:
    RecoilTest() {
        std::filesystem::create_directories(presetFile.parent_path());
        std::filesystem::create_directories(dir / "0_INI_CN");
        std::vector<MacroRecord> three = {Preset(u"Rifle", 2, 1, 6, 80),
                                          Preset(u"Carbine", 0, 0, 4, 100),
                                          Preset(u"SMG", 0, 5, 3, 60)};
        EXPECT_TRUE(files.WriteGroupFile(presetFile, three));
    }
    // Builds the message box notice the dialog and presets raise, for comparison with recorded
    // notices.
    Notice Box(std::string_view text) const { return {Kind::MessageBox, -1, std::string(text)}; }

    TempFolder dir;
    std::filesystem::path presetFile = dir / "1_INI_EN" / "PUBG.dat";
    IniFiles ini;
    MacroFiles files{ini, MacVkAndText([] { return 1; })};
    RecordedNotices notices;
    // Members are built in declaration order, so files and notices exist before presets, and
    // presets before the dialog that holds them.
    RecoilPresets presets{files, notices};
    RecoilDialog dialog{presets, notices, dir.Path()};
};

TEST_F(RecoilTest, LoadingPresetsAndTheirNames) {
    presets.Load(presetFile);
    EXPECT_EQ(presets.Count(), 3);
    EXPECT_EQ(presets.Name(1), "Carbine");
    // Out of range, the name is empty and the preset is an empty record.
    EXPECT_EQ(presets.Name(3), "");
    EXPECT_EQ(presets.Preset(2), Preset(u"SMG", 0, 5, 3, 60));
    EXPECT_EQ(presets.Preset(3), MacroRecord{});

    // A language without its preset file keeps the presets it had.
    presets.Load(dir / "0_INI_CN" / "PUBG.dat");
    EXPECT_EQ(notices.Notices(), (std::vector<Notice>{Box(kPresetFileMissingText)}));
    EXPECT_EQ(presets.Count(), 3);
    notices.Clear();
    EXPECT_FALSE(presets.WritePreset(0, 5)) << "nowhere to write";
    EXPECT_EQ(notices.Notices(), (std::vector<Notice>{Box(kPresetFileMissingText)}));

    // A shorter file of another language leaves nothing of the longer one.
    const auto other = dir / "0_INI_CN" / "PUBG.dat";
    ASSERT_TRUE(
        files.WriteGroupFile(other, std::vector<MacroRecord>{Preset(u"Pistol", 0, 1, 2, 150)}));
    // Loading a one-preset file clears the slots the three-preset file had filled.
    presets.Load(other);
    EXPECT_EQ(presets.Count(), 1);
    EXPECT_EQ(presets.Name(0), "Pistol");
    EXPECT_EQ(presets.Name(1), "");
    EXPECT_EQ(presets.Preset(1), MacroRecord{});
}

TEST_F(RecoilTest, ConfirmingWritesStrengthIntervalAndCount) {
    presets.Load(presetFile);
    dialog.Open();
    // Preset 0 plays while held, so its repeat box shows "1" and is disabled.
    EXPECT_EQ(dialog.Boxes(), (RecoilBoxes{"1", false, "6", "80"})) << "held: box shows 1";
    EXPECT_EQ(dialog.PressedModeControl(), recoil_control::kPlayWhileHeld);

    struct Case {
        const char* strength;
        std::uint16_t stored;
    } cases[] = {{"0", 1}, {"150", 99}, {"", 1}, {"42", 42}};
    for (const Case& c : cases) {
        dialog.SetStrengthText(c.strength);
        dialog.SetIntervalText("25");
        dialog.Confirm();
        const MacroRecord stored = files.ReadMacroEntry(presetFile, 0);
        EXPECT_EQ(stored.eventParam[0][1], c.stored) << c.strength;
        EXPECT_EQ(stored.eventParam[1][1], 0) << "a move without pull-down keeps none";
        EXPECT_EQ(stored.eventParam[2][1], c.stored);
        EXPECT_EQ(stored.yOffsetEnabled, 1);
        EXPECT_EQ(stored.yOffset, c.stored);
        EXPECT_EQ(stored.eventDelay[0], 25);
        EXPECT_EQ(stored.eventDelay[1], 25);
        EXPECT_EQ(stored.eventDelay[2], 40) << "only the first two pauses are the interval";
        EXPECT_EQ(presets.Preset(0), stored);
    }
    // Confirming rewrites preset 0 only; the count and the other presets stay as they were.
    EXPECT_EQ(files.ReadMacroNum(presetFile), 3);
    EXPECT_EQ(files.ReadMacroEntry(presetFile, 1), Preset(u"Carbine", 0, 0, 4, 100));
    EXPECT_TRUE(notices.Notices().empty());
}

TEST_F(RecoilTest, SwitchingPresetsWritesTheOneLeft) {
    presets.Load(presetFile);
    dialog.Open();
    dialog.ChooseByCount();
    EXPECT_EQ(dialog.Boxes().repeat, "1");
    dialog.SetRepeatText("7");
    dialog.SetStrengthText("9");
    dialog.SetIntervalText("33");
    // Items are numbered from 1, so item 3 is preset 2; the preset being left is written first.
    dialog.ChoosePresetItem(3);

    const MacroRecord left = files.ReadMacroEntry(presetFile, 0);
    EXPECT_EQ(left.repeatCount, 7);
    // By count clears the low two mode bits.
    EXPECT_EQ(left.playMode & 3, 0);
    EXPECT_EQ(left.eventParam[0][1], 9);
    EXPECT_EQ(left.eventDelay[0], 80) << "the switch does not write the interval";
    EXPECT_EQ(left.yOffsetEnabled, 0);
    EXPECT_EQ(dialog.Current(), 2);
    EXPECT_EQ(dialog.Boxes(), (RecoilBoxes{"5", true, "3", "60"}));

    // The preset menu's current item changes nothing.
    dialog.ChoosePresetItem(3);
    EXPECT_EQ(files.ReadMacroEntry(presetFile, 2), Preset(u"SMG", 0, 5, 3, 60));

    // Choosing a mode: while held repeats once; by count brings a stored 0 up to 1.
    dialog.ChooseWhileHeld();
    EXPECT_EQ(dialog.Boxes().repeat, "1");
    EXPECT_FALSE(dialog.Boxes().repeatEnabled);
    EXPECT_EQ(presets.Preset(2).playMode, 2);
    EXPECT_EQ(presets.Preset(2).repeatCount, 1);
    dialog.ChoosePresetItem(2);
    EXPECT_EQ(dialog.Boxes().repeat, "0");
    dialog.ChooseByCount();
    EXPECT_EQ(dialog.Boxes(), (RecoilBoxes{"1", true, "4", "100"}));
    EXPECT_EQ(dialog.PressedModeControl(), recoil_control::kPlayByCount);

    // Mode bits: while held clears flag bit 2, by count clears flag bit 3.
    presets.Edit(1, [](MacroRecord& r) { r.playMode = 0x0C; });
    dialog.ChooseWhileHeld();
    EXPECT_EQ(presets.Preset(1).playMode, 0x0A);
    dialog.ChooseByCount();
    EXPECT_EQ(presets.Preset(1).playMode, 0x00);
}

// A preset without pointer moves has no strength or interval to show: what the preset shown
// before had is not confirmed into it, and its pauses stay.
TEST_F(RecoilTest, APresetWithoutMovesKeepsItsPauses) {
    MacroRecord keys;
    SetMacroName(keys, u"Keys");
    keys.eventCount = 2;
    SetEvent(keys, 0, {0, 0x41, 0, 0, 70});
    SetEvent(keys, 1, {1, 0x41, 0, 0, 90});
    std::vector<MacroRecord> two = {Preset(u"Rifle", 2, 1, 6, 80), keys};
    ASSERT_TRUE(files.WriteGroupFile(presetFile, two));
    presets.Load(presetFile);
    dialog.Open();
    dialog.ChoosePresetItem(2);
    EXPECT_EQ(dialog.Boxes().strength, "");
    EXPECT_EQ(dialog.Boxes().interval, "");
    dialog.Confirm();
    const MacroRecord stored = files.ReadMacroEntry(presetFile, 1);
    // Confirming with empty boxes leaves the key events' pauses of 70 and 90.
    EXPECT_EQ(stored.eventDelay[0], 70);
    EXPECT_EQ(stored.eventDelay[1], 90);
}

TEST_F(RecoilTest, ErrorsOfTheDialog) {
    presets.Load(presetFile);
    dialog.Open();
    // With three presets, item 3 through this path is out of range and raises the index error box.
    dialog.OnPresetChosen(3);
    EXPECT_EQ(notices.Notices(), (std::vector<Notice>{Box(kPresetIndexErrorText)}));

    // Pictures are numbered from 1 under Gun, matching the preset's item number.
    EXPECT_EQ(dialog.PicturePath(), dir / "Gun" / "1.jpg");
    // The missing picture is reported once; a new preset arms the report again. Passing true
    // returns false without using it up, so the next call with false still reports.
    EXPECT_TRUE(dialog.TakeMissingPictureReport(false));
    EXPECT_FALSE(dialog.TakeMissingPictureReport(false)) << "not again on every repaint";
    dialog.ChoosePresetItem(2);
    EXPECT_EQ(dialog.PicturePath(), dir / "Gun" / "2.jpg");
    EXPECT_FALSE(dialog.TakeMissingPictureReport(true));
    EXPECT_TRUE(dialog.TakeMissingPictureReport(false));

    // The preset file vanished while the dialog was open.
    std::filesystem::remove(presetFile);
    notices.Clear();
    dialog.Confirm();
    EXPECT_EQ(notices.Notices(), (std::vector<Notice>{Box(kPresetFileMissingText)}));
    EXPECT_FALSE(std::filesystem::exists(presetFile)) << "no file is created";
}

TEST_F(RecoilTest, BuiltinMacros) {
    BuiltinMacros builtins(files, notices);
    const auto file = BuiltinMacroFile(dir.Path());
    // With no builtin file, Load raises tip 5 and keeps no macros.
    builtins.Load(file);
    EXPECT_EQ(notices.Tips(), (std::vector<int>{5}));
    EXPECT_EQ(builtins.Count(), 0);

    std::vector<MacroRecord> fifteen;
    // Fifteen records with yOffset equal to their index, more than the builtin limit; the extras
    // are dropped.
    for (int i = 0; i < 15; ++i) {
        MacroRecord record = Preset(u"B", 0, 1, 1, 1);
        record.yOffsetEnabled = 1;
        record.yOffset = static_cast<std::uint8_t>(i);
        record.reserved = {1, 0, 0, 0};
        fifteen.push_back(record);
    }
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(files.WriteGroupFile(file, fifteen));
    builtins.Load(file);
    EXPECT_EQ(builtins.Count(), kMaxBuiltinMacros);
    // Index 12 still holds its own record, so order is kept; index 13 is past the kept ones and
    // reads empty.
    EXPECT_EQ(builtins.Macro(12).yOffset, 12);
    EXPECT_EQ(builtins.Macro(13), MacroRecord{});
}

}  // namespace
}  // namespace novu
