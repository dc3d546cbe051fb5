#pragma once

#include <string>
#include <string_view>

namespace novu {

// Which desktop's pointer settings the session has, decided from its environment.
enum class DesktopKind {
    Gnome,   // GNOME settings (either display server)
    Plasma,  // KDE Plasma's settings files
    X11,     // a bare X server: the pointer's acceleration
    None,    // nothing this program can set; `reason` says why
};

struct DesktopChoice {
    DesktopKind kind = DesktopKind::None;
    bool x11 = false;    // the session runs on an X server (not Wayland)
    std::string reason;  // for None: why nothing can be set, in words for the user
};

// XDG_CURRENT_DESKTOP (a colon-separated list), DISPLAY and WAYLAND_DISPLAY as the session
// sets them; empty when unset.
DesktopChoice ChooseDesktop(std::string_view currentDesktop, std::string_view display,
                            std::string_view waylandDisplay);

}  // namespace novu
