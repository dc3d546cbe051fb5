#pragma once

#include <string>
#include <utility>

#include "device/pointer_settings.h"

namespace novu {

// For desktops without a backend: nothing can be read, so nothing is ever set, and every
// call says why.
class NullPointerSettings final : public PointerSettings {
public:
    explicit NullPointerSettings(
        std::string reason = "this system has no desktop pointer settings this program knows")
        : reason_(std::move(reason)) {}

    Result<int> MouseSpeed() const override;
    Result<void> SetMouseSpeed(const SliderMapping& speed) override;
    Result<int> WheelScrollLines() const override;
    Result<void> SetWheelScrollLines(int lines) override;

private:
    Error Unavailable() const { return MakeError(Fault::System, reason_); }

    std::string reason_;
};

}  // namespace novu
