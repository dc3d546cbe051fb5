/*
 * Maps hardware key numbers back to button slots through KEYMAP, and reads the product string from
 * config.ini.
 */
#include "config/device_description.h"

namespace novu {

int DeviceDescription::SlotOfHardwareKey(int hardwareKey) const {
    // Key 0 and out-of-range numbers give -1 without reading the table.
    if (hardwareKey < 1 || hardwareKey > kHardwareKeys) {
        return -1;
    }
    return slotOfHardwareKey_[static_cast<std::size_t>(hardwareKey)];
}

std::string ReadDevString(const IniFiles& ini, const std::filesystem::path& configIni) {
    return ini.GetString(configIni, "PRODUCTNAME", "DevString", "", 30);
}

void DeviceDescription::BuildReverseMap() {
    // Resets every entry to -1 first, so a key dropped from KEYMAP stops mapping. If slots 1 and 4
    // both name key 3, key 3 maps to slot 4.
    slotOfHardwareKey_ = MakeEmptyReverse();
    for (int slot = 0; slot < KEYNUM && slot < kButtonSlots; ++slot) {
        const int key = KEYMAP[static_cast<std::size_t>(slot)];
        if (key >= 1 && key <= kHardwareKeys) {
            slotOfHardwareKey_[static_cast<std::size_t>(key)] = static_cast<std::int8_t>(slot);
        }
    }
}

}  // namespace novu
