/*
 * Decides what a pointer event on the advanced page does. AdvancedPageEntryActs judges from the
 * settings whether an entry responds. Input uses it as a gate, then maps the entry to an action by
 * its row of six or its rate choice. A press on a slider stores it in dragged_; moves then go
 * through Follow until a release or the next press. Input never changes the caller's settings,
 * because every trial change is made on a copy.
 */
#include "skin/advanced_page_input.h"

#include "skin/advanced_page_rules.h"

namespace novu {

namespace {

using namespace advanced_entry;

constexpr int kRateChoices = 4;

// The level an entry of a row of six belongs to, or -1.
int LevelOf(int entry, int first) {
    // Entry first + 2 gives level 2. Entries before `first` or past the row give -1.
    const int level = entry - first;
    return level >= 0 && level < kDpiLevels ? level : -1;
}

int RateChoiceOf(int entry) {
    const int choice = entry - kFirstRate;
    return choice >= 0 && choice < kRateChoices ? choice : -1;
}

int StepsOf(int slider) {
    switch (slider) {
        case kDpiSlider:
            return kDpiSteps;
        case kPointerSlider:
        case kWheelSlider:
            return kSpeedSteps;
        default:
            return kFireSteps;
    }
}

// ToggleDpiLevel is tried on a copy. A toggle it refuses leaves the copy equal, so the switch is
// inert.
bool ToggleChanges(const SharedSettings& shared, int level) {
    SharedSettings after = shared;
    ToggleDpiLevel(after, level);
    return after != shared;
}

// A choice acts only when the pinned rate keeps it: the mouse always runs at one rate.
bool RateKept(const SharedSettings& shared, int choice) {
    SharedSettings after = shared;
    SetUsbSpeed(after, choice);
    // SetUsbSpeed may store something other than `choice`. Reading back the stored value tells
    // whether the choice was kept.
    return after.USB_SPEED == choice;
}

}  // namespace

bool AdvancedPageEntryActs(int entry, const SharedSettings& shared) {
    if (const int level = LevelOf(entry, kFirstLevelSwitch); level >= 0) {
        return ToggleChanges(shared, level);
    }
    if (const int level = LevelOf(entry, kFirstLevel); level >= 0) {
        return shared.DPI_SET_EN[static_cast<std::size_t>(level)] && shared.DPI_LEVEL != level;
    }
    if (const int choice = RateChoiceOf(entry); choice >= 0) {
        return RateKept(shared, choice);
    }
    // Swatches and sliders always act; any other entry never does.
    return LevelOf(entry, kFirstLevelColour) >= 0 || IsAdvancedSlider(entry);
}

bool SetAdvancedSliderStep(SharedSettings& shared, int slider, int step) {
    const SharedSettings before = shared;
    switch (slider) {
        case kDpiSlider:
            // A DPI_LEVEL outside 0..kDpiLevels-1 leaves the table untouched, so the slider
            // reports no change.
            if (shared.DPI_LEVEL >= 0 && shared.DPI_LEVEL < kDpiLevels) {
                shared.DPI_SET[static_cast<std::size_t>(shared.DPI_LEVEL)] =
                    static_cast<std::uint8_t>(step - 1);
            }
            break;
        case kPointerSlider:
            shared.DPI_SPEED = static_cast<std::uint8_t>(step);
            break;
        case kWheelSlider:
            shared.WHEEL_SPEED = static_cast<std::uint8_t>(step);
            break;
        case kFireSlider:
            SetFireTime(shared, step);
            break;
        default:
            break;
    }
    return shared != before;
}

PageAction AdvancedPageInput::Input(const PageInput& input, const SharedSettings& shared,
                                    const SkinLayout& layout) {
    switch (input.event) {
        case PointerEvent::Move:
            return dragged_ != kNoControl ? Follow(input.point.x, shared, layout) : NoAction();
        case PointerEvent::Release:
            EndDrag();
            return NoAction();
        case PointerEvent::Press:
            break;
        default:
            return NoAction();
    }
    // Each press first drops any earlier drag, so a release that never arrived cannot leave an old
    // slider following the pointer.
    EndDrag();
    const int entry = input.entry;
    if (!AdvancedPageEntryActs(entry, shared)) {
        return NoAction();
    }
    if (IsAdvancedSlider(entry)) {
        dragged_ = entry;
        return Follow(input.point.x, shared, layout);
    }
    if (const int level = LevelOf(entry, kFirstLevelSwitch); level >= 0) {
        return {PageActionKind::ToggleDpiLevel, level};
    }
    if (const int level = LevelOf(entry, kFirstLevel); level >= 0) {
        return {PageActionKind::SelectDpiLevel, level};
    }
    if (const int level = LevelOf(entry, kFirstLevelColour); level >= 0) {
        return {PageActionKind::PickDpiColour, level};
    }
    // Every other acting entry kind was handled above, so what remains here is a rate choice.
    return {PageActionKind::ChooseRate, RateChoiceOf(entry)};
}

PageAction AdvancedPageInput::Follow(int x, const SharedSettings& shared,
                                     const SkinLayout& layout) const {
    // Guards the index into layout.controls when the layout has fewer controls than the dragged
    // entry's number.
    if (dragged_ >= static_cast<int>(layout.controls.size())) {
        return NoAction();
    }
    const int step =
        SliderStep(x, layout.controls[static_cast<std::size_t>(dragged_)], StepsOf(dragged_));
    SharedSettings after = shared;
    // The step is tried on a copy, so dragging onto the value already stored yields no action.
    if (!SetAdvancedSliderStep(after, dragged_, step)) {
        return NoAction();
    }
    return {PageActionKind::SetSliderStep, step, -1, dragged_};
}

}  // namespace novu
