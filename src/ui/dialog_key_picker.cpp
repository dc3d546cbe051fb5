/*
 * Asks the user for a key through a modal CDialogGetKey. PickKey gathers the dialog's layout,
 * position, font and texts for the current language, runs the dialog, and returns the captured key
 * only if the dialog was accepted. The capturer factory decides how keyboard input reaches the
 * dialog, and ToolkitCapturers supplies the Qt one.
 */
#include "ui/dialog_key_picker.h"

#include "i18n/languages.h"
#include "skin/popup_position.h"
#include "skin/skin_catalog.h"
#include "skin/skin_reader.h"
#include "ui/qt_keyboard_capturer.h"
#include "ui/skin_fonts.h"

namespace novu {

namespace {

constexpr int kCaptionSizeClass = 2;

}  // namespace

DialogKeyPicker::DialogKeyPicker(WindowServices& services, SkinFonts& fonts, QWidget& mainWindow,
                                 KeyboardCapturerFactory capturers)
    : services_(services),
      fonts_(fonts),
      mainWindow_(mainWindow),
      capturers_(std::move(capturers)),
      images_(services.data.root) {}

KeyboardCapturerFactory DialogKeyPicker::ToolkitCapturers() {
    return [](QWidget& dialog) { return std::make_unique<QtKeyboardCapturer>(dialog); };
}

std::optional<KeyCaptureRequest> DialogKeyPicker::PickKey(const KeyCaptureRequest& current) {
    const int language = services_.store.LanguageIndex();
    KeyCaptureSetup setup;
    const auto file =
        LanguageFolder(services_.data, language) / std::string(kKeyCaptureSkin.layoutFile);
    // The layout is loaded again on each call from the current language's folder, so a change of
    // language shows at the next pick.
    setup.layout =
        LoadSkinLayout(services_.ini, services_.notices, file, kKeyCaptureSkin.controlCount).layout;
    const QPoint origin = mainWindow_.pos();
    // The dialog sits at a fixed offset from the main window's top-left corner.
    setup.position = {origin.x() + kPopupOffsetFromMainWindow.x,
                      origin.y() + kPopupOffsetFromMainWindow.y};
    setup.font = fonts_.SelectFont(kCaptionSizeClass, language);
    setup.languageIndex = language;
    setup.texts = &services_.texts;
    setup.current = current;

    CDialogGetKey dialog(std::move(setup), images_, services_.notices, capturers_, &mainWindow_);
    // dialog_ points at this stack dialog only while exec runs and is cleared as soon as exec
    // returns.
    dialog_ = &dialog;
    const int result = dialog.exec();
    dialog_ = nullptr;
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    // The captured key is read while the dialog is still in scope.
    return dialog.Captured();
}

}  // namespace novu
