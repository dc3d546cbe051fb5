#pragma once

#include <cstdint>

namespace novu {

// How the mouse identifies itself on the HID bus and in the header of its memory.
constexpr std::uint16_t kMouseVendorId = 0x30FA;
constexpr std::uint16_t kProductIdVariant1 = 0x1040;  // also the product ID the memory holds
constexpr std::uint16_t kProductIdVariant0 = 0x1201;
constexpr std::uint16_t kInputUsagePage = 0xFF00;    // vendor input interface (events)
constexpr std::uint16_t kFeatureUsagePage = 0xFF01;  // vendor feature interface (commands)
constexpr std::uint16_t kVendorUsage = 1;

}  // namespace novu
