#pragma once

#include "device/pointer_settings.h"

namespace novu {

// For desktops without a backend: nothing can be read, so nothing is ever set.
class NullPointerSettings final : public PointerSettings {
public:
    Result<int> MouseSpeed() const override;
    Result<void> SetMouseSpeed(int speed) override;
    Result<int> WheelScrollLines() const override;
    Result<void> SetWheelScrollLines(int lines) override;
};

}  // namespace novu
