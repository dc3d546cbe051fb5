#pragma once

#include <cstdint>

#include "skin/skin_layout.h"

namespace novu {

// The popup position: the screen point an opener sets before showing a skinned popup, which
// then moves its top-left corner there.

// Popups opened from the running main window sit at its top-left corner plus this offset
// (the warning dialog, the key capture dialog).
inline constexpr SkinPoint kPopupOffsetFromMainWindow = {330, 280};
// While the main window is still starting there is no window position to go by: the
// warning dialog sits this far from the centre of the desktop.
inline constexpr SkinPoint kStartupPopupOffsetFromCentre = {-200, -100};

// Where the warning dialog goes.
constexpr SkinPoint WarningPopupPosition(bool startupPhase, SkinPoint desktopCentre,
                                         SkinPoint mainWindowOrigin) {
    if (startupPhase) {
        return {desktopCentre.x + kStartupPopupOffsetFromCentre.x,
                desktopCentre.y + kStartupPopupOffsetFromCentre.y};
    }
    return {mainWindowOrigin.x + kPopupOffsetFromMainWindow.x,
            mainWindowOrigin.y + kPopupOffsetFromMainWindow.y};
}

// A rectangle in screen pixels.
struct ScreenRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    constexpr std::int32_t Right() const { return x + width; }
    constexpr std::int32_t Bottom() const { return y + height; }
    bool operator==(const ScreenRect&) const = default;
};

// The button menu of a slot: one pixel right of the slot's left edge and one pixel wider
// than the slot, just below it, or just above it when its bottom would pass the bottom of
// the screen.
constexpr ScreenRect ButtonMenuPlacement(ScreenRect slot, std::int32_t menuHeight,
                                         std::int32_t screenBottom) {
    const std::int32_t below = slot.Bottom();
    const std::int32_t top = below + menuHeight > screenBottom ? slot.y - menuHeight : below;
    return {slot.x + 1, top, slot.width + 1, menuHeight};
}

// A menu opened to the right of its parent menu, `offset` pixels below the parent's top.
constexpr ScreenRect BesideMenu(ScreenRect parent, std::int32_t offset, std::int32_t width,
                                std::int32_t height) {
    return {parent.Right(), parent.y + offset, width, height};
}

// A popup moved, as little as it takes, to lie inside the screen: a popup larger than the
// screen keeps its top-left corner on it.
constexpr ScreenRect KeepOnScreen(ScreenRect popup, ScreenRect screen) {
    if (popup.Right() > screen.Right()) {
        popup.x = screen.Right() - popup.width;
    }
    if (popup.Bottom() > screen.Bottom()) {
        popup.y = screen.Bottom() - popup.height;
    }
    popup.x = popup.x < screen.x ? screen.x : popup.x;
    popup.y = popup.y < screen.y ? screen.y : popup.y;
    return popup;
}

}  // namespace novu
