/*
 * Turns pointer input on the lighting page into actions and applies those actions to the stored
 * settings. ControlOf maps a layout entry to a control and an index, and Available filters the
 * result by the current effect (LED_TYPE). LightingPageEntryActs and LightingDrag::Input both use
 * that same pair, so hover and click always agree. A press on the speed or brightness slider is
 * remembered in LightingDrag until release, and each move in between emits a new value from the
 * cursor's x. ApplyLightingAction checks each action's range, writes the shared or current-profile
 * fields, and reports a change by comparing against a full copy.
 */
#include "skin/lighting_page_input.h"

#include <algorithm>
#include <array>
#include <span>

#include "skin/advanced_page_rules.h"
#include "skin/lighting_page_rules.h"
#include "skin/menu_rules.h"

namespace novu {

namespace {

using namespace lighting_entry;

// The effects each control serves; a click outside its set does nothing.
constexpr std::array<int, 4> kColourEffects = {1, 3, 4, 5};
// Speed is the one control defined by the effects that lack it; Available negates this set.
constexpr std::array<int, 4> kEffectsWithoutSpeed = {2, 9, 12, 13};
constexpr std::array<int, 4> kBrightnessEffects = {2, 3, 4, 5};
constexpr std::array<int, 4> kSymmetryEffects = {3, 4, 5, 7};
constexpr std::array<int, 5> kTwoDirectionEffects = {3, 4, 5, 7, 10};
constexpr std::array<int, 3> kThreeDirectionEffects = {3, 4, 5};
constexpr std::array<int, 1> kFourDirectionEffects = {3};
// Directions 0 and 1 serve the two-direction effects, 2 serves the three-direction effects, and 3
// serves only effect 3 (see DirectionServes).
constexpr int kDirections = 4;
constexpr int kMaxBrightness = 7;

enum class Control {
    None,
    Swatch,
    CycleToggle,
    Effect,
    Speed,
    Symmetry,
    Direction,
    Brightness,
    ReactiveSwitch,
    ReactiveKind,
    SwitchOff,
    SwitchOn,
};

struct Hit {
    Control control = Control::None;
    int index = 0;  // colour, direction or button slot
};

bool Serves(std::span<const int> effects, int effect) {
    return std::find(effects.begin(), effects.end(), effect) != effects.end();
}

int Slots(int keyNum) {
    return std::clamp(keyNum, 0, kButtonSlots);
}

bool Within(int entry, int first, int count) {
    return entry >= first && entry < first + count;
}

// The control an entry is, in the order the page tests them: where the reactive switches
// of many buttons reach the entries of the kind menus, the switches win.
Hit ControlOf(int entry, int keyNum, bool lightingOff) {
    // With the lighting off, every entry except kLightingOn maps to None, so nothing else acts or
    // shows a hover.
    if (lightingOff) {
        return entry == kLightingOn ? Hit{Control::SwitchOn} : Hit{};
    }
    if (Within(entry, kFirstSwatch, kUserColours)) {
        return {Control::Swatch, entry - kFirstSwatch};
    }
    if (Within(entry, kFirstCycleToggle, kUserColours)) {
        return {Control::CycleToggle, entry - kFirstCycleToggle};
    }
    if (Within(entry, kFirstDirection, kDirections)) {
        return {Control::Direction, entry - kFirstDirection};
    }
    // The reactive ranges grow with keyNum, clamped to kButtonSlots. Entries past the last slot
    // fall through to the fixed entries below.
    if (Within(entry, kFirstReactiveSwitch, Slots(keyNum))) {
        return {Control::ReactiveSwitch, entry - kFirstReactiveSwitch};
    }
    if (Within(entry, kFirstReactiveKind, Slots(keyNum))) {
        return {Control::ReactiveKind, entry - kFirstReactiveKind};
    }
    switch (entry) {
        case kEffect:
            return {Control::Effect};
        case kSpeedSlider:
            return {Control::Speed};
        case kSymmetry:
            return {Control::Symmetry};
        case kBrightnessSlider:
            return {Control::Brightness};
        case kLightingOff:
            return {Control::SwitchOff};
        default:
            return {};
    }
}

bool DirectionServes(int direction, int effect) {
    switch (direction) {
        case 0:
        case 1:
            return Serves(kTwoDirectionEffects, effect);
        case 2:
            return Serves(kThreeDirectionEffects, effect);
        default:
            return Serves(kFourDirectionEffects, effect);
    }
}

bool Available(const Hit& hit, const LightingPageState& state) {
    // LED_TYPE is the current effect, and each case checks it against its own set.
    const int effect = state.shared.LED_TYPE;
    switch (hit.control) {
        case Control::None:
            return false;
        case Control::Swatch:
            // A swatch takes a colour only where it shows one: user colours on and the
            // colour taking part in the cycle.
            return Serves(kColourEffects, effect) && state.shared.LED_USER_COLER_EN != 0 &&
                   state.shared.cycleFlags[static_cast<std::size_t>(hit.index)];
        case Control::CycleToggle:
            return Serves(kColourEffects, effect);
        case Control::Speed:
            return !Serves(kEffectsWithoutSpeed, effect);
        case Control::Symmetry:
            return Serves(kSymmetryEffects, effect);
        case Control::Direction:
            // For example, effect 7 serves directions 0 and 1 but not 2 or 3.
            return DirectionServes(hit.index, effect);
        case Control::Brightness:
            return Serves(kBrightnessEffects, effect);
        case Control::ReactiveKind:
            return effect == kReactiveEffect;
        case Control::Effect:
        case Control::ReactiveSwitch:
        case Control::SwitchOff:
        case Control::SwitchOn:
            return true;
    }
    return false;
}

// Entries beyond the layout's control list have no rectangle, and SliderAction then returns no
// action.
const SkinControl* ControlRect(const SkinLayout& layout, int entry) {
    return entry >= 0 && entry < static_cast<int>(layout.controls.size())
               ? &layout.controls[static_cast<std::size_t>(entry)]
               : nullptr;
}

PageAction SliderAction(int slider, int cursorX, const SkinLayout& layout) {
    const SkinControl* rect = ControlRect(layout, slider);
    if (rect == nullptr) {
        return NoAction();
    }
    if (slider == kSpeedSlider) {
        return {PageActionKind::SetLightingSpeed, SpeedOfCursor(cursorX, *rect)};
    }
    return {PageActionKind::SetBrightness, BrightnessOfCursor(cursorX, *rect)};
}

}  // namespace

bool LightingPageEntryActs(int entry, const LightingPageState& state) {
    return Available(ControlOf(entry, state.keyNum, state.shared.MODE_LIGHT == 1), state);
}

int SpeedOfCursor(int cursorX, const SkinControl& slider) {
    return SliderStep(cursorX, slider, kLightingSpeedSteps) - 1;
}

int BrightnessOfCursor(int cursorX, const SkinControl& slider) {
    return kBrightnessSteps - SliderStep(cursorX, slider, kBrightnessSteps);
}

PageAction LightingDrag::Input(const PageInput& input, const LightingPageState& state,
                               const SkinLayout& layout) {
    // Release and Move are handled before any hit test, so a drag follows the pointer over any
    // entry. Only Press looks at what is under the pointer.
    switch (input.event) {
        case PointerEvent::Release:
            // Release clears the drag even when none was started.
            slider_.reset();
            return NoAction();
        case PointerEvent::Move: {
            if (!slider_) {
                return NoAction();
            }
            // A move within the same step changes nothing and repaints nothing.
            const PageAction action = SliderAction(*slider_, input.point.x, layout);
            // LED_CYCTIME is widened to int so it is compared with action.value as a number.
            const int stored = action.kind == PageActionKind::SetLightingSpeed
                                   ? int{state.shared.LED_CYCTIME}
                                   : state.shared.LED_BRIGHT;
            return action.value == stored ? NoAction() : action;
        }
        case PointerEvent::Press:
            break;
        default:
            return NoAction();
    }
    // A press runs the same ControlOf and Available test as LightingPageEntryActs, so only entries
    // drawn hovered react.
    const Hit hit = ControlOf(input.entry, state.keyNum, state.shared.MODE_LIGHT == 1);
    if (!Available(hit, state)) {
        return NoAction();
    }
    switch (hit.control) {
        case Control::Swatch:
            return {PageActionKind::PickUserColour, hit.index};
        case Control::CycleToggle:
            return {PageActionKind::ToggleCycleColour, hit.index};
        case Control::Effect:
            return {PageActionKind::OpenMenu, menu_kind::kEffect, -1, kEffect};
        case Control::Speed:
        case Control::Brightness:
            // Remembers the entry so later moves keep driving this slider. The press itself
            // already sets the value at its x.
            slider_ = input.entry;
            return SliderAction(input.entry, input.point.x, layout);
        case Control::Symmetry:
            return {PageActionKind::ToggleSymmetry};
        case Control::Direction:
            return {PageActionKind::SetDirection, hit.index};
        case Control::ReactiveSwitch:
            // ToggleReactive carries the button slot in the slot field with value 0, and
            // ApplyLightingAction reads only the slot.
            return {PageActionKind::ToggleReactive, 0, hit.index};
        case Control::ReactiveKind:
            return {PageActionKind::OpenMenu, menu_kind::kReactiveKind, hit.index,
                    kFirstReactiveKind + hit.index};
        case Control::SwitchOff:
            // The value becomes MODE_LIGHT: 1 turns the lighting off and 0 turns it back on.
            return {PageActionKind::SetLightingOff, 1};
        case Control::SwitchOn:
            return {PageActionKind::SetLightingOff, 0};
        case Control::None:
            break;
    }
    return NoAction();
}

bool IsLightingEdit(PageActionKind kind) {
    switch (kind) {
        case PageActionKind::ChooseEffect:
        case PageActionKind::SetLightingSpeed:
        case PageActionKind::SetBrightness:
        case PageActionKind::ToggleSymmetry:
        case PageActionKind::SetDirection:
        case PageActionKind::ToggleCycleColour:
        case PageActionKind::ToggleReactive:
        case PageActionKind::ChooseReactiveKind:
        case PageActionKind::SetLightingOff:
            return true;
        default:
            return false;
    }
}

bool ApplyLightingAction(Settings& settings, const PageAction& action, int keyNum) {
    // The copy taken first lets the final comparison report a change without each case tracking
    // it. For example, choosing the current effect again while the direction is already 0 returns
    // false.
    const Settings before = settings;
    SharedSettings& shared = settings.shared;
    // Masking with 3 keeps only the low two bits of CurConfig as the profile index.
    ProfileSettings& profile = settings.profiles[static_cast<std::size_t>(settings.CurConfig & 3)];
    // Profile fields are touched only when slotExists holds. The slot is clamped to 0 only so it
    // can be formed as an index.
    const bool slotExists = action.slot >= 0 && action.slot < Slots(keyNum);
    const auto slot = static_cast<std::size_t>(std::max(action.slot, 0));
    const int value = action.value;
    switch (action.kind) {
        case PageActionKind::ChooseEffect: {
            const std::span<const int> offered = OfferedEffects();
            // The value is an index into the offered effects, not an effect number. An index out
            // of range changes nothing.
            if (value >= 0 && value < static_cast<int>(offered.size())) {
                shared.LED_TYPE =
                    static_cast<std::uint8_t>(offered[static_cast<std::size_t>(value)]);
                // Every choice, the current effect again included, starts from direction 0.
                shared.LED_FEATURE_DIREC = 0;
            }
            break;
        }
        case PageActionKind::SetLightingSpeed:
            if (value >= 0 && value < kLightingSpeedSteps) {
                shared.LED_CYCTIME = static_cast<std::uint8_t>(value);
            }
            break;
        case PageActionKind::SetBrightness:
            // Accepts 0..kMaxBrightness inclusive; negative or larger values are ignored.
            if (value >= 0 && value <= kMaxBrightness) {
                shared.LED_BRIGHT = value;
            }
            break;
        case PageActionKind::ToggleSymmetry:
            // Any non-zero symmetry value counts as on and becomes 0.
            shared.LED_FEATURE_SYMMETRY = shared.LED_FEATURE_SYMMETRY != 0 ? 0 : 1;
            break;
        case PageActionKind::SetDirection:
            if (value >= 0 && value < kDirections) {
                shared.LED_FEATURE_DIREC = value;
            }
            break;
        case PageActionKind::ToggleCycleColour:
            if (value >= 0 && value < kUserColours) {
                ToggleCycleFlag(shared, value);
            }
            break;
        case PageActionKind::ToggleReactive:
            if (slotExists) {
                profile.LED_REACT_EN[slot] = profile.LED_REACT_EN[slot] != 0 ? 0 : 1;
            }
            break;
        case PageActionKind::ChooseReactiveKind:
            if (slotExists && value >= 0 && value < kReactiveKinds) {
                profile.LED_REACT_TYPE[slot] = value;
            }
            break;
        case PageActionKind::SetLightingOff:
            // Any non-zero value stores 1, so MODE_LIGHT stays 0 or 1, which the lighting-off test
            // (MODE_LIGHT == 1) relies on.
            shared.MODE_LIGHT = value != 0 ? 1 : 0;
            break;
        default:
            break;
    }
    // Compares the whole settings with the copy, so a write of an equal value counts as no change.
    return settings != before;
}

}  // namespace novu
