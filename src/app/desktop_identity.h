#pragma once

#include <string_view>

namespace novu {

// How the desktop knows the program: the application name (the X11 window class the menu
// entry's StartupWMClass matches) and the reverse-DNS id of its desktop entry, icon and
// metadata (also the Wayland app id).
inline constexpr std::string_view kApplicationName = "novu-gmouse";
inline constexpr std::string_view kDesktopId = "com.novu.gmouse";

}  // namespace novu
