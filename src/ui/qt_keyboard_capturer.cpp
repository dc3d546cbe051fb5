#include "ui/qt_keyboard_capturer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "ui/x11_key_repeat.h"

namespace novu {

// The key translation takes the toolkit's codes as plain integers; these are the values it
// relies on.
static_assert(Qt::KeypadModifier == kToolkitKeypadModifier);
static_assert(Qt::Key_Escape == 0x01000000 && Qt::Key_F1 == 0x01000030 &&
              Qt::Key_F24 == 0x01000047 && Qt::Key_AltGr == 0x01001103 &&
              Qt::Key_Super_L == 0x01000053 && Qt::Key_Menu == 0x01000055 && Qt::Key_A == 'A' &&
              Qt::Key_0 == '0');

namespace {

bool FocusBoundPlatform() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

QtKeyboardCapturer::QtKeyboardCapturer(QWidget& window) : window_(&window) {}

QtKeyboardCapturer::~QtKeyboardCapturer() {
    Release();
}

bool QtKeyboardCapturer::Take(KeyHandler onKey, LostHandler onLost) {
    Release();
    if (window_ == nullptr || !window_->isVisible()) {
        return false;
    }
    QWindow* handle = window_->windowHandle();
    if (handle == nullptr) {
        return false;
    }
    // The window system's answer decides: an X server refuses the grab while another client
    // holds one, and the user must hear about that rather than type into nowhere.
    focusBound_ = false;
    if (!handle->setKeyboardGrabEnabled(true)) {
        if (!FocusBoundPlatform()) {
            return false;
        }
        focusBound_ = true;
        window_->activateWindow();
    }
    // The widget-level grab routes every key event to this window, whichever widget has the
    // focus, and keeps it away from the application's shortcuts.
    window_->grabKeyboard();
    window_->installEventFilter(this);
    onKey_ = std::move(onKey);
    onLost_ = std::move(onLost);
    taken_ = true;
    held_.clear();
    // A held key then repeats as presses alone, told apart from a new press however late the
    // program gets to its events.
    if (const std::optional<bool> before = DetectableKeyRepeat();
        before && SetDetectableKeyRepeat(true)) {
        repeatBefore_ = before;
    }
    return true;
}

void QtKeyboardCapturer::Release() {
    if (!taken_) {
        return;
    }
    taken_ = false;
    onKey_ = nullptr;
    onLost_ = nullptr;
    if (repeatBefore_) {
        SetDetectableKeyRepeat(*repeatBefore_);
        repeatBefore_.reset();
    }
    if (window_ != nullptr) {
        window_->removeEventFilter(this);
        window_->releaseKeyboard();
        if (QWindow* handle = window_->windowHandle(); handle != nullptr) {
            handle->setKeyboardGrabEnabled(false);
        }
    }
}

void QtKeyboardCapturer::Lose() {
    LostHandler lost = std::move(onLost_);
    Release();
    if (lost) {
        lost();
    }
}

bool QtKeyboardCapturer::eventFilter(QObject* watched, QEvent* event) {
    if (!taken_ || watched != window_) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            CapturedKeyEvent captured;
            captured.press = event->type() == QEvent::KeyPress;
            // No keyboard presses a key twice without releasing it in between.
            const quint32 scanCode = key->nativeScanCode();
            captured.autoRepeat = key->isAutoRepeat();
            if (captured.press && scanCode != 0) {
                captured.autoRepeat = !held_.insert(scanCode).second || captured.autoRepeat;
            } else if (!captured.autoRepeat) {
                held_.erase(scanCode);
            }
            captured.codes = {key->key(), key->nativeScanCode(),
                              static_cast<int>(key->modifiers().toInt())};
            if (onKey_) {
                // The handler may release the capture; keep it alive for this call.
                const KeyHandler handler = onKey_;
                handler(captured);
            }
            return true;
        }
        case QEvent::ShortcutOverride:
            // Accepted, so no shortcut of the application fires; the key press follows.
            event->accept();
            return true;
        case QEvent::Hide:
            Lose();
            return false;
        case QEvent::WindowDeactivate:
            if (focusBound_) {
                Lose();
            }
            return false;
        default:
            return QObject::eventFilter(watched, event);
    }
}

}  // namespace novu
