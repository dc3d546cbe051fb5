/*
 * Lists the hardware keys whose button slot in the current profile holds a host function, in slot
 * order, and only while the shared SOFT_HARD_MAC setting is 1; otherwise the list is empty.
 */
#include "device/host_function_keys.h"

#include <algorithm>

#include "config/function_code.h"

namespace novu {

std::vector<std::uint8_t> HostFunctionKeys(const ProfileSettings& profile,
                                           const DeviceDescription& device) {
    std::vector<std::uint8_t> keys;
    // A negative KEYNUM gives an empty list, and one above kButtonSlots still reads no more than
    // kButtonSlots slots.
    const int slots = std::clamp(device.KEYNUM, 0, kButtonSlots);
    for (int s = 0; s < slots; ++s) {
        const auto si = static_cast<std::size_t>(s);
        const int hardwareKey = device.KEYMAP[si];
        // A slot mapped outside 1..kHardwareKeys is skipped, even when its function is a host
        // function.
        if (IsHostFunction(profile.K[si]) && hardwareKey >= 1 && hardwareKey <= kHardwareKeys) {
            keys.push_back(static_cast<std::uint8_t>(hardwareKey));
        }
    }
    return keys;
}

std::vector<std::uint8_t> HostFunctionKeys(const Settings& settings,
                                           const DeviceDescription& device) {
    if (settings.shared.SOFT_HARD_MAC != 1) {
        return {};
    }
    // CurConfig & 3 keeps the profile index in 0..3, so a CurConfig of 6 selects profile 2.
    return HostFunctionKeys(settings.profiles[static_cast<std::size_t>(settings.CurConfig & 3)],
                            device);
}

}  // namespace novu
