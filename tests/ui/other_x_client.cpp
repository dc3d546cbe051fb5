/*
 * Opens its own Xlib connection and tries to grab the whole keyboard on the root window, turning
 * the server's answer into one of Grab's three outcomes. Ungrab and the destructor give any grab
 * back.
 */
#include "other_x_client.h"

#include <X11/Xlib.h>

namespace novu::test {

OtherXClient::OtherXClient() : display_(XOpenDisplay(nullptr)) {}

OtherXClient::~OtherXClient() {
    if (display_ != nullptr) {
        Ungrab();
        XCloseDisplay(display_);
    }
}

OtherXClient::Grab OtherXClient::TryGrab() {
    const int status = XGrabKeyboard(display_, DefaultRootWindow(display_), False, GrabModeAsync,
                                     GrabModeAsync, CurrentTime);
    XSync(display_, False);
    switch (status) {
        case GrabSuccess:
            return Grab::Taken;
        case AlreadyGrabbed:
            return Grab::HeldByAnother;
        default:
            return Grab::Refused;
    }
}

void OtherXClient::Ungrab() {
    // XUngrabKeyboard is only queued; XSync sends it and waits, so the release has reached the
    // server when this returns.
    XUngrabKeyboard(display_, CurrentTime);
    XSync(display_, False);
}

}  // namespace novu::test
