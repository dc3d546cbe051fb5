#pragma once

#include <functional>
#include <string_view>

#include "input/key_translation.h"

namespace novu {

// What the user is told when the keyboard cannot be taken (another program holds it).
inline constexpr std::string_view kKeyboardNotCapturedText =
    "The keyboard could not be captured: another program holds it.";

// One key event while the keyboard is captured.
struct CapturedKeyEvent {
    bool press = true;        // false: the key was released
    bool autoRepeat = false;  // a press the keyboard's own repeat generated
    KeyEventCodes codes;
};

// The keyboard-capture seam: while the keyboard is taken, every key event goes to the taker
// and to nothing else (no other window, no shortcut of the desktop where the platform allows
// it). The key capture dialog and the macro recorder take it; the window toolkit's keyboard
// grab implements it, and tests script the events.
class KeyboardCapturer {
public:
    using KeyHandler = std::function<void(const CapturedKeyEvent&)>;
    using LostHandler = std::function<void()>;

    virtual ~KeyboardCapturer() = default;

    // Takes the keyboard. Key events then go to `onKey` until Release; `onLost` runs once if
    // the keyboard is taken away before that (the capture has ended by then). False when the
    // keyboard could not be taken: nothing is delivered and nothing needs releasing.
    virtual bool Take(KeyHandler onKey, LostHandler onLost) = 0;
    // Gives the keyboard back; harmless when it is not taken.
    virtual void Release() = 0;
    virtual bool Taken() const = 0;
};

}  // namespace novu
