/*
 * Drives the recoil dialog through the started program and judges it by the preset file on disk.
 * SetUp writes three presets before the program starts and keeps the file's bytes, so a test can
 * tell whether the dialog wrote anything at all. Open reaches the dialog through the main window's
 * tabs, ClickControl and Type act on it as a pointer and a keyboard would, and Stored and ReadFile
 * read the file back. A confirm or a close ends the dialog, so a test that loops calls Open again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "i18n/languages.h"
#include "macro/macro_files.h"
#include "macro/recoil_presets.h"
#include "skin/recoil_entry.h"
#include "support/recoil_preset.h"
#include "ui/menu_dlg.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

// The recoil dialog through the real window: opened from the macro page's "Recoil presets"
// control, driven by clicks and typing, checked against the preset file it writes.
class RecoilDialogTest : public testing::Test {
protected:
    void SetUp() override {
        rig.Make();
        const std::vector<MacroRecord> presets = {Preset(u"Rifle", 2, 1, 6, 80),
                                                  Preset(u"Carbine", 0, 0, 4, 100),
                                                  Preset(u"SMG", 0, 5, 3, 60)};
        // The file is written between Make and Start, so the program that starts finds these
        // presets. The tests rely on Rifle playing while held with count 1, strength 6 and
        // interval 80, on Carbine's strength 4, and on SMG playing by count five times with
        // strength 3 and interval 60.
        ASSERT_TRUE(files.WriteGroupFile(PresetFile(rig.data, kLanguage), presets));
        ASSERT_TRUE(rig.app->Start());
        rig.FinishUploads();
        // These are the bytes as the started program left them; each test that expects nothing
        // written compares ReadFile against them.
        before = ReadFile();
    }

    CNOVU_GMouseDlg& W() { return rig.Window(); }
    CDialogGun& Open() {
        Click(W(), CentreOf(W().Layouts()[kButtonPage], kMainPages[kMacroPage].tabEntry));
        const SkinLayout& page = W().Layouts()[kMacroPage];
        // The pointer reaches the control before the click, as a real one would, so the hover the
        // layout tracks is on it too.
        MoveTo(W(), CentreOf(page, kRecoilPresetsEntry));
        Click(W(), CentreOf(page, kRecoilPresetsEntry));
        CDialogGun* dialog = W().RecoilDialogWindow();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static void ClickControl(CDialogGun& dialog, int control) {
        const QPoint at = CentreOf(dialog.Layout(), control);
        MoveTo(dialog, at);
        Click(dialog, at);
    }
    static void Type(QLineEdit& box, const QString& text) {
        // Selecting all first makes the keys replace the box's text, so the box holds only what it
        // accepted of `text`: typing 150 into the strength box leaves 15.
        box.selectAll();
        QTest::keyClicks(&box, text);
    }
    // The preset as the file holds it now.
    MacroRecord Stored(int index) {
        return files.ReadGroupFile(PresetFile(rig.data, kLanguage))
            .records.at(static_cast<std::size_t>(index));
    }
    std::string ReadFile() {
        // Reading in binary makes the comparison with `before` byte for byte.
        std::ifstream in(PresetFile(rig.data, kLanguage), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The same language index goes to PresetFile and is returned by the lambda given to
    // MacVkAndText.
    static constexpr int kLanguage = 1;
    AppRig rig;
    IniFiles ini;
    // This is declared after `ini`, which it takes, because members are built in declaration
    // order.
    MacroFiles files{ini, MacVkAndText([] { return kLanguage; })};
    std::string before;
};

TEST_F(RecoilDialogTest, TheMacroPageControlOpensItOnThePresetsFirstEntry) {
    CDialogGun& dialog = Open();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.Rules().Current(), 0);
    // Rifle plays while held: the count box is off and shows 1.
    EXPECT_EQ(dialog.RepeatBox().text(), "1");
    EXPECT_FALSE(dialog.RepeatBox().isEnabled());
    EXPECT_EQ(dialog.StrengthBox().text(), "6");
    EXPECT_EQ(dialog.IntervalBox().text(), "80");
    EXPECT_EQ(dialog.Rules().PressedModeControl(), recoil_control::kPlayWhileHeld);
}

TEST_F(RecoilDialogTest, BoxesTakeDigitsUpToTheirLimits) {
    CDialogGun& dialog = Open();
    // The count box is disabled while a preset plays while held, as Rifle does; playing by count
    // enables it so the typed keys reach it.
    ClickControl(dialog, recoil_control::kPlayByCount);
    struct Case {
        QLineEdit* box;
        QString typed;
        QString shown;
    };
    // The repeat box keeps at most three digits, strength two and interval four. Anything but a
    // digit is dropped, so 2a-5 shows 25.
    const Case cases[] = {
        {&dialog.RepeatBox(), "12345", "123"},
        {&dialog.StrengthBox(), "150", "15"},
        {&dialog.IntervalBox(), "98765", "9876"},
        {&dialog.IntervalBox(), "2a-5", "25"},
    };
    for (const Case& c : cases) {
        Type(*c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.shown) << c.typed.toStdString();
    }
}

TEST_F(RecoilDialogTest, ConfirmWritesThePresetWithItsLimits) {
    struct Case {
        QString repeat, strength, interval;
        std::uint16_t storedRepeat, storedStrength, storedInterval;
    };
    const Case cases[] = {
        {"7", "12", "25", 7, 12, 25},
        {"0", "0", "9999", 1, 1, 9999},  // a count and a strength of at least 1
        {"999", "99", "1", 999, 99, 1},
    };
    for (const Case& c : cases) {
        CDialogGun& dialog = Open();
        ClickControl(dialog, recoil_control::kPlayByCount);
        Type(dialog.RepeatBox(), c.repeat);
        Type(dialog.StrengthBox(), c.strength);
        Type(dialog.IntervalBox(), c.interval);
        ClickControl(dialog, recoil_control::kConfirm);
        Settle();
        EXPECT_EQ(W().RecoilDialogWindow(), nullptr);

        // Confirm writes the strength into the second parameter of events 0 and 2 and into
        // yOffset, and the interval into the first two pauses. For the first case that is 12, 12
        // and 12, then 25 and 25.
        const MacroRecord preset = Stored(0);
        EXPECT_EQ(preset.playMode & 3, play_mode::kCount);
        EXPECT_EQ(preset.repeatCount, c.storedRepeat);
        EXPECT_EQ(preset.eventParam[0][1], c.storedStrength);
        EXPECT_EQ(preset.eventParam[1][1], 0) << "a sideways move stays sideways";
        EXPECT_EQ(preset.eventParam[2][1], c.storedStrength);
        EXPECT_EQ(preset.eventDelay[0], c.storedInterval);
        EXPECT_EQ(preset.eventDelay[1], c.storedInterval);
        EXPECT_EQ(preset.eventDelay[2], 40) << "only the first two pauses are the interval";
        EXPECT_EQ(preset.yOffsetEnabled, 1);
        EXPECT_EQ(preset.yOffset, c.storedStrength);
        EXPECT_EQ(Stored(1).eventParam[0][1], 4) << "the other presets stay";
    }
    EXPECT_TRUE(rig.notices.Notices().empty());
}

TEST_F(RecoilDialogTest, ClosingWritesNothing) {
    // Three controls other than confirm each end the dialog. The dialog is opened afresh each
    // time, and its edits must not reach the file.
    for (int control : {0, 1, 3}) {
        CDialogGun& dialog = Open();
        ClickControl(dialog, recoil_control::kPlayByCount);
        Type(dialog.StrengthBox(), "33");
        Type(dialog.IntervalBox(), "12");
        ClickControl(dialog, control);
        Settle();
        EXPECT_EQ(W().RecoilDialogWindow(), nullptr) << control;
        EXPECT_EQ(ReadFile(), before) << control;
    }
    CDialogGun& dialog = Open();
    Type(dialog.StrengthBox(), "33");
    // Escape closes the dialog too, here without switching to play by count first, and it must
    // also leave the file as SetUp left it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(W().RecoilDialogWindow(), nullptr);
    EXPECT_EQ(ReadFile(), before);
}

TEST_F(RecoilDialogTest, PlayModeControls) {
    CDialogGun& dialog = Open();
    ClickControl(dialog, recoil_control::kPlayByCount);
    // Rifle's stored count is 1.
    EXPECT_TRUE(dialog.RepeatBox().isEnabled());
    EXPECT_EQ(dialog.RepeatBox().text(), "1");
    EXPECT_EQ(dialog.Rules().PressedModeControl(), recoil_control::kPlayByCount);
    Type(dialog.RepeatBox(), "42");
    // Going back to play while held disables the count box and resets it to 1, so the 42 that was
    // typed is dropped and confirm stores 1.
    ClickControl(dialog, recoil_control::kPlayWhileHeld);
    EXPECT_FALSE(dialog.RepeatBox().isEnabled());
    EXPECT_EQ(dialog.RepeatBox().text(), "1");
    EXPECT_EQ(dialog.Rules().PressedModeControl(), recoil_control::kPlayWhileHeld);
    ClickControl(dialog, recoil_control::kConfirm);
    EXPECT_EQ(Stored(0).playMode & 3, play_mode::kWhileHeld);
    EXPECT_EQ(Stored(0).repeatCount, 1);
}

TEST_F(RecoilDialogTest, ThePresetMenuSwitchesAndWritesThePresetLeft) {
    CDialogGun& dialog = Open();
    Type(dialog.StrengthBox(), "9");
    Type(dialog.IntervalBox(), "33");
    ClickControl(dialog, recoil_control::kPresetName);
    CMenuDlg* menu = dialog.PresetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Kind(), menu_kind::kRecoilPreset);
    EXPECT_EQ(menu->Items(), 3);
    // ItemCentre counts from 1: the third item, SMG, is preset index 2, as Current shows below.
    MoveTo(*menu, menu->ItemCentre(3));
    Press(*menu, menu->ItemCentre(3));
    Release(*menu, menu->ItemCentre(3));
    Settle();
    EXPECT_EQ(dialog.PresetMenu(), nullptr);
    EXPECT_EQ(dialog.Rules().Current(), 2);
    // SMG is shown: by count, five times.
    EXPECT_TRUE(dialog.RepeatBox().isEnabled());
    EXPECT_EQ(dialog.RepeatBox().text(), "5");
    EXPECT_EQ(dialog.StrengthBox().text(), "3");
    EXPECT_EQ(dialog.IntervalBox().text(), "60");
    // Rifle was written with the strength its box showed; the switch keeps its interval.
    const MacroRecord rifle = Stored(0);
    EXPECT_EQ(rifle.eventParam[0][1], 9);
    EXPECT_EQ(rifle.eventDelay[0], 80);
    EXPECT_EQ(Stored(2).eventParam[0][1], 3);

    // Choosing the shown preset again writes nothing.
    const std::string afterSwitch = ReadFile();
    // The control after the name opens the same menu, and item 3 is now the preset already shown.
    ClickControl(dialog, recoil_control::kPresetName + 1);
    menu = dialog.PresetMenu();
    ASSERT_NE(menu, nullptr);
    Press(*menu, menu->ItemCentre(3));
    Release(*menu, menu->ItemCentre(3));
    Settle();
    EXPECT_EQ(ReadFile(), afterSwitch);
}

TEST_F(RecoilDialogTest, OnlyActingControlsTakeHoverAndAMissingPictureIsReportedOnce) {
    std::filesystem::remove(rig.data.root / "Gun" / "1.jpg");
    CDialogGun& dialog = Open();
    // None of these takes hover, and clicking them leaves the dialog open; confirm, below, does
    // take hover.
    for (int control : {recoil_control::kPicture, 7, 10, 11, 12, 13}) {
        MoveTo(dialog, CentreOf(dialog.Layout(), control));
        EXPECT_EQ(dialog.Layout().hoverIndex, kNoControl) << control;
        Click(dialog, CentreOf(dialog.Layout(), control));
        EXPECT_TRUE(dialog.isVisible()) << control;
    }
    MoveTo(dialog, CentreOf(dialog.Layout(), recoil_control::kConfirm));
    EXPECT_EQ(dialog.Layout().hoverIndex, recoil_control::kConfirm);
    // Two forced repaints and the settled events draw the dialog several times, yet only a single
    // notice is expected.
    dialog.repaint();
    dialog.repaint();
    Settle();
    const std::vector<RecordedNotices::Notice> expected = {
        {RecordedNotices::Kind::MessageBox, -1, std::string(kPresetPictureMissingText)}};
    EXPECT_EQ(rig.notices.Notices(), expected);
    EXPECT_EQ(ReadFile(), before);
}

}  // namespace
}  // namespace novu::test
