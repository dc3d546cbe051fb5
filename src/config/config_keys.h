#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/settings.h"

namespace novu {

// How one key of config.ini meets the settings: `get` gives the value the saver writes with
// "%d", `set` takes the number the loader read. A key without `set` is written but never
// read back. Each value is stored through its field's own type, so a one-byte field keeps
// the low byte of what was read and a flag is set by any non-zero value.
struct ConfigField {
    std::int32_t (*get)(const Settings& settings, int profile, int index) = nullptr;
    void (*set)(Settings& settings, int profile, int index, std::int32_t value) = nullptr;
};

// One key, named `name` alone or, in a run, `name`, the profile number when `profileInName`
// (LEFT_MAC<p><n>), the index, then `suffix` (DPI<n>_R). `bufferChars` is the read buffer of
// the platform's profile functions: a value read keeps at most one character less.
struct ConfigKey {
    std::string_view name;
    std::size_t bufferChars = 0;
    ConfigField field;
    std::string_view suffix = {};
    bool profileInName = false;

    std::string NameFor(int profile, int index, bool indexed) const;
};

// Keys written one after another for every index 0..count-1; a count of 0 means keys
// without an index.
struct ConfigKeyRun {
    int count = 0;
    std::span<const ConfigKey> keys;
};

namespace config_field {

template <auto member>
using ElementOf = std::remove_cvref_t<decltype((std::declval<SharedSettings&>().*member)[0])>;

// A slot of one profile (ProfileSettings member).
template <auto member>
inline constexpr ConfigField kProfileSlot{
    [](const Settings& s, int p, int i) -> std::int32_t {
        return (s.profiles[static_cast<std::size_t>(p)].*member)[static_cast<std::size_t>(i)];
    },
    [](Settings& s, int p, int i, std::int32_t v) {
        (s.profiles[static_cast<std::size_t>(p)].*member)[static_cast<std::size_t>(i)] = v;
    }};

// An entry of an array of the shared settings.
template <auto member>
inline constexpr ConfigField kSharedEntry{
    [](const Settings& s, int, int i) -> std::int32_t {
        return (s.shared.*member)[static_cast<std::size_t>(i)];
    },
    [](Settings& s, int, int i, std::int32_t v) {
        (s.shared.*member)[static_cast<std::size_t>(i)] = static_cast<ElementOf<member>>(v);
    }};

// A single value of the shared settings.
template <auto member>
inline constexpr ConfigField kShared{
    [](const Settings& s, int, int) -> std::int32_t { return s.shared.*member; },
    [](Settings& s, int, int, std::int32_t v) {
        s.shared.*member = static_cast<std::remove_cvref_t<decltype(s.shared.*member)>>(v);
    }};

// A value written from the store whose loaded value is pinned to `pinned` whatever the file
// says.
template <auto member, std::int32_t pinned>
inline constexpr ConfigField kSharedPinned{
    [](const Settings& s, int, int) -> std::int32_t { return s.shared.*member; },
    [](Settings& s, int, int, std::int32_t) { s.shared.*member = pinned; }};

// A value written from the store and never read back.
template <auto member>
inline constexpr ConfigField kSharedWriteOnly{
    [](const Settings& s, int, int) -> std::int32_t { return s.shared.*member; }, nullptr};

}  // namespace config_field

// The keys of config.ini that the settings are saved to and loaded from, in the saver's
// order (which fixes the layout of a newly created file). The loader reads the same keys.
namespace config_keys {

namespace f = config_field;

// Section Init.
inline constexpr ConfigKey kCurConfig{
    "CurConfig", 5,
    ConfigField{[](const Settings& s, int, int) { return s.CurConfig; },
                [](Settings& s, int, int, std::int32_t v) {
                    // Only profiles 0..3 exist; any other stored value starts on the first.
                    s.CurConfig = (v >= 0 && v < kProfileCount) ? v : 0;
                }}};
inline constexpr ConfigKey kVerSel{
    "VER_SEL", 5,
    ConfigField{[](const Settings& s, int, int) { return s.VER_SEL; },
                [](Settings& s, int, int, std::int32_t v) { s.VER_SEL = v & 0xFF; }}};
// Read as text at start-up and otherwise unused: it has no field.
inline constexpr ConfigKey kConfigNum{"ConfigNum", 5, ConfigField{}};

// Section Config<p>, for every button slot.
inline constexpr std::array kProfileSlotKeys{
    ConfigKey{"K", 10, f::kProfileSlot<&ProfileSettings::K>},
    // Reactive lighting is always on: the stored flag is written but loads as 1.
    ConfigKey{"LED_REACT_EN", 5,
              ConfigField{f::kProfileSlot<&ProfileSettings::LED_REACT_EN>.get,
                          [](Settings& s, int p, int i, std::int32_t) {
                              s.profiles[static_cast<std::size_t>(p)]
                                  .LED_REACT_EN[static_cast<std::size_t>(i)] = 1;
                          }}},
    ConfigKey{"LEFT_MAC", 5, f::kProfileSlot<&ProfileSettings::LEFT_MAC>, {}, true},
    // Held once for all profiles: every profile section gets the same values, and the last
    // profile loaded decides them.
    ConfigKey{"MAC_COR", 5,
              ConfigField{f::kSharedEntry<&SharedSettings::MAC_COR>.get,
                          [](Settings& s, int, int i, std::int32_t v) {
                              s.shared.MAC_COR[static_cast<std::size_t>(i)] = std::clamp(v, 0, 6);
                          }}},
    ConfigKey{"LED_REACT_TYPE", 5, f::kProfileSlot<&ProfileSettings::LED_REACT_TYPE>},
};
// Section Config<p>, after the slots.
inline constexpr std::array kProfileTailKeys{
    ConfigKey{"WHEEL_STATUS", 5, f::kSharedPinned<&SharedSettings::WHEEL_STATUS, 0>},
};
inline constexpr std::array kProfileKeys{
    ConfigKeyRun{kButtonSlots, kProfileSlotKeys},
    ConfigKeyRun{0, kProfileTailKeys},
};

// Section ShareData.
inline constexpr ConfigKey kDpiLevel{"DPI_LEVEL", 5, f::kShared<&SharedSettings::DPI_LEVEL>};
inline constexpr std::array kShareHeadKeys{
    kDpiLevel,
    ConfigKey{"LED_USER_COLER_EN", 5, f::kSharedPinned<&SharedSettings::LED_USER_COLER_EN, 1>},
    // The file holds the mask of the seven colour-cycle flags.
    ConfigKey{"CYC_7COL_EN", 5,
              ConfigField{[](const Settings& s, int, int) -> std::int32_t {
                              return CycleMaskFromFlags(s.shared);
                          },
                          [](Settings& s, int, int, std::int32_t v) {
                              SetCycleMask(s.shared, static_cast<std::uint8_t>(v));
                          }}},
};
inline constexpr std::array kDpiLevelKeys{
    ConfigKey{"DPI_SET", 10, f::kSharedEntry<&SharedSettings::DPI_SET>},
    ConfigKey{"DPI_SET_EN", 10, f::kSharedEntry<&SharedSettings::DPI_SET_EN>},
    ConfigKey{"DPI", 10, f::kSharedEntry<&SharedSettings::DPI_R>, "_R"},
    ConfigKey{"DPI", 10, f::kSharedEntry<&SharedSettings::DPI_G>, "_G"},
    ConfigKey{"DPI", 10, f::kSharedEntry<&SharedSettings::DPI_B>, "_B"},
};
inline constexpr std::array kUserColourKeys{
    ConfigKey{"LED_USER", 10, f::kSharedEntry<&SharedSettings::LED_USER_R>, "_R"},
    ConfigKey{"LED_USER", 10, f::kSharedEntry<&SharedSettings::LED_USER_G>, "_G"},
    ConfigKey{"LED_USER", 10, f::kSharedEntry<&SharedSettings::LED_USER_B>, "_B"},
};
inline constexpr std::array kEffectTypeKeys{
    ConfigKey{"LED_TYPE", 5, f::kShared<&SharedSettings::LED_TYPE>},
};
inline constexpr std::array kEffectSwitchKeys{
    ConfigKey{"LED_TYPE_SW_EN", 5, f::kSharedEntry<&SharedSettings::LED_TYPE_SW_EN>},
};
inline constexpr std::array kShareTailKeys{
    // The effect speed is written under two names and read from LED_CYCTIME only.
    ConfigKey{"LED_CYC_TIME", 5, f::kSharedWriteOnly<&SharedSettings::LED_CYCTIME>},
    ConfigKey{"LED_FEATURE_SCOLOR", 5, f::kSharedWriteOnly<&SharedSettings::LED_FEATURE_SCOLOR>},
    ConfigKey{"LED_FEATURE_SYMMETRY", 5, f::kShared<&SharedSettings::LED_FEATURE_SYMMETRY>},
    ConfigKey{"LED_FEATURE_DIREC", 5, f::kShared<&SharedSettings::LED_FEATURE_DIREC>},
    ConfigKey{"LED_BRIGHT", 5, f::kShared<&SharedSettings::LED_BRIGHT>},
    ConfigKey{"LED_CYCTIME", 5, f::kShared<&SharedSettings::LED_CYCTIME>},
    ConfigKey{"DPI_SPEED", 5, f::kShared<&SharedSettings::DPI_SPEED>},
    ConfigKey{"WHEEL_SPEED", 5, f::kShared<&SharedSettings::WHEEL_SPEED>},
    // Every stored polling rate loads as the one rate the mouse is run at.
    ConfigKey{"USB_SPEED", 5,
              ConfigField{f::kShared<&SharedSettings::USB_SPEED>.get,
                          [](Settings& s, int, int, std::int32_t v) { SetUsbSpeed(s.shared, v); }}},
    ConfigKey{"FIRE_TIME", 5, f::kShared<&SharedSettings::FIRE_TIME>},
    ConfigKey{"MODE_LIGHT", 5, f::kShared<&SharedSettings::MODE_LIGHT>},
    ConfigKey{"SOFT_HARD_MAC", 5, f::kShared<&SharedSettings::SOFT_HARD_MAC>},
};
inline constexpr std::array kShareKeys{
    ConfigKeyRun{0, kShareHeadKeys},
    ConfigKeyRun{kDpiLevels, kDpiLevelKeys},
    ConfigKeyRun{kUserColours, kUserColourKeys},
    ConfigKeyRun{0, kEffectTypeKeys},
    ConfigKeyRun{kEffectSwitches, kEffectSwitchKeys},
    ConfigKeyRun{0, kShareTailKeys},
};

// Every key read holds at least one digit.
constexpr bool BuffersHoldADigit(std::span<const ConfigKeyRun> runs) {
    return std::all_of(runs.begin(), runs.end(), [](const ConfigKeyRun& run) {
        return std::all_of(run.keys.begin(), run.keys.end(),
                           [](const ConfigKey& key) { return key.bufferChars >= 2; });
    });
}
static_assert(BuffersHoldADigit(kProfileKeys) && BuffersHoldADigit(kShareKeys));

inline constexpr std::string_view kInitSection = "Init";
inline constexpr std::string_view kShareSection = "ShareData";
std::string ProfileSection(int profile);

}  // namespace config_keys

// Calls `visit(key, index, name)` for every key of `runs` in their order, as profile
// `profile` names them.
template <class Visit>
void ForEachConfigKey(std::span<const ConfigKeyRun> runs, int profile, Visit&& visit) {
    for (const ConfigKeyRun& run : runs) {
        const int count = std::max(run.count, 1);
        for (int index = 0; index < count; ++index) {
            for (const ConfigKey& key : run.keys) {
                visit(key, index, key.NameFor(profile, index, run.count > 0));
            }
        }
    }
}

}  // namespace novu
