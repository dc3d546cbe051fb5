#pragma once

#include <QDialog>
#include <QFont>
#include <QPoint>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "base/user_notices.h"
#include "input/keyboard_capturer.h"
#include "macro/macro_page_effects.h"
#include "skin/skin_layout.h"

namespace novu {

class SkinImageCache;

// Controls of the key capture dialog.
namespace key_capture_control {
constexpr int kKeyName = 0;
constexpr int kConfirm = 1;
constexpr int kCancel = 2;
constexpr int kCaption = 3;
}  // namespace key_capture_control

// The colour of the captured key's name (0x00BBGGRR).
inline constexpr std::uint32_t kCapturedKeyColour = 0x00FFBC07;

// Makes the keyboard capture of a dialog.
using KeyboardCapturerFactory = std::function<std::unique_ptr<KeyboardCapturer>(QWidget& dialog)>;

// What one key capture dialog needs.
struct KeyCaptureSetup {
    SkinLayout layout;  // the four controls of skin_keyset.ini
    QPoint position;    // top-left corner on the screen
    QFont font;         // size class 2 of the current language
    int languageIndex = 0;
    const TextSource* texts = nullptr;  // the mouse-button names
    KeyCaptureRequest current;          // the key shown until one is pressed
};

// CDialogGetKey: the small skinned popup that captures one key. While it is open it holds the
// keyboard, so every key (Escape, Return, F10 and the desktop's own shortcuts included) only
// names itself in the dialog; the confirm control hands the last key back. The keyboard is
// given back however the dialog ends. When it cannot be taken, the user is told and the
// dialog ends as cancelled.
class CDialogGetKey : public QDialog {
    Q_OBJECT

public:
    CDialogGetKey(KeyCaptureSetup setup, SkinImageCache& images, UserNotices& notices,
                  const KeyboardCapturerFactory& capturers, QWidget* parent = nullptr);
    ~CDialogGetKey() override;

    // The key shown: the last key pressed, the key the dialog was opened on before that.
    const KeyCaptureRequest& Captured() const { return captured_; }
    bool Capturing() const { return keyboard_->Taken(); }
    int HoveredControl() const { return setup_.layout.hoverIndex; }
    const SkinLayout& Layout() const { return setup_.layout; }

public slots:
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TryCapture();
    void OnKey(const CapturedKeyEvent& event);

    KeyCaptureSetup setup_;
    SkinImageCache& images_;
    UserNotices& notices_;
    std::unique_ptr<KeyboardCapturer> keyboard_;
    KeyCaptureRequest captured_;
    QTimer retry_;
    int attempts_ = 0;
};

}  // namespace novu
