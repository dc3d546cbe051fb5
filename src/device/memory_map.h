#pragma once

#include <array>
#include <cstdint>

#include "config/settings.h"

namespace novu {

// Buttons as the mouse's memory addresses them: device key k = hardware key number - 1.
constexpr int kDeviceKeys = 14;   // macro descriptors exist for device keys 0..13
constexpr int kKeyByteKeys = 12;  // key bytes exist for device keys 0..11

// The mouse's configuration memory: where each setting lives. Multi-byte numbers are
// little-endian.
namespace memory_address {
constexpr std::uint16_t kHeader = 0x00;       // kHeaderMark
constexpr std::uint16_t kProfileByte = 0x01;  // the active profile in bits 5..6, bits 0..4 = 3
constexpr std::uint16_t kHeaderCheck = 0x02;  // kHeaderCheckMark
constexpr std::uint16_t kProductId = 0x03;    // 2 bytes
constexpr std::uint16_t kVendorId = 0x05;     // 2 bytes
constexpr std::uint16_t kFirstProfileBlock = 0x08;  // 13 blocks of 8 bytes: 0x08..0x6F
constexpr int kProfileBlocks = 13;
constexpr std::uint16_t kDpiCodeBit4 = 0x13;     // bit i: bit 4 of the DPI code of level i
constexpr std::uint16_t kDpiMark = 0x14;         // kDpiMarkValue
constexpr std::uint16_t kDpiCodeNibbles = 0x15;  // 3 bytes, two levels each, lower level high
constexpr std::uint16_t kDpiLevel = 0x18;        // 0x10 + the current level
constexpr std::uint16_t kDpiEnable = 0x19;       // bit i: level i enabled
constexpr std::uint16_t kFireInterval = 0x1A;    // 2 bytes: the fire interval divided by 8
constexpr std::uint16_t kEffect = 0x1C;          // 0x80, effect bits 0..2, reactive, speed
constexpr std::uint16_t kColourCycle = 0x1D;     // user colours on (bit 7), cycle mask
constexpr std::uint16_t kRateCode = 0x1E;
constexpr std::uint16_t kColours = 0x20;  // kColourBytes bytes: user colour high, DPI low
constexpr int kColourBytes = 18;
constexpr std::uint16_t kEffectMaskLow = 0x32;
constexpr std::uint16_t kEffectMaskHigh = 0x33;         // bits 0..5 of the mask, effect bit 3
constexpr std::uint16_t kLightingFeatures = 0x3A;       // symmetry, direction, lighting mode
constexpr std::uint16_t kSeventhColourRedGreen = 0x3E;  // the seventh user colour, red high
constexpr std::uint16_t kBrightnessSeventhBlue = 0x3F;  // brightness high, blue low
constexpr std::uint16_t kKeyMark = 0x43;                // kKeyMarkValue
constexpr std::uint16_t kMacroEnd = 0x6E;               // E: the end of the macro regions
constexpr std::uint16_t kLightingPointers = 0x70;       // P1, P2, P3, mode byte, mode mark
constexpr std::uint16_t kModeByte = 0x76;  // lighting off (bit 7), 0x40, active profile
constexpr std::uint16_t kModeMark = 0x77;  // kModeMarkValue
constexpr std::uint16_t kQBlock = 0x78;    // 0, Q
constexpr std::uint16_t kQ = 0x79;         // 14 bits
constexpr std::uint16_t kTerminator = 0x7F;
constexpr std::uint16_t kMacroColours = 0x98;  // 6 bytes
constexpr std::uint16_t kDescriptors = 0xA0;   // kDescriptorTableSize bytes
constexpr std::uint16_t kMacroArea = 0x0400;
constexpr std::uint16_t kMacroAreaEnd = 0x0F20;  // not included
}  // namespace memory_address

// The macro descriptor table: 10 bytes per profile and device key, profile by profile.
constexpr int kDescriptorSize = 10;
constexpr int kDescriptorTableSize = kProfileCount * kDeviceKeys * kDescriptorSize;  // 560
static_assert(kDescriptorTableSize == 560);

// The fixed bytes of the map.
namespace memory_value {
constexpr std::uint8_t kHeaderMark = 0x5A;
constexpr std::uint8_t kHeaderCheckMark = 0xA5;
constexpr std::uint8_t kDpiMark = 0x08;
constexpr std::uint8_t kKeyMark = 0x7F;
constexpr std::uint8_t kModeMark = 0x71;
constexpr std::uint8_t kRateCode = 7;
}  // namespace memory_value

// Where the key byte of each profile and device key 0..11 lives: profile 0's bytes are
// split around the DPI and lighting bytes, the other profiles' are consecutive.
constexpr std::array<std::array<std::uint16_t, kKeyByteKeys>, kProfileCount> kKeyByteAddress = {{
    {0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x3B, 0x3C, 0x3D},
    {0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F},
    {0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x5B},
    {0x60, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B},
}};

}  // namespace novu
