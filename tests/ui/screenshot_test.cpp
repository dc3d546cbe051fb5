#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>

#include "skin/sound_wave_rules.h"
#include "support/scripted_keyboard_capturer.h"
#include "ui/button_menu.h"
#include "ui/dialog_key_picker.h"
#include "ui/mask.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

// One picture per page and dialog, as the shaped windows show on screen, for a person to
// review: build/<preset>/screenshots/*.png.
std::filesystem::path ShotFolder() {
    const std::filesystem::path folder = NOVU_SCREENSHOTS;
    std::filesystem::create_directories(folder);
    return folder;
}

// Grabbing a widget ignores its shape: the mask is applied to the picture.
void Save(QWidget& widget, const std::string& name) {
    QPixmap shot = widget.grab();
    if (!widget.mask().isEmpty()) {
        shot = MaskedPixmap(shot, widget.mask());
    }
    const std::filesystem::path file = ShotFolder() / (name + ".png");
    ASSERT_TRUE(shot.save(QString::fromStdString(file.string())));
    EXPECT_FALSE(shot.toImage().isNull());
}

// Selects the library's first macro, opening its group when the tree shows none.
void ShowFirstMacro(AppRig& rig) {
    const auto firstMacro = [&rig] {
        const auto& rows = rig.Context().Library().Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].isGroup) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    if (firstMacro() < 0 && !rig.Context().Library().Rows().empty()) {
        rig.Window().MacroPage().ClickTreeRow(0);
    }
    if (const int row = firstMacro(); row >= 0) {
        rig.Window().MacroPage().ClickTreeRow(row);
    }
}

TEST(Screenshots, EveryPageAndTheWarningDialog) {
    for (int language : {1, 0}) {
        AppRig rig;
        rig.Make();
        ASSERT_TRUE(
            rig.Context().Ini().WriteNumber(rig.data.ConfigIni(), "Init", "VER_SEL", language));
        ASSERT_TRUE(rig.app->Start());
        rig.FinishUploads();
        CNOVU_GMouseDlg& window = rig.Window();
        const std::string suffix = language == 1 ? "" : "_cn";
        const SkinLayout& header = window.Layouts()[kButtonPage];

        // The button page with a slot hovered, so its highlight shows too.
        MoveTo(window, CentreOf(header, 21));
        Save(window, "page_buttons" + suffix);
        const char* const names[] = {"page_buttons", "page_advanced", "page_macros",
                                     "page_lighting"};
        for (int page = 1; page < 4; ++page) {
            Click(window, CentreOf(header, kMainPages[static_cast<std::size_t>(page)].tabEntry));
            if (page == kMacroPage) {
                ShowFirstMacro(rig);
            }
            MoveTo(window, QPoint(5, 300));
            Save(window, names[page] + suffix);
        }
        if (language == 1) {
            rig.Context().Store().Update([](Settings& s) { s.shared.MODE_LIGHT = 1; });
            window.Repaint();
            Save(window, "page_lighting_off");
        }

        auto warning = window.Warnings().Create(rig.Context().Texts().Text(TextTable::TipText, 7));
        warning->show();
        MoveTo(*warning, CentreOf(window.Warnings().Layout(), kWarningSecondButton));
        Save(*warning, "warning" + suffix);

        // The button menu and the levels it opens, each with an item hovered.
        Click(window, CentreOf(header, 6));
        Click(window, CentreOf(header, 21));
        ButtonMenu& menus = window.ButtonMenus();
        if (CMenuDlg* top = menus.Top()) {
            MoveTo(*top, top->ItemCentre(2));
            Save(*top, "menu_buttons" + suffix);
            const char* const levels[] = {"menu_extra", "menu_multimedia", "menu_groups",
                                          "menu_builtin", "menu_profiles"};
            for (int item = 7; item <= 11; ++item) {
                MoveTo(*top, top->ItemCentre(item));
                CMenuDlg* sub = menus.Sub();
                if (sub == nullptr) {
                    continue;
                }
                MoveTo(*sub, sub->ItemCentre(1));
                Save(*sub, levels[item - 7] + suffix);
                if (CMenuDlg* macros = menus.Macros()) {
                    MoveTo(*macros, macros->ItemCentre(1));
                    Save(*macros, "menu_macros" + suffix);
                }
            }
            menus.Close();
        }

        Click(window, CentreOf(header, header_entry::kLanguageButton));
        if (CMenuDlg* menu = window.OpenMenu()) {
            MoveTo(*menu, QPoint(5, menu->ItemHeight() / 2));
            Save(*menu, "language_menu" + suffix);
            menu->close();
        }
    }
}

TEST(Screenshots, TheSoundWindowWithItsBars) {
    for (int language : {1, 0}) {
        AppRig rig;
        for (int i = 0; i < 200; ++i) {
            rig.peaks.push_back(0.15f + 0.08f * static_cast<float>((i * 5) % 11));
        }
        rig.Make();
        IniFiles& ini = rig.Context().Ini();
        ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "Init", "VER_SEL", language));
        ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "ShareData", "SoundWaveMode", 2));
        ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "ShareData", "WaveShowStatu", 1));
        ASSERT_TRUE(rig.app->Start());
        rig.FinishUploads();
        {
            ClockParticipation joined(rig.clock);
            rig.Window().ShowSoundWave();
            SoundWave& wave = *rig.Window().SoundWaveWindow();
            rig.clock.SleepFor(Ms(5000));
            const SoundLevels levels = rig.Context().Sound().Levels();
            EXPECT_TRUE(BarsShowLevels(levels.history[0], levels.count, true));
            MoveTo(wave, CentreOf(wave.Layout(), 3));
            Save(wave, language == 1 ? "sound_wave" : "sound_wave_cn");
            rig.app->RunClosingSequence(0);
        }
    }
}

TEST(Screenshots, TheSoundWindowWithoutASoundServer) {
    AppRig rig;
    rig.meterState = MeterState::NoServer;
    rig.Started();
    ClockParticipation joined(rig.clock);
    rig.Window().ShowSoundWave();
    rig.clock.SleepFor(Ms(1000));
    Save(*rig.Window().SoundWaveWindow(), "sound_wave_no_server");
    rig.app->RunClosingSequence(0);
}

TEST(Screenshots, TheRecoilDialog) {
    AppRig rig;
    rig.Started();
    CNOVU_GMouseDlg& window = rig.Window();
    window.ShowPage(kMacroPage);
    window.ShowRecoilDialog();
    CDialogGun* dialog = window.RecoilDialogWindow();
    ASSERT_NE(dialog, nullptr);
    MoveTo(*dialog, CentreOf(dialog->Layout(), recoil_control::kConfirm));
    Save(*dialog, "recoil_dialog");
    dialog->reject();
}

TEST(Screenshots, TheKeyCaptureDialog) {
    AppRig rig;
    rig.Started();
    ScriptedKeyboardCapturer keyboard;
    DialogKeyPicker picker(
        rig.Context().Services(), rig.Window().Fonts(), rig.Window(),
        [&keyboard](QWidget&) { return std::make_unique<BorrowedKeyboardCapturer>(keyboard); });
    QTimer::singleShot(0, [&] {
        CDialogGetKey* dialog = picker.OpenDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Capturing(); }));
        keyboard.Tap({0x01000021, 37, 0});  // left Ctrl
        MoveTo(*dialog, CentreOf(dialog->Layout(), key_capture_control::kConfirm));
        Save(*dialog, "key_capture");
        dialog->reject();
    });
    picker.PickKey();
}

}  // namespace
}  // namespace novu::test
