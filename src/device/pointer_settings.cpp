/*
 * Checks the slider table at compile time, looks up its rows, and maps desktop speeds back onto
 * the 0..20 mouse speed.
 */
#include "device/pointer_settings.h"

#include <algorithm>
#include <cmath>

namespace novu {

namespace {

// Row n must hold slider n and the last row -1, which is what lets SliderMappingOf index by the
// value itself.
constexpr bool RowsFollowTheSlider() {
    for (std::size_t i = 0; i + 1 < kSliderMappings.size(); ++i) {
        if (kSliderMappings[i].slider != static_cast<int>(i)) {
            return false;
        }
    }
    return kSliderMappings.back().slider == -1;
}
static_assert(RowsFollowTheSlider(), "row n is slider value n; the last row is every other");

constexpr bool DesktopScalesFollowTheMouseSpeed() {
    for (const SliderMapping& row : kSliderMappings) {
        if (row.desktopTenths != row.mouseSpeed - 10 ||
            row.accelTenths != std::max(row.mouseSpeed, 1)) {
            return false;
        }
    }
    return true;
}
static_assert(DesktopScalesFollowTheMouseSpeed(),
              "each desktop's scale is the mouse speed moved onto it, not a table of its own");

}  // namespace

const SliderMapping& SliderMappingOf(int slider) {
    // Values below 0, or at 12 and above for this 13-row table, get the last row.
    if (slider < 0 || slider + 1 >= static_cast<int>(kSliderMappings.size())) {
        return kSliderMappings.back();
    }
    return kSliderMappings[static_cast<std::size_t>(slider)];
}

int WheelLinesOfWheelSpeed(int wheelSpeed) {
    return SliderMappingOf(wheelSpeed).wheelLines;
}

int MouseSpeedOfDesktopSpeed(double desktopSpeed) {
    // NaN or infinity gives 10, the desktop default.
    if (!std::isfinite(desktopSpeed)) {
        return 10;
    }
    // Tenths rounded, then shifted by 10: 0.35 becomes lround(3.5) = 4 and so 14; -2.0 becomes -10
    // and is clamped to 0.
    const double speed = std::lround(desktopSpeed * 10.0) + 10.0;
    return static_cast<int>(std::clamp(speed, 0.0, 20.0));
}

}  // namespace novu
