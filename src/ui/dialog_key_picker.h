#pragma once

#include <QPointer>

#include "ui/key_capture_dlg.h"
#include "ui/key_picker.h"
#include "ui/skin_image_cache.h"
#include "ui/window_services.h"

namespace novu {

class SkinFonts;

// The key picker of the step editor: the key capture dialog, read from the current
// language's skin_keyset.ini each time it opens, placed by the main window and holding the
// keyboard through the toolkit's grab (or the capture `capturers` makes).
class DialogKeyPicker final : public KeyPicker {
public:
    DialogKeyPicker(WindowServices& services, SkinFonts& fonts, QWidget& mainWindow,
                    KeyboardCapturerFactory capturers = ToolkitCapturers());

    // The capture through the toolkit's keyboard grab.
    static KeyboardCapturerFactory ToolkitCapturers();

    // Runs the dialog modally: the virtual-key code and name of the key confirmed, nothing
    // when the user cancelled or confirmed before pressing a key.
    std::optional<KeyCaptureRequest> PickKey(const KeyCaptureRequest& current) override;

    // The dialog while it is open, else null.
    CDialogGetKey* OpenDialog() const { return dialog_; }

private:
    WindowServices& services_;
    SkinFonts& fonts_;
    QWidget& mainWindow_;
    KeyboardCapturerFactory capturers_;
    SkinImageCache images_;
    QPointer<CDialogGetKey> dialog_;
};

}  // namespace novu
