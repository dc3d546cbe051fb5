#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include "i18n/languages.h"
#include "support/scripted_keyboard_capturer.h"
#include "ui/dialog_key_picker.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

constexpr int kEscape = 0x01000000, kReturn = 0x01000004, kF10 = 0x01000039, kSuper = 0x01000053;

// The step's key the dialogs open on.
const KeyCaptureRequest kShownFirst{0x06, "C"};

// The key picker of a started window, its capture scripted by the test.
class KeyCaptureTest : public testing::Test {
protected:
    void SetUp() override { rig.Started(); }

    DialogKeyPicker& Picker() {
        if (!picker_) {
            picker_ = std::make_unique<DialogKeyPicker>(
                rig.Context().Services(), rig.Window().Fonts(), rig.Window(), [this](QWidget&) {
                    keyboard = ScriptedKeyboardCapturer{};
                    keyboard.refuse = refuse;
                    return std::make_unique<BorrowedKeyboardCapturer>(keyboard);
                });
        }
        return *picker_;
    }

    // Runs PickKey; `inside` acts on the open dialog once the keyboard has been taken.
    std::optional<KeyCaptureRequest> Pick(const std::function<void(CDialogGetKey&)>& inside) {
        QTimer::singleShot(0, [this, inside] {
            CDialogGetKey* dialog = Picker().OpenDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->Capturing(); }));
            inside(*dialog);
        });
        return Picker().PickKey(kShownFirst);
    }

    // The language (and with it the keyboard layout) of `index`, its folder holding the
    // dialog's skin file.
    void SetLanguage(int index) {
        const auto folder = LanguageFolder(rig.data, index);
        if (!std::filesystem::exists(folder / "skin_keyset.ini")) {
            std::filesystem::create_directories(folder);
            std::filesystem::copy_file(LanguageFolder(rig.data, 1) / "skin_keyset.ini",
                                       folder / "skin_keyset.ini");
        }
        rig.Context().Store().Update([index](Settings& s) { s.VER_SEL = index; });
    }

    AppRig rig;
    bool refuse = false;
    ScriptedKeyboardCapturer keyboard;

private:
    std::unique_ptr<DialogKeyPicker> picker_;
};

TEST_F(KeyCaptureTest, ConfirmHandsBackTheLastKeyShown) {
    struct Case {
        int language;
        std::vector<KeyEventCodes> keys;
        std::uint8_t usage;
        std::string name;
    };
    const Case cases[] = {
        // Keys that would end a dialog or open a menu only name themselves.
        {1, {{kEscape, 9, 0}}, 0x29, "ESCAPE"},
        {1, {{kReturn, 36, 0}}, 0x28, "KeyPad Enter"},
        {1, {{kF10, 76, 0}}, 0x43, "F10"},
        {1, {{kSuper, 133, 0}}, 0xE3, "L-Win"},
        {1, {{'A', 38, 0}, {'Q', 24, 0}}, 0x14, "Q"},
        // The key the layout reports as 'A' sits where the first layout has Q.
        {2, {{'A', 24, 0}}, 0x14, "A"},
        {4, {{'Z', 29, 0}}, 0x1C, "Z"},
        // No key pressed: the step keeps the key it had.
        {1, {}, kShownFirst.usage, kShownFirst.keyName},
    };
    for (const Case& c : cases) {
        SetLanguage(c.language);
        const auto picked = Pick([&](CDialogGetKey& dialog) {
            EXPECT_EQ(dialog.Captured().keyName, kShownFirst.keyName);
            for (const KeyEventCodes& key : c.keys) {
                keyboard.Tap(key);
            }
            EXPECT_TRUE(dialog.isVisible());
            Click(dialog, CentreOf(dialog.Layout(), key_capture_control::kConfirm));
        });
        ASSERT_TRUE(picked.has_value()) << c.name;
        EXPECT_EQ(picked->usage, c.usage) << c.name;
        EXPECT_EQ(picked->keyName, c.name);
        EXPECT_FALSE(keyboard.Taken());
    }
}

TEST_F(KeyCaptureTest, NothingComesBackWithoutAConfirmedKey) {
    const std::function<void(CDialogGetKey&)> endings[] = {
        [](CDialogGetKey& d) { Click(d, CentreOf(d.Layout(), key_capture_control::kCancel)); },
        [this](CDialogGetKey& d) {
            keyboard.Tap({'A', 38, 0});
            Click(d, CentreOf(d.Layout(), key_capture_control::kCancel));
        },
        [this](CDialogGetKey& d) {
            keyboard.Tap({'A', 38, 0});
            d.close();
        },
        [this](CDialogGetKey&) { keyboard.Lose(); },
    };
    for (const auto& ending : endings) {
        EXPECT_FALSE(Pick(ending).has_value());
        EXPECT_FALSE(keyboard.Taken());
        EXPECT_EQ(keyboard.takes, 1);
    }
}

TEST_F(KeyCaptureTest, OnlyConfirmAndCancelAct) {
    Pick([this](CDialogGetKey& dialog) {
        for (int control : {key_capture_control::kKeyName, key_capture_control::kCaption}) {
            const QPoint at = CentreOf(dialog.Layout(), control);
            MoveTo(dialog, at);
            EXPECT_EQ(dialog.HoveredControl(), kNoControl);
            Click(dialog, at);
            EXPECT_TRUE(dialog.isVisible());
        }
        MoveTo(dialog, CentreOf(dialog.Layout(), key_capture_control::kConfirm));
        EXPECT_EQ(dialog.HoveredControl(), key_capture_control::kConfirm);
        // A key that no layout code names leaves the shown key as it was.
        keyboard.Tap({'B', 56, 0});
        keyboard.Tap({'<', 94, 0});
        EXPECT_EQ(dialog.Captured().keyName, "B");
        Click(dialog, CentreOf(dialog.Layout(), key_capture_control::kCancel));
    });
}

TEST_F(KeyCaptureTest, AKeyboardThatCannotBeTakenIsReported) {
    refuse = true;
    EXPECT_FALSE(Picker().PickKey(kShownFirst).has_value());
    EXPECT_GT(keyboard.takes, 1);
    ASSERT_EQ(rig.notices.Notices().size(), 1U);
    EXPECT_EQ(rig.notices.Notices()[0].text, kKeyboardNotCapturedText);
}

// Without a window system that grants keyboard grabs (here: no display at all) the toolkit's
// capture refuses, and the user hears why nothing can be typed.
TEST_F(KeyCaptureTest, TheToolkitsRefusedGrabIsReported) {
    DialogKeyPicker picker(rig.Context().Services(), rig.Window().Fonts(), rig.Window());
    EXPECT_FALSE(picker.PickKey(kShownFirst).has_value());
    ASSERT_EQ(rig.notices.Notices().size(), 1U);
    EXPECT_EQ(rig.notices.Notices()[0].text, kKeyboardNotCapturedText);
}

}  // namespace
}  // namespace novu::test
