/*
 * Stands in for a missing HID backend: listing succeeds with an empty vector, while opening a
 * device and starting to watch both fail with the same system error.
 */
#include "platform/null/null_hid_bus.h"

namespace novu {

namespace {

Error Unavailable() {
    return MakeError(Fault::System, "this system has no HID backend");
}

}  // namespace

Result<std::vector<HidInterfaceInfo>> NullHidBus::Enumerate() {
    return std::vector<HidInterfaceInfo>{};
}

Result<std::unique_ptr<HidDevice>> NullHidBus::Open(const std::string&, HidAccess) {
    return Unavailable();
}

Result<void> NullHidBus::StartWatching(std::function<void(const HidChange&)>) {
    return Unavailable();
}

}  // namespace novu
