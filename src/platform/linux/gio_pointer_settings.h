#pragma once

#include "device/pointer_settings.h"

namespace novu {

// GNOME: the `speed` key of org.gnome.desktop.peripherals.mouse through GIO's settings, which
// the session applies the moment it changes. GNOME has no wheel-lines setting.
class GioPointerSettings final : public PointerSettings {
public:
    Result<int> MouseSpeed() const override;
    Result<void> SetMouseSpeed(const SliderMapping& speed) override;
    Result<int> WheelScrollLines() const override;
    Result<void> SetWheelScrollLines(int lines) override;
};

}  // namespace novu
