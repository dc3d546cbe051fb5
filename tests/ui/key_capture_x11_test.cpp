#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "base/ini_files.h"
#include "base/recorded_notices.h"
#include "input/key_codes.h"
#include "skin/skin_catalog.h"
#include "skin/skin_reader.h"
#include "ui/dialog_key_picker.h"
#include "ui/key_capture_dlg.h"

// The key capture dialog on a real X server: key events come from xdotool through the XTEST
// extension, so they take the way a keyboard's do, through the dialog's keyboard grab.
namespace novu::test {
namespace {

struct KeyCase {
    // What xdotool is told to type in the X layout: a keysym, or the keycode where the keysym
    // sits on more than one key.
    const char* keysym;
    std::uint8_t vk;
    std::string name;
};

struct LayoutCase {
    int languageIndex;
    const char* xkbLayout;
    std::vector<KeyCase> keys;
};

bool RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

class KeyCaptureX11Test : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb") << "run through with_x_server.sh";
        const std::filesystem::path data = NOVU_BUILT_DATA;
        images_ = std::make_unique<SkinImageCache>(data);
        setup_.layout = LoadSkinLayout(ini_, notices_, data / "1_INI_EN" / "skin_keyset.ini",
                                       kKeyCaptureSkin.controlCount)
                            .layout;
        setup_.position = {100, 100};
    }
    void TearDown() override { RunTool("setxkbmap", {"-layout", "us"}); }

    // `modal` false lets another window of the test take the focus while the dialog is open.
    std::unique_ptr<CDialogGetKey> Open(int languageIndex, bool modal = true) {
        setup_.languageIndex = languageIndex;
        auto dialog = std::make_unique<CDialogGetKey>(setup_, *images_, notices_,
                                                      DialogKeyPicker::ToolkitCapturers());
        dialog->setModal(modal);
        dialog->show();
        return dialog;
    }

    IniFiles ini_;
    RecordedNotices notices_;
    std::unique_ptr<SkinImageCache> images_;
    KeyCaptureSetup setup_;
};

TEST_F(KeyCaptureX11Test, RealKeysInEveryLayout) {
    const LayoutCase layouts[] = {
        {0,
         "us",
         {{"a", 0x41, "A"},
          {"Escape", 0x1B, "ESCAPE"},
          {"Return", 0x0D, "KeyPad Enter"},
          {"F10", 0x79, "F10"},
          {"Shift_R", 0xA1, "R-Shift"},
          {"Control_L", 0xA2, "L-Ctrl"},
          {"Alt_R", 0xA5, "R-Alt"},
          {"Super_L", 0x5B, "L-Win"},
          {"KP_Add", 0x6B, "KeyPad +"},
          {"KP_Home", 0x24, "Home"},
          {"bracketleft", 0xDB, "[{"},
          {"grave", 0xC0, "~"}}},
        {2,
         "fr",
         {{"a", 0x41, "A"},
          {"q", 0x51, "Q"},
          {"m", 0x4D, "M"},
          {"w", 0x57, "W"},
          {"ugrave", 0xC0, "ù%"},
          {"twosuperior", 0xDE, "²"},
          {"asterisk", 0xDC, "µ"},
          {"ISO_Level3_Shift", 0xA5, "Alt Gr"}}},
        {4,
         "de",
         {{"z", 0x5A, "Z"},
          {"y", 0x59, "Y"},
          {"udiaeresis", 0xBA, "Ü"},
          {"ssharp", 0xDB, "?ß"},
          {"numbersign", 0xBF, "'#"}}},
        {5, "es", {{"a", 0x41, "A"}, {"ntilde", 0xC0, "Ñ"}, {"ccedilla", 0xBF, "Ç}"}}},
        {26,
         "hu",
         {{"z", 0x59, "Z"},
          {"y", 0x5A, "Y"},
          {"0", 0x30, "0"},
          {"odiaeresis", 0xC0, "ö"},
          {"94", 0xE2, "í"}}},
    };
    for (const LayoutCase& layout : layouts) {
        ASSERT_TRUE(RunTool("setxkbmap", {"-layout", layout.xkbLayout})) << layout.xkbLayout;
        auto dialog = Open(layout.languageIndex);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Capturing(); }, 5000))
            << "the keyboard was not taken";
        for (const KeyCase& key : layout.keys) {
            ASSERT_TRUE(RunTool("xdotool", {"key", key.keysym}));
            const bool shown =
                QTest::qWaitFor([&] { return dialog->Captured().keyName == key.name; }, 5000);
            EXPECT_TRUE(shown) << layout.xkbLayout << " " << key.keysym << ": shows "
                               << dialog->Captured().keyName;
            EXPECT_EQ(dialog->Captured().usage, VkToHidUsage(key.vk, layout.languageIndex))
                << layout.xkbLayout << " " << key.keysym;
            // Keys that end other dialogs leave this one open.
            EXPECT_TRUE(dialog->isVisible());
        }
        dialog->done(QDialog::Rejected);
        EXPECT_FALSE(dialog->Capturing());
    }
    EXPECT_TRUE(notices_.Notices().empty());
}

// While the dialog holds the keyboard, the window with the focus gets no key; once it closes,
// however it closes, keys reach that window again.
TEST_F(KeyCaptureX11Test, TheGrabTakesKeysFromTheFocusedWindowUntilTheDialogEnds) {
    ASSERT_TRUE(RunTool("setxkbmap", {"-layout", "us"}));
    QLineEdit other;
    other.setGeometry(600, 500, 200, 30);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    const std::function<void(CDialogGetKey&)> endings[] = {
        [](CDialogGetKey& d) { d.accept(); },
        [](CDialogGetKey& d) { d.reject(); },
        [](CDialogGetKey& d) { d.close(); },
        [](CDialogGetKey& d) { d.hide(); },
    };
    for (const auto& end : endings) {
        other.clear();
        auto dialog = Open(0, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Capturing(); }, 5000));
        // The other window asks for the focus; under the grab it may not even get it, and
        // without the grab it would get the key.
        other.activateWindow();
        static_cast<void>(QTest::qWaitForWindowActive(&other, 500));
        ASSERT_TRUE(RunTool("xdotool", {"key", "x"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Captured().keyName == "X"; }, 5000));
        EXPECT_TRUE(other.text().isEmpty());
        end(*dialog);
        EXPECT_FALSE(dialog->Capturing());
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        ASSERT_TRUE(RunTool("xdotool", {"key", "b"}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return other.text() == "b"; }, 5000))
            << "the keyboard was not given back";
    }
}

}  // namespace
}  // namespace novu::test
