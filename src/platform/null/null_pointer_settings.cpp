/*
 * Each read or write of a pointer setting ignores its arguments and returns the error built from
 * the reason given at construction.
 */
#include "platform/null/null_pointer_settings.h"

namespace novu {

Result<int> NullPointerSettings::MouseSpeed() const {
    return Unavailable();
}

Result<void> NullPointerSettings::SetMouseSpeed(const SliderMapping&) {
    return Unavailable();
}

Result<int> NullPointerSettings::WheelScrollLines() const {
    return Unavailable();
}

Result<void> NullPointerSettings::SetWheelScrollLines(int) {
    return Unavailable();
}

}  // namespace novu
