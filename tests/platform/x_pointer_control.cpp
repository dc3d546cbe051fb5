/*
 * Reads the X pointer's acceleration and threshold over a connection that is closed at once, or
 * returns nothing when no display opens.
 */
#include "platform/x_pointer_control.h"

#include <X11/Xlib.h>

namespace novu::test {

std::optional<PointerControl> ReadPointerControl() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return std::nullopt;
    }
    PointerControl control;
    XGetPointerControl(display, &control.numerator, &control.denominator, &control.threshold);
    XCloseDisplay(display);
    return control;
}

}  // namespace novu::test
