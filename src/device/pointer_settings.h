#pragma once

#include <array>

#include "base/result.h"

namespace novu {

// What one value of the pointer-speed and wheel sliders becomes on each desktop. The mouse
// speed is the 0..20 scale the settings are kept in; the desktops take it as:
// - desktopTenths: GNOME's `speed`, KDE Plasma's pointer acceleration and the X input
//   extension's libinput acceleration, all -1.0 (slowest) .. 1.0 (fastest) with 0 the
//   desktop's default, here in tenths: mouse speed 10 is the default;
// - accelTenths: the X server's core pointer acceleration (a fraction over 10), never 0,
//   which would stop every fast movement;
// - wheelLines: the lines one wheel notch scrolls when the value is WHEEL_SPEED.
struct SliderMapping {
    int slider;  // DPI_SPEED or WHEEL_SPEED; -1 for any value not in the table
    int mouseSpeed;
    int desktopTenths;
    int accelTenths;
    int wheelLines;
};

// Slider 0 is below both sliders (1..11): as a pointer speed it keeps the slowest speed the
// settings have always given it; as wheel lines it gives the desktops' usual 3 instead of a
// wheel that scrolls nothing.
inline constexpr std::array<SliderMapping, 13> kSliderMappings = {{
    // slider, mouse speed, desktop tenths, X accel tenths, wheel lines
    {0, 0, -10, 1, 3},
    {1, 1, -9, 1, 1},
    {2, 2, -8, 2, 2},
    {3, 4, -6, 4, 3},
    {4, 6, -4, 6, 4},
    {5, 8, -2, 8, 5},
    {6, 10, 0, 10, 6},
    {7, 12, 2, 12, 7},
    {8, 14, 4, 14, 8},
    {9, 16, 6, 16, 9},
    {10, 18, 8, 18, 10},
    {11, 20, 10, 20, 11},
    {-1, 6, -4, 6, 3},
}};

// The row of a DPI_SPEED or WHEEL_SPEED value; values off the table get the last row.
const SliderMapping& SliderMappingOf(int slider);
// The wheel scroll lines of a WHEEL_SPEED slider value.
int WheelLinesOfWheelSpeed(int wheelSpeed);
// The 0..20 mouse speed nearest to a desktop's -1.0..1.0 pointer speed.
int MouseSpeedOfDesktopSpeed(double desktopSpeed);

// The desktop's pointer speed and wheel scroll lines, which every full upload sets from
// DPI_SPEED and WHEEL_SPEED. A desktop backend implements it. An error's message says, in
// words for the user, why the desktop could not take the setting; the upload shows it.
class PointerSettings {
public:
    virtual ~PointerSettings() = default;

    // Pointer speed on the scale 0..20.
    virtual Result<int> MouseSpeed() const = 0;
    virtual Result<void> SetMouseSpeed(const SliderMapping& speed) = 0;
    virtual Result<int> WheelScrollLines() const = 0;
    virtual Result<void> SetWheelScrollLines(int lines) = 0;
};

}  // namespace novu
