/*
 * Saves PNG pictures of the app's pages, menus and dialogs for a person to look over. Each test
 * builds an AppRig, starts the app, drives it with simulated clicks and hovers, and calls Save.
 * Save grabs a widget and cuts the grab to the widget's mask, so shaped windows look as they do on
 * screen. Some tests run twice, with VER_SEL 1 and then 0, and add "_cn" to the second set's
 * names. Tests that show the sound window join the rig's virtual clock and run the closing
 * sequence before they end.
 */
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDir>
#include <QTimer>

#include "skin/macro_page_rules.h"
#include "skin/sound_wave_rules.h"
#include "support/scripted_keyboard_capturer.h"
#include "ui/button_menu.h"
#include "ui/dialog_key_picker.h"
#include "ui/lighting_menus.h"
#include "ui/macro_menus.h"
#include "ui/mask.h"
#include "ui_rig.h"

namespace novu::test {
namespace {

// One picture per page and dialog, as the shaped windows show on screen, for a person to
// review: build/<preset>/screenshots/*.png.
std::filesystem::path ShotFolder() {
    // The folder comes from the NOVU_SCREENSHOTS definition given to the build.
    const std::filesystem::path folder = NOVU_SCREENSHOTS;
    // Creating the folder does nothing when it already exists, so every Save can call this
    // whatever order the tests run in.
    std::filesystem::create_directories(folder);
    return folder;
}

// Grabbing a widget ignores its shape: the mask is applied to the picture.
void Save(QWidget& widget, const std::string& name) {
    QPixmap shot = widget.grab();
    // An empty mask means the widget has no shape, so the grab is saved as it is.
    if (!widget.mask().isEmpty()) {
        shot = MaskedPixmap(shot, widget.mask());
    }
    const std::filesystem::path file = ShotFolder() / (name + ".png");
    // An ASSERT in this void helper returns only from Save, so the calling test goes on after a
    // failed save.
    ASSERT_TRUE(shot.save(QString::fromStdString(file.string())));
    EXPECT_FALSE(shot.toImage().isNull());
}

// Selects the library's first macro, opening its group when the tree shows none.
void ShowFirstMacro(AppRig& rig) {
    // The lambda scans the rows afresh on each call and gives the index of the first non-group
    // row, or -1. It is called again after the click below because opening a group changes Rows.
    const auto firstMacro = [&rig] {
        const auto& rows = rig.Context().Library().Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].isGroup) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    // If no row is a macro but rows exist, every row is a group, so row 0 is a group; clicking it
    // opens it.
    if (firstMacro() < 0 && !rig.Context().Library().Rows().empty()) {
        rig.Window().MacroPage().ClickTreeRow(0);
    }
    // This is the second scan, made after any group was opened. With an empty library, or an empty
    // first group, nothing is selected.
    if (const int row = firstMacro(); row >= 0) {
        rig.Window().MacroPage().ClickTreeRow(row);
    }
}

TEST(Screenshots, EveryPageAndTheWarningDialog) {
    // Language 1 runs first, then 0. Each pass builds its own rig, so nothing written in one pass
    // reaches the next.
    for (int language : {1, 0}) {
        AppRig rig;
        rig.Make();
        // VER_SEL goes into the config before Start, so the app reads it when it starts up.
        ASSERT_TRUE(
            rig.Context().Ini().WriteNumber(rig.data.ConfigIni(), "Init", "VER_SEL", language));
        ASSERT_TRUE(rig.app->Start());
        rig.FinishUploads();
        CNOVU_GMouseDlg& window = rig.Window();
        // For example, "page_buttons" is saved as page_buttons.png when language is 1 and as
        // page_buttons_cn.png when it is 0.
        const std::string suffix = language == 1 ? "" : "_cn";
        // The button page's layout holds the page tabs and the language button that are clicked
        // below.
        const SkinLayout& header = window.Layouts()[kButtonPage];

        // The button page with a slot hovered, so its highlight shows too.
        MoveTo(window, CentreOf(header, 21));
        Save(window, "page_buttons" + suffix);
        // The list is indexed by page number; index 0 was already used for the picture above.
        const char* const names[] = {"page_buttons", "page_advanced", "page_macros",
                                     "page_lighting"};
        // Pages 1 to 3 are reached through their tab entries in kMainPages. For example, page 3 is
        // saved as "page_lighting" plus the suffix.
        for (int page = 1; page < 4; ++page) {
            Click(window, CentreOf(header, kMainPages[static_cast<std::size_t>(page)].tabEntry));
            // The macro page gets a selected macro so its step list has content.
            if (page == kMacroPage) {
                ShowFirstMacro(rig);
            }
            // Each page is shot with the pointer at one fixed spot rather than on the tab just
            // clicked.
            MoveTo(window, QPoint(5, 300));
            Save(window, names[page] + suffix);
        }
        // The lighting-off picture is taken only in the first pass, so it has no suffix.
        if (language == 1) {
            rig.Context().Store().Update([](Settings& s) { s.shared.MODE_LIGHT = 1; });
            // Repainting after the store change makes the grab show the new MODE_LIGHT value.
            window.Repaint();
            Save(window, "page_lighting_off");
        }

        // The warning uses entry 7 of the TipText table and has to be shown before it can be
        // hovered and grabbed.
        auto warning = window.Warnings().Create(rig.Context().Texts().Text(TextTable::TipText, 7));
        warning->show();
        MoveTo(*warning, CentreOf(window.Warnings().Layout(), kWarningSecondButton));
        Save(*warning, "warning" + suffix);
        if (language == 1) {
            // A warning longer than its slot wraps instead of losing both ends.
            auto longWarning = window.Warnings().Create(
                "The wheel scroll lines could not be applied: an X11 session has no setting for "
                "the lines one wheel notch scrolls.");
            longWarning->show();
            Save(*longWarning, "warning_long");
        }

        // The button menu and the levels it opens, each with an item hovered.
        Click(window, CentreOf(header, 6));
        Click(window, CentreOf(header, 21));
        ButtonMenu& menus = window.ButtonMenus();
        if (CMenuDlg* top = menus.Top()) {
            MoveTo(*top, top->ItemCentre(2));
            Save(*top, "menu_buttons" + suffix);
            const char* const levels[] = {"menu_extra", "menu_multimedia", "menu_groups",
                                          "menu_builtin", "menu_profiles"};
            // Hovering items 7 to 11 opens one sub-level each, named by levels[item - 7]. For
            // example, item 9 gives "menu_groups". An item that opens no sub-level is skipped.
            for (int item = 7; item <= 11; ++item) {
                MoveTo(*top, top->ItemCentre(item));
                CMenuDlg* sub = menus.Sub();
                if (sub == nullptr) {
                    continue;
                }
                MoveTo(*sub, sub->ItemCentre(1));
                Save(*sub, levels[item - 7] + suffix);
                // Every level that opens a macros menu saves it under the same name, so the last
                // such level's picture is the one kept.
                if (CMenuDlg* macros = menus.Macros()) {
                    MoveTo(*macros, macros->ItemCentre(1));
                    Save(*macros, "menu_macros" + suffix);
                }
            }
            // The menus are closed before the language button is clicked.
            menus.Close();
        }

        Click(window, CentreOf(header, header_entry::kLanguageButton));
        if (CMenuDlg* menu = window.OpenMenu()) {
            // The pointer goes to x 5, half an item down, which hovers the first item.
            MoveTo(*menu, QPoint(5, menu->ItemHeight() / 2));
            Save(*menu, "language_menu" + suffix);
            menu->close();
        }
    }
}

TEST(Screenshots, TheAdvancedPageAfterChangesAndTheColourDialog) {
    AppRig rig;
    rig.Started();
    CNOVU_GMouseDlg& window = rig.Window();
    Click(window, CentreOf(window.Layouts()[kButtonPage], kMainPages[kAdvancedPage].tabEntry));
    const SkinLayout& page = window.Layouts()[kAdvancedPage];
    // onSlider gives the point d pixels right of a control's left edge, at its vertical middle.
    // For example, a control at x 100, y 50 and height 20 with d 230 gives (330, 60).
    const auto onSlider = [&page](int entry, int d) {
        const SkinControl& c = page.controls.at(static_cast<std::size_t>(entry));
        return QPoint(c.x + d, c.y + c.height / 2);
    };
    // Level 5 switched on and made current with a new colour and DPI; the speeds and the
    // fire interval moved.
    Click(window, CentreOf(page, 52));
    Click(window, CentreOf(page, 65));
    // The answer is set before the clicks below, so any colour they ask the rig for comes back as
    // (40, 220, 120).
    rig.colours.answer = PickedColour{40, 220, 120};
    Click(window, CentreOf(page, 82));
    Click(window, onSlider(66, 230));
    Click(window, onSlider(1, 250));
    Click(window, onSlider(18, 60));
    Click(window, onSlider(31, 40));
    // Held on the wheel slider, dragged on: the hovered slider with its new fill.
    Press(window, onSlider(18, 60));
    MoveTo(window, onSlider(18, 130));
    Save(window, "page_advanced_changed");
    Release(window, onSlider(18, 130));

    QColorDialog dialog(QColor(40, 220, 120), &window);
    // A Qt-drawn dialog is used so that grab() can capture it.
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.show();
    Settle();
    Save(dialog, "colour_dialog");
    dialog.close();
}

TEST(Screenshots, TheLightingPageForEveryEffect) {
    AppRig rig;
    rig.Started();
    CNOVU_GMouseDlg& window = rig.Window();
    const SkinLayout& header = window.Layouts()[kButtonPage];
    Click(window, CentreOf(header, kMainPages[kLightingPage].tabEntry));
    MoveTo(window, QPoint(5, 300));
    // There are 14 effects, 0 to 13, saved as page_lighting_effect_0 to page_lighting_effect_13,
    // each repainted before its grab.
    for (int effect = 0; effect < 14; ++effect) {
        rig.Context().Store().Update(
            [effect](Settings& s) { s.shared.LED_TYPE = static_cast<std::uint8_t>(effect); });
        window.Repaint();
        Save(window, "page_lighting_effect_" + std::to_string(effect));
    }
    // Its two menus, each with an item hovered: the effect menu and, under effect 12, a
    // button's reactive kind menu.
    const SkinLayout& page = window.Layouts()[kLightingPage];
    Click(window, CentreOf(page, 35));
    // Open() is null when no menu opened, and then no picture is saved.
    if (CMenuDlg* menu = window.LightingMenu().Open()) {
        MoveTo(*menu, menu->ItemCentre(3));
        Save(*menu, "menu_lighting_effects");
        window.LightingMenu().Close();
    }
    // LED_TYPE is set to 12 before entry 61 is clicked, because the reactive kind menu belongs to
    // effect 12.
    rig.Context().Store().Update([](Settings& s) { s.shared.LED_TYPE = 12; });
    Click(window, CentreOf(page, 61));
    if (CMenuDlg* menu = window.LightingMenu().Open()) {
        MoveTo(*menu, menu->ItemCentre(2));
        Save(*menu, "menu_reactive_kinds");
        window.LightingMenu().Close();
    }
}

// The macro page's menus, each with an item hovered, and the page with a lighting step
// selected and its block shown in the lighting-step list.
TEST(Screenshots, TheMacroPageMenusAndALightingStep) {
    AppRig rig;
    rig.Started();
    CNOVU_GMouseDlg& window = rig.Window();
    Click(window, CentreOf(window.Layouts()[kButtonPage], kMainPages[kMacroPage].tabEntry));
    MacroPageView& page = window.MacroPage();
    ShowFirstMacro(rig);
    CListBoxXI& tree = *page.Tree();
    CListBoxXI& steps = *page.Steps();
    // rightClick clicks at the centre of the row's visible rectangle inside the list's viewport.
    const auto rightClick = [](CListBoxXI& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::RightButton, {},
                          list.visualItemRect(list.item(row)).center());
    };
    // The ASSERT returns only from the lambda. It puts the picture's name in the failure message
    // so it is clear which menu was missing.
    const auto shoot = [&page](const std::string& name, int item) {
        CMenuDlg* menu = page.Menus().Top();
        ASSERT_NE(menu, nullptr) << name;
        MoveTo(*menu, menu->ItemCentre(item));
        Save(*menu, name);
    };
    rightClick(tree, tree.currentRow());
    shoot("menu_macro_row", 1);
    page.CloseMenus();
    rightClick(tree, 0);
    shoot("menu_macro_group", 2);
    page.CloseMenus();
    ShowFirstMacro(rig);
    rightClick(steps, 1);
    shoot("menu_macro_step", 1);
    page.CloseMenus();

    const QPoint insert = CentreOf(window.Layouts()[kMacroPage], macro_entry::kInsert);
    const char* const levels[] = {"menu_insert_before", "menu_insert_after", "menu_insert_move",
                                  "menu_insert_dpi"};
    // The insert menu is reopened for each of items 1 to 4 because CloseMenus shuts it each time.
    // For example, item 4 gives "menu_insert_dpi".
    for (int item = 1; item <= 4; ++item) {
        Click(window, insert);
        shoot("menu_insert", item);
        CMenuDlg* sub = page.Menus().Sub();
        ASSERT_NE(sub, nullptr);
        MoveTo(*sub, sub->ItemCentre(2));
        Save(*sub, levels[item - 1]);
        page.CloseMenus();
    }
    // A lighting step after the first step, selected.
    QTest::mouseClick(steps.viewport(), Qt::LeftButton, {},
                      steps.visualItemRect(steps.item(0)).center());
    Click(window, insert);
    CMenuDlg* menu = page.Menus().Top();
    ASSERT_NE(menu, nullptr);
    // Item 5 is hovered, pressed and then released, so the click goes to the menu as a real
    // press-release pair.
    MoveTo(*menu, menu->ItemCentre(5));
    Press(*menu, menu->ItemCentre(5));
    Release(*menu, menu->ItemCentre(5));
    Settle();
    QTest::mouseClick(steps.viewport(), Qt::LeftButton, {},
                      steps.visualItemRect(steps.item(2)).center());
    CListBoxXI& lighting = *page.LightingSteps();
    // The lighting-step list must hold exactly three rows before its first row is right-clicked.
    ASSERT_EQ(lighting.count(), 3);
    rightClick(lighting, 0);
    shoot("menu_lighting_effect", 3);
    // A new block's effect has no speed: an effect with one opens the speed menu.
    CMenuDlg* effects = page.Menus().Top();
    // Choosing item 2 gives the block an effect that has a speed, so row 1 opens the speed menu.
    Press(*effects, effects->ItemCentre(2));
    Release(*effects, effects->ItemCentre(2));
    Settle();
    rightClick(lighting, 1);
    shoot("menu_lighting_speed", 4);
    page.CloseMenus();
    MoveTo(window, QPoint(5, 300));
    Save(window, "page_macros_lighting_step");
}

TEST(Screenshots, TheSoundWindowWithItsBars) {
    for (int language : {1, 0}) {
        AppRig rig;
        for (int i = 0; i < 200; ++i) {
            // The peaks are 0.15 + 0.08 × ((i × 5) mod 11). For example, i = 3 gives 15 mod 11 =
            // 4, so 0.47; all values lie between 0.15 and 0.95.
            rig.peaks.push_back(0.15f + 0.08f * static_cast<float>((i * 5) % 11));
        }
        rig.Make();
        IniFiles& ini = rig.Context().Ini();
        ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "Init", "VER_SEL", language));
        // The mode and the show status are written before Start so the app starts with the
        // window's settings in place.
        ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "ShareData", "SoundWaveMode", 2));
        ASSERT_TRUE(ini.WriteNumber(rig.data.ConfigIni(), "ShareData", "WaveShowStatu", 1));
        ASSERT_TRUE(rig.app->Start());
        rig.FinishUploads();
        {
            // The block holds the clock participation until after the closing sequence and drops
            // it before the rig is destroyed.
            ClockParticipation joined(rig.clock);
            rig.Window().ShowSoundWave();
            SoundWave& wave = *rig.Window().SoundWaveWindow();
            // Five seconds of virtual time let the bars fill before they are checked and grabbed.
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
    // The meter state must be set before Started for the app to start without a sound server.
    rig.meterState = MeterState::NoServer;
    rig.Started();
    ClockParticipation joined(rig.clock);
    rig.Window().ShowSoundWave();
    rig.clock.SleepFor(Ms(1000));
    Save(*rig.Window().SoundWaveWindow(), "sound_wave_no_server");
    rig.app->RunClosingSequence(0);
}

TEST(Screenshots, TheMacroPageWhileRecording) {
    AppRig rig;
    rig.Started();
    CNOVU_GMouseDlg& window = rig.Window();
    Click(window, CentreOf(window.Layouts()[kButtonPage], kMainPages[kMacroPage].tabEntry));
    ShowFirstMacro(rig);
    ScriptedKeyboardCapturer keyboard;
    // Each capturer the page asks for borrows the one scripted keyboard, so keys sent to it reach
    // the recording.
    window.MacroPage().SetKeyboardCapturers(
        [&keyboard](QWidget&) { return std::make_unique<BorrowedKeyboardCapturer>(keyboard); });
    Click(window, CentreOf(window.Layouts()[kMacroPage], macro_entry::kRecord));
    ASSERT_TRUE(window.MacroPage().Recording());
    const KeyEventCodes shift{0x01000020, 50, 0};
    const KeyEventCodes a{'A', 38, 0};
    // Shift goes down, 120 ms later A is tapped, and 80 ms after that shift comes up, so the
    // picture shows a timed key sequence.
    keyboard.Send({true, false, shift});
    rig.clock.Advance(Ms(120));
    keyboard.Tap(a);
    rig.clock.Advance(Ms(80));
    keyboard.Send({false, false, shift});
    Save(window, "macro_page_recording");
    // A second click on the record entry ends the recording.
    Click(window, CentreOf(window.Layouts()[kMacroPage], macro_entry::kRecord));
    EXPECT_FALSE(keyboard.Taken());
}

TEST(Screenshots, TheRecoilDialog) {
    AppRig rig;
    rig.Started();
    CNOVU_GMouseDlg& window = rig.Window();
    // The macro page is shown first, and the recoil dialog is opened from there.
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
    // The timer's body runs only from the event loop. It is queued before PickKey so that it runs
    // while PickKey is busy and reaches the dialog through OpenDialog.
    QTimer::singleShot(0, [&] {
        CDialogGetKey* dialog = picker.OpenDialog();
        ASSERT_NE(dialog, nullptr);
        // The tap waits until the dialog is capturing, so the key is not sent before anything
        // listens.
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Capturing(); }));
        keyboard.Tap({0x01000021, 37, 0});  // left Ctrl
        MoveTo(*dialog, CentreOf(dialog->Layout(), key_capture_control::kConfirm));
        Save(*dialog, "key_capture");
        // Rejecting the dialog ends the pick and lets PickKey return.
        dialog->reject();
    });
    picker.PickKey({0x04, "A"});
}

}  // namespace
}  // namespace novu::test
