#include "input/key_translation.h"

#include <gtest/gtest.h>

#include <array>

#include "input/key_codes.h"

namespace novu {
namespace {

constexpr int kEn = 1, kFr = 2, kBili = 3, kDe = 4, kSp = 5, kRu = 7, kTu = 8, kNlbe = 20,
              kNoLayout = 25, kHun = 26;
constexpr int kKeypad = kToolkitKeypadModifier;
// Toolkit key codes of keys that are not characters.
constexpr int kEscape = 0x01000000, kReturn = 0x01000004, kEnter = 0x01000005, kHome = 0x01000010,
              kShift = 0x01000020, kControl = 0x01000021, kAlt = 0x01000023, kAltGr = 0x01001103,
              kMeta = 0x01000022, kSuperL = 0x01000053, kF10 = 0x01000039, kF13 = 0x0100003C,
              kClear = 0x0100000B, kDelete = 0x01000007, kPageUp = 0x01000016;

struct Case {
    int layout;
    int key;
    std::uint32_t scan;
    int modifiers;
    std::optional<std::uint8_t> vk;
};

TEST(KeyEventToVk, KeysAcrossLayouts) {
    const Case cases[] = {
        // Letters by position: the code the layout's own legend has.
        {kEn, 'A', 38, 0, 0x41},
        {kEn, 'Q', 24, 0, 0x51},
        {kFr, 'A', 24, 0, 0x41},  // AZERTY: A beside Tab
        {kFr, 'Q', 38, 0, 0x51},
        {kFr, 'M', 47, 0, 0x4D},
        {kFr, 'W', 52, 0, 0x57},
        {kDe, 'Z', 29, 0, 0x5A},  // QWERTZ
        {kDe, 'Y', 52, 0, 0x59},
        // HUN converts both Y and Z to their US positions: the code is the one that plays the
        // key pressed, whatever the legend.
        {kHun, 'Z', 29, 0, 0x59},
        {kHun, 'Y', 52, 0, 0x5A},
        // Non-Latin layouts: the US letter of the position.
        {kRu, 0x0424, 38, 0, 0x41},
        // OEM keys of each layout.
        {kEn, ';', 47, 0, 0xBA},
        {kDe, 0x00DC, 34, 0, 0xBA},  // Ü
        {kDe, '#', 51, 0, 0xBF},
        {kDe, 0x005E, 49, 0, 0xDC},   // ^ left of 1
        {kSp, 0x00D1, 47, 0, 0xC0},   // Ñ
        {kFr, 0x00B2, 49, 0, 0xDE},   // ² left of 1
        {kFr, '*', 51, 0, 0xDC},      // the international key beside Enter
        {kHun, 0x00CD, 94, 0, 0xE2},  // Í beside left Shift
        {kHun, 0x00D6, 19, 0, 0xC0},  // Ö on the 0 position
        {kHun, '0', 49, 0, 0x30},     // 0 left of 1
        {kBili, ',', 58, 0, 0xBC},
        // A position the layout has no code for.
        {kEn, '<', 94, 0, std::nullopt},
        {kDe, '<', 94, 0, std::nullopt},
        // ... keeps a letter legend.
        {kNlbe, 'M', 47, 0, 0x4D},
        // Modifiers, left and right.
        {kEn, kShift, 50, 0, 0xA0},
        {kEn, kShift, 62, 0, 0xA1},
        {kEn, kControl, 37, 0, 0xA2},
        {kEn, kControl, 105, 0, 0xA3},
        {kEn, kAlt, 64, 0, 0xA4},
        {kDe, kAltGr, 108, 0, 0xA5},
        {kEn, kSuperL, 133, 0, 0x5B},
        {kEn, kMeta, 134, 0, 0x5C},
        // Named keys.
        {kEn, kEscape, 9, 0, 0x1B},
        {kEn, kReturn, 36, 0, 0x0D},
        {kEn, kF10, 76, 0, 0x79},
        {kEn, kF13, 191, 0, 0x7C},
        {kFr, ' ', 65, 0, 0x20},
        // Keypad: Num Lock on types digits, off gives navigation keys.
        {kEn, '7', 79, kKeypad, 0x67},
        {kEn, kHome, 79, kKeypad, 0x24},
        {kEn, '5', 84, kKeypad, 0x65},
        {kEn, kClear, 84, kKeypad, 0x0C},
        {kDe, ',', 91, kKeypad, 0x6E},
        {kEn, kDelete, 91, kKeypad, 0x2E},
        {kEn, kEnter, 104, kKeypad, 0x0D},
        {kEn, '-', 82, kKeypad, 0x6D},
        {kEn, '/', 106, kKeypad, 0x6F},
        // Without a scan code the toolkit's key decides.
        {kEn, 'A', 0, 0, 0x41},
        {kFr, 'A', 0, 0, 0x41},
        {kEn, '7', 0, kKeypad, 0x67},
        {kEn, '.', 0, kKeypad, 0x6E},
        {kEn, '.', 0, 0, 0xBE},
        {kEn, kShift, 0, 0, 0xA0},
        {kEn, kPageUp, 0, 0, 0x21},
        {kEn, 0x01000046, 0, 0, 0x86},  // F23
        {kEn, 0x00E9, 0, 0, std::nullopt},
        {kEn, 0x01000100, 0, 0, std::nullopt},
        // An index without a layout reads keys as the base layout does.
        {kNoLayout, 'Q', 24, 0, 0x51},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyEventToVk({c.key, c.scan, c.modifiers}, c.layout), c.vk)
            << "layout " << c.layout << " scan " << c.scan << " key " << std::hex << c.key;
    }
}

// Every character position of every layout whose usage some code converts to is captured as
// such a code: what is captured is what the mouse plays.
TEST(KeyEventToVk, CapturedCharacterKeysConvertToTheirPosition) {
    struct PositionKey {
        std::uint32_t scan;
        std::uint8_t usage;
        std::uint8_t alternate;
    };
    // XKB keycodes of the character keys and the HID usages of their positions.
    constexpr auto kPositions = std::to_array<PositionKey>({
        {10, 0x1E, 0},    {11, 0x1F, 0}, {12, 0x20, 0}, {13, 0x21, 0}, {14, 0x22, 0}, {15, 0x23, 0},
        {16, 0x24, 0},    {17, 0x25, 0}, {18, 0x26, 0}, {19, 0x27, 0}, {20, 0x2D, 0}, {21, 0x2E, 0},
        {24, 0x14, 0},    {25, 0x1A, 0}, {26, 0x08, 0}, {27, 0x15, 0}, {28, 0x17, 0}, {29, 0x1C, 0},
        {30, 0x18, 0},    {31, 0x0C, 0}, {32, 0x12, 0}, {33, 0x13, 0}, {34, 0x2F, 0}, {35, 0x30, 0},
        {38, 0x04, 0},    {39, 0x16, 0}, {40, 0x07, 0}, {41, 0x09, 0}, {42, 0x0A, 0}, {43, 0x0B, 0},
        {44, 0x0D, 0},    {45, 0x0E, 0}, {46, 0x0F, 0}, {47, 0x33, 0}, {48, 0x34, 0}, {49, 0x35, 0},
        {51, 0x31, 0x32}, {52, 0x1D, 0}, {53, 0x1B, 0}, {54, 0x06, 0}, {55, 0x19, 0}, {56, 0x05, 0},
        {57, 0x11, 0},    {58, 0x10, 0}, {59, 0x36, 0}, {60, 0x37, 0}, {61, 0x38, 0}, {94, 0x64, 0},
    });
    const auto reachable = [](std::uint8_t usage, int layout) {
        for (int vk = 0; vk < 256; ++vk) {
            const bool character = (vk >= 0x30 && vk <= 0x5A) || vk >= 0xBA;
            if (character && usage != 0 &&
                VkToHidUsage(static_cast<std::uint8_t>(vk), layout) == usage) {
                return true;
            }
        }
        return false;
    };
    int checked = 0;
    for (int layout = 0; layout <= 26; ++layout) {
        if (layout == kNoLayout) {
            continue;
        }
        for (const PositionKey& p : kPositions) {
            if (!reachable(p.usage, layout) && !reachable(p.alternate, layout)) {
                continue;
            }
            const auto vk = KeyEventToVk({0, p.scan, 0}, layout);
            ASSERT_TRUE(vk.has_value()) << "layout " << layout << " scan " << p.scan;
            const std::uint8_t usage = VkToHidUsage(*vk, layout);
            EXPECT_TRUE(usage == p.usage || (p.alternate != 0 && usage == p.alternate))
                << "layout " << layout << " scan " << p.scan << " vk " << int{*vk};
            ++checked;
        }
    }
    EXPECT_GT(checked, 1200);
}

}  // namespace
}  // namespace novu
