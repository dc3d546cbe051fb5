/*
 * Reads and sets XKB detectable auto-repeat on the X display Qt uses. It reports absence when the
 * application does not run on X11 or the server does not support the feature.
 */
#include "ui/x11_key_repeat.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

// After the toolkit's headers: Xlib's macros would break them.
#include <X11/XKBlib.h>

namespace novu {

namespace {

Display* ProgramDisplay() {
    // Before a QGuiApplication exists, there is no connection to ask.
    if (qGuiApp == nullptr) {
        return nullptr;
    }
    // A null native interface means Qt is running on another platform.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

std::optional<bool> DetectableKeyRepeat() {
    Display* display = ProgramDisplay();
    if (display == nullptr) {
        return std::nullopt;
    }
    Bool supported = False;
    const Bool on = XkbGetDetectableAutoRepeat(display, &supported);
    // An unsupported server yields nothing rather than a false "off".
    if (supported == False) {
        return std::nullopt;
    }
    return on == True;
}

bool SetDetectableKeyRepeat(bool on) {
    Display* display = ProgramDisplay();
    if (display == nullptr) {
        return false;
    }
    Bool supported = False;
    const Bool now = XkbSetDetectableAutoRepeat(display, on ? True : False, &supported);
    // Succeeds only when the server supports the feature and the state it now reports matches the
    // request.
    return supported == True && (now == True) == on;
}

}  // namespace novu
