#include "skin/button_page_input.h"

#include <algorithm>
#include <array>

#include "config/function_code.h"
#include "skin/button_page_rules.h"
#include "skin/menu_rules.h"

namespace novu {

namespace {

// Entries 50 .. 48 + KEYNUM never act, whatever later rows of the table say.
constexpr int kFirstInert = 50;
constexpr int kInertBeforeKeyNum = 48;
// Entries that do nothing even where, with many buttons, they are a button's mark.
constexpr std::array<int, 3> kNoActionEntries = {31, 32, 45};
// The DPI level switches of the main layout: levels 0..5.
constexpr int kFirstLevelSwitch = 47;
constexpr int kLevelSwitches = kDpiLevels;

int Slots(int keyNum) {
    return std::clamp(keyNum, 0, kButtonSlots);
}

bool Inert(int entry, int keyNum) {
    return entry >= kFirstInert && entry <= kInertBeforeKeyNum + Slots(keyNum);
}

bool LevelSwitch(int entry) {
    return entry >= kFirstLevelSwitch && entry < kFirstLevelSwitch + kLevelSwitches;
}

bool ClaimedBeforeMarks(int entry) {
    return std::find(kNoActionEntries.begin(), kNoActionEntries.end(), entry) !=
               kNoActionEntries.end() ||
           entry == button_entry::kSoundLighting || LevelSwitch(entry);
}

// The slot an entry opens the menu of: the slot's own entry, or its numbered mark on the
// mouse picture unless an earlier row of the page's table claims that entry.
int SlotOf(int entry, int keyNum) {
    const int slot = entry - button_entry::kFirstSlot;
    if (slot >= 0 && slot < Slots(keyNum)) {
        return slot;
    }
    if (ClaimedBeforeMarks(entry)) {
        return -1;
    }
    const int marked = entry - button_entry::kFirstCompanion;
    return marked >= 0 && marked < Slots(keyNum) ? marked : -1;
}

}  // namespace

bool ButtonPageEntryActs(int entry, const ButtonPageState& state) {
    if (Inert(entry, state.keyNum)) {
        return false;
    }
    if (SlotOf(entry, state.keyNum) >= 0) {
        return true;
    }
    return entry == button_entry::kSoundLighting || LevelSwitch(entry);
}

bool ButtonMenuRefused(const ProfileSettings& profile, int slot, int keyNum) {
    for (int other = 0; other < Slots(keyNum); ++other) {
        if (other != slot &&
            profile.K[static_cast<std::size_t>(other)] == function_code::kLeftButton) {
            return false;
        }
    }
    return true;
}

PageAction ButtonPageInput(const PageInput& input, const ButtonPageState& state) {
    if (input.event != PointerEvent::Press || !ButtonPageEntryActs(input.entry, state)) {
        return NoAction();
    }
    if (const int slot = SlotOf(input.entry, state.keyNum); slot >= 0) {
        if (ButtonMenuRefused(state.profile, slot, state.keyNum)) {
            return TipAction(kTipKeepLeftButton);
        }
        return {PageActionKind::OpenMenu, menu_kind::kButton, slot,
                button_entry::kFirstSlot + slot};
    }
    if (input.entry == button_entry::kSoundLighting) {
        return state.lightingOff ? TipAction(kTipLightingIsOff)
                                 : PageAction{PageActionKind::OpenSoundWindow};
    }
    return {PageActionKind::ToggleDpiLevel, input.entry - kFirstLevelSwitch};
}

}  // namespace novu
