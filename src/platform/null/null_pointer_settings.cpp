#include "platform/null/null_pointer_settings.h"

namespace novu {

namespace {

Error Unavailable() {
    return MakeError(Fault::System, "pointer settings are not available on this desktop");
}

}  // namespace

Result<int> NullPointerSettings::MouseSpeed() const {
    return Unavailable();
}

Result<void> NullPointerSettings::SetMouseSpeed(int) {
    return Unavailable();
}

Result<int> NullPointerSettings::WheelScrollLines() const {
    return Unavailable();
}

Result<void> NullPointerSettings::SetWheelScrollLines(int) {
    return Unavailable();
}

}  // namespace novu
