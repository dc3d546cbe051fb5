#pragma once

#include "device/pointer_settings.h"

namespace novu {

// An X11 session without a desktop's own settings: the X server's pointer acceleration, and
// through the X input extension the acceleration of each pointer driven by libinput (whose
// driver leaves the core acceleration aside). Lasts until the X server ends. X has no
// wheel-lines setting.
class X11PointerSettings final : public PointerSettings {
public:
    Result<int> MouseSpeed() const override;
    Result<void> SetMouseSpeed(const SliderMapping& speed) override;
    Result<int> WheelScrollLines() const override;
    Result<void> SetWheelScrollLines(int lines) override;
};

}  // namespace novu
