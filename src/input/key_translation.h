#pragma once

#include <cstdint>
#include <optional>

namespace novu {

// A key event as the window toolkit reports it, in plain integers: the toolkit's key code
// (its public key enumeration: printable keys are their upper-case character, other keys
// start at 0x01000000), the native scan code (on Linux the XKB keycode, which is the evdev
// key code + 8; 0 when the platform gives none) and the toolkit's modifier flags.
struct KeyEventCodes {
    int toolkitKey = 0;
    std::uint32_t nativeScanCode = 0;
    int toolkitModifiers = 0;
};

// The toolkit's flag for a key of the numeric keypad.
inline constexpr int kToolkitKeypadModifier = 0x20000000;

// The virtual-key code of a key event under the keyboard layout of `languageIndex`: the code
// whose conversion to a HID usage (VkToHidUsage) gives the key that was pressed, so a captured
// or recorded key is the key the mouse later plays. The physical key, read from the scan code,
// decides: left and right modifiers stay apart, keypad keys follow the Num Lock state the
// toolkit's key shows, and a character key takes the code the layout gives its position (on
// AZERTY the key beside Tab is 'A'). Without a scan code the toolkit's key decides alone. A key
// the layout has no code for gives nothing.
std::optional<std::uint8_t> KeyEventToVk(const KeyEventCodes& codes, int languageIndex);

}  // namespace novu
