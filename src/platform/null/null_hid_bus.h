#pragma once

#include "device/hid.h"

namespace novu {

// For systems without a HID backend: no device is listed, none opens, nothing is watched.
class NullHidBus final : public HidBus {
public:
    Result<std::vector<HidInterfaceInfo>> Enumerate() override;
    Result<std::unique_ptr<HidDevice>> Open(const std::string& path, HidAccess access) override;
    Result<void> StartWatching(std::function<void(const HidChange&)> onChange) override;
    void StopWatching() override {}
};

}  // namespace novu
