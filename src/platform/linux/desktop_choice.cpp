#include "platform/linux/desktop_choice.h"

#include <algorithm>
#include <cctype>

namespace novu {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether the list names `desktop`; sessions list their own name and the desktops they
// derive from ("ubuntu:GNOME").
bool Names(std::string_view list, std::string_view desktop) {
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        if (SameLetters(list.substr(0, colon), desktop)) {
            return true;
        }
        list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
    return false;
}

}  // namespace

DesktopChoice ChooseDesktop(std::string_view currentDesktop, std::string_view display,
                            std::string_view waylandDisplay) {
    DesktopChoice choice;
    choice.x11 = waylandDisplay.empty() && !display.empty();
    if (Names(currentDesktop, "GNOME")) {
        choice.kind = DesktopKind::Gnome;
    } else if (Names(currentDesktop, "KDE")) {
        choice.kind = DesktopKind::Plasma;
    } else if (!waylandDisplay.empty()) {
        // A Wayland compositor keeps the pointer to itself: the X server beside it (for older
        // programs) would take the acceleration and change nothing.
        choice.reason = currentDesktop.empty()
                            ? "the Wayland compositor of this session is not one whose settings "
                              "are known"
                            : "the Wayland compositor of this session (" +
                                  std::string(currentDesktop) +
                                  ") is not one whose settings are known";
    } else if (!display.empty()) {
        choice.kind = DesktopKind::X11;
    } else {
        choice.reason = "no desktop session was found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    }
    return choice;
}

}  // namespace novu
