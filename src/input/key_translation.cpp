#include "input/key_translation.h"

#include <array>

#include "input/key_codes.h"
#include "input/key_layouts.h"

namespace novu {

namespace {

enum class KeyRole : std::uint8_t {
    Fixed,      // the same virtual-key code in every layout
    Character,  // a letter, digit-row or punctuation position: the layout decides
    Keypad,     // a keypad key that Num Lock turns into a navigation key
};

// One physical key by its XKB keycode (Linux evdev key code + 8). A character key holds the
// HID usage of its position (HID Usage Tables, Keyboard/Keypad page 0x07) and a second usage
// where one evdev code serves two positions; a keypad key holds its digit code and its
// navigation code; a fixed key its code.
struct ScanKey {
    std::uint16_t scanCode;
    KeyRole role;
    std::uint8_t code;
    std::uint8_t alternate = 0;
};

constexpr ScanKey Fixed(std::uint16_t scan, std::uint8_t vk) {
    return {scan, KeyRole::Fixed, vk};
}
constexpr ScanKey Position(std::uint16_t scan, std::uint8_t usage, std::uint8_t alternate = 0) {
    return {scan, KeyRole::Character, usage, alternate};
}
constexpr ScanKey Keypad(std::uint16_t scan, std::uint8_t digit, std::uint8_t navigation) {
    return {scan, KeyRole::Keypad, digit, navigation};
}

constexpr auto kScanKeys = std::to_array<ScanKey>({
    Fixed(9, 0x1B),  // Escape
    Position(10, 0x1E), Position(11, 0x1F), Position(12, 0x20), Position(13, 0x21),
    Position(14, 0x22), Position(15, 0x23), Position(16, 0x24), Position(17, 0x25),
    Position(18, 0x26), Position(19, 0x27),  // digit row 1..0
    Position(20, 0x2D), Position(21, 0x2E),  // - =
    Fixed(22, 0x08), Fixed(23, 0x09),        // Backspace, Tab
    Position(24, 0x14), Position(25, 0x1A), Position(26, 0x08), Position(27, 0x15),
    Position(28, 0x17), Position(29, 0x1C), Position(30, 0x18), Position(31, 0x0C),
    Position(32, 0x12), Position(33, 0x13),  // Q W E R T Y U I O P
    Position(34, 0x2F), Position(35, 0x30),  // [ ]
    Fixed(36, 0x0D), Fixed(37, 0xA2),        // Return, left Ctrl
    Position(38, 0x04), Position(39, 0x16), Position(40, 0x07), Position(41, 0x09),
    Position(42, 0x0A), Position(43, 0x0B), Position(44, 0x0D), Position(45, 0x0E),
    Position(46, 0x0F),                                          // A S D F G H J K L
    Position(47, 0x33), Position(48, 0x34), Position(49, 0x35),  // ; ' `
    Fixed(50, 0xA0),                                             // left Shift
    // evdev has one code for the US backslash and the international key beside Enter.
    Position(51, 0x31, 0x32), Position(52, 0x1D), Position(53, 0x1B), Position(54, 0x06),
    Position(55, 0x19), Position(56, 0x05), Position(57, 0x11),
    Position(58, 0x10),                                          // Z X C V B N M
    Position(59, 0x36), Position(60, 0x37), Position(61, 0x38),  // , . /
    Fixed(62, 0xA1), Fixed(63, 0x6A), Fixed(64, 0xA4), Fixed(65, 0x20), Fixed(66, 0x14),
    Fixed(67, 0x70), Fixed(68, 0x71), Fixed(69, 0x72), Fixed(70, 0x73), Fixed(71, 0x74),
    Fixed(72, 0x75), Fixed(73, 0x76), Fixed(74, 0x77), Fixed(75, 0x78), Fixed(76, 0x79),
    Fixed(77, 0x90), Fixed(78, 0x91),  // Num Lock, Scroll Lock
    Keypad(79, 0x67, 0x24), Keypad(80, 0x68, 0x26), Keypad(81, 0x69, 0x21),
    Fixed(82, 0x6D),  // keypad -
    Keypad(83, 0x64, 0x25), Keypad(84, 0x65, 0x0C), Keypad(85, 0x66, 0x27),
    Fixed(86, 0x6B),  // keypad +
    Keypad(87, 0x61, 0x23), Keypad(88, 0x62, 0x28), Keypad(89, 0x63, 0x22), Keypad(90, 0x60, 0x2D),
    Keypad(91, 0x6E, 0x2E), Position(94, 0x64),  // the international key beside left Shift
    Fixed(95, 0x7A), Fixed(96, 0x7B), Fixed(104, 0x0D), Fixed(105, 0xA3), Fixed(106, 0x6F),
    Fixed(107, 0x2C), Fixed(108, 0xA5), Fixed(110, 0x24), Fixed(111, 0x26), Fixed(112, 0x21),
    Fixed(113, 0x25), Fixed(114, 0x27), Fixed(115, 0x23), Fixed(116, 0x28), Fixed(117, 0x22),
    Fixed(118, 0x2D), Fixed(119, 0x2E), Fixed(127, 0x13),
    Fixed(129, 0x6C),                                      // Pause, keypad separator
    Fixed(133, 0x5B), Fixed(134, 0x5C), Fixed(135, 0x5D),  // left Win, right Win, App
    Fixed(191, 0x7C), Fixed(192, 0x7D), Fixed(193, 0x7E), Fixed(194, 0x7F), Fixed(195, 0x80),
    Fixed(196, 0x81), Fixed(197, 0x82), Fixed(198, 0x83), Fixed(199, 0x84), Fixed(200, 0x85),
    Fixed(201, 0x86), Fixed(202, 0x87),  // F13..F24
});

// The toolkit's key codes of keys that are not characters.
struct ToolkitKey {
    int key;
    std::uint8_t vk;
};
constexpr int kToolkitSpecial = 0x01000000;
constexpr int kToolkitF1 = 0x01000030;
constexpr int kToolkitF24 = 0x01000047;
constexpr auto kToolkitKeys = std::to_array<ToolkitKey>({
    {0x01000000, 0x1B}, {0x01000001, 0x09}, {0x01000002, 0x09}, {0x01000003, 0x08},
    {0x01000004, 0x0D}, {0x01000005, 0x0D}, {0x01000006, 0x2D}, {0x01000007, 0x2E},
    {0x01000008, 0x13}, {0x01000009, 0x2C}, {0x0100000A, 0x2C}, {0x0100000B, 0x0C},
    {0x01000010, 0x24}, {0x01000011, 0x23}, {0x01000012, 0x25}, {0x01000013, 0x26},
    {0x01000014, 0x27}, {0x01000015, 0x28}, {0x01000016, 0x21}, {0x01000017, 0x22},
    {0x01000020, 0xA0}, {0x01000021, 0xA2}, {0x01000022, 0x5B}, {0x01000023, 0xA4},
    {0x01001103, 0xA5}, {0x01000024, 0x14}, {0x01000025, 0x90}, {0x01000026, 0x91},
    {0x01000053, 0x5B}, {0x01000054, 0x5C}, {0x01000055, 0x5D},
});

// Printable keys outside letters and digits, as a US keyboard types them; on the keypad the
// operators and the decimal point.
constexpr auto kToolkitCharacters = std::to_array<ToolkitKey>({
    {' ', 0x20},
    {'-', 0xBD},
    {'=', 0xBB},
    {'[', 0xDB},
    {']', 0xDD},
    {'\\', 0xDC},
    {';', 0xBA},
    {'\'', 0xDE},
    {'`', 0xC0},
    {',', 0xBC},
    {'.', 0xBE},
    {'/', 0xBF},
});
constexpr auto kToolkitKeypad = std::to_array<ToolkitKey>({
    {'*', 0x6A},
    {'+', 0x6B},
    {'-', 0x6D},
    {'/', 0x6F},
    {'.', 0x6E},
    {',', 0x6E},
});

template <std::size_t N>
std::optional<std::uint8_t> Find(const std::array<ToolkitKey, N>& table, int key) {
    for (const ToolkitKey& row : table) {
        if (row.key == key) {
            return row.vk;
        }
    }
    return std::nullopt;
}

const ScanKey* FindScanKey(std::uint32_t scanCode) {
    for (const ScanKey& key : kScanKeys) {
        if (key.scanCode == scanCode) {
            return &key;
        }
    }
    return nullptr;
}

// Codes a character position can carry: letters, digits and the OEM punctuation codes.
constexpr bool IsCharacterVk(std::uint8_t vk) {
    return (vk >= 0x30 && vk <= 0x39) || (vk >= 0x41 && vk <= 0x5A) || (vk >= 0xBA && vk <= 0xC0) ||
           (vk >= 0xDB && vk <= 0xDF) || vk == 0xE2;
}

// The code that the layout converts into the usage of a position. The layout's own reverse
// entry is tried first, then the base one, then every character code: the reverse maps are
// not always the inverse of the forward ones (HUN's reverse map swaps Y and Z, the forward
// map does not), and the forward map is what turns the code into the key played.
std::optional<std::uint8_t> VkOfPosition(std::uint8_t usage, int layout) {
    const auto converts = [&](std::uint8_t vk) {
        return IsCharacterVk(vk) && VkToHidUsage(vk, layout) == usage;
    };
    for (const std::uint8_t vk : {HidUsageToVk(usage, layout), HidUsageToVk(usage, 0)}) {
        if (converts(vk)) {
            return vk;
        }
    }
    for (int vk = 0x30; vk <= 0xE2; ++vk) {
        if (converts(static_cast<std::uint8_t>(vk))) {
            return static_cast<std::uint8_t>(vk);
        }
    }
    return std::nullopt;
}

// The toolkit's key alone: letters and digits are their own codes, as the key's legend says.
std::optional<std::uint8_t> VkOfToolkitKey(int key, bool keypad) {
    if (key >= '0' && key <= '9') {
        return static_cast<std::uint8_t>(keypad ? key - '0' + 0x60 : key);
    }
    if (key >= 'A' && key <= 'Z') {
        return static_cast<std::uint8_t>(key);
    }
    if (key >= kToolkitF1 && key <= kToolkitF24) {
        return static_cast<std::uint8_t>(key - kToolkitF1 + 0x70);
    }
    if (keypad) {
        if (auto vk = Find(kToolkitKeypad, key)) {
            return vk;
        }
    }
    if (key >= kToolkitSpecial) {
        return Find(kToolkitKeys, key);
    }
    return Find(kToolkitCharacters, key);
}

}  // namespace

std::optional<std::uint8_t> KeyEventToVk(const KeyEventCodes& codes, int languageIndex) {
    // An index without a layout converts nothing; its keys are read as the base layout's.
    const int layout = FindKeyLayout(languageIndex) != nullptr ? languageIndex : 0;
    const bool keypad = (codes.toolkitModifiers & kToolkitKeypadModifier) != 0;
    const ScanKey* key = FindScanKey(codes.nativeScanCode);
    if (key == nullptr) {
        return VkOfToolkitKey(codes.toolkitKey, keypad);
    }
    switch (key->role) {
        case KeyRole::Fixed:
            return key->code;
        case KeyRole::Keypad:
            // With Num Lock on the key types a character; otherwise it is a navigation key.
            return codes.toolkitKey < kToolkitSpecial ? key->code : key->alternate;
        case KeyRole::Character:
            break;
    }
    if (auto vk = VkOfPosition(key->code, layout)) {
        return vk;
    }
    if (key->alternate != 0) {
        if (auto vk = VkOfPosition(key->alternate, layout)) {
            return vk;
        }
    }
    // A position the layout's table leaves without a code: the key's legend, when it is a
    // letter or a digit, is what the user meant.
    const int legend = codes.toolkitKey;
    if ((legend >= 'A' && legend <= 'Z') || (legend >= '0' && legend <= '9')) {
        return static_cast<std::uint8_t>(legend);
    }
    return std::nullopt;
}

}  // namespace novu
