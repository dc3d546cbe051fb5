/*
 * Turns pointer positions over the macro selection menu into hovered items, and a click on it into
 * a macro assignment on one button slot of the current profile. MacroSelectionMenuGeometry places
 * the menu, MenuItemAt and HoveredMacroAfterMove track the hover, and AssignMacroToButton writes
 * the choice through the settings store, then makes sure profile 0 still has a left button.
 */
#include "macro/macro_assignment.h"

#include <algorithm>

namespace novu {

void ApplyLeftButtonSafeguard(ProfileSettings& profile, int slot, int keyNum) {
    // Clamping to 0..kButtonSlots keeps the search inside K; with keyNum 0 the range is empty, so
    // the safeguard always writes.
    const int buttons = std::clamp(keyNum, 0, kButtonSlots);
    const auto first = profile.K.begin();
    if (std::find(first, first + buttons, function_code::kLeftButton) != first + buttons) {
        return;
    }
    // With 5 buttons, slot 2 gives target 3, while slot 4 (the last) overwrites slot 4 itself.
    const int target = slot + 1 < buttons ? slot + 1 : slot;
    if (target >= 0 && target < kButtonSlots) {
        profile.K[static_cast<std::size_t>(target)] = function_code::kLeftButton;
    }
}

MacroMenuGeometry MacroSelectionMenuGeometry(int maskWidth, int maskHeight, int group,
                                             int macroCount, int submenuRight, int submenuTop) {
    MacroMenuGeometry geometry;
    geometry.itemHeight = maskHeight / kMenuItemsPerMask;
    geometry.width = maskWidth;
    // Example: a mask 300 high gives itemHeight 20, so 4 macros make a menu 81 high.
    geometry.height = macroCount > 0 ? geometry.itemHeight * macroCount + 1 : 0;
    geometry.left = submenuRight;
    // Example: submenuTop 100, group 2, 4 macros, itemHeight 20 gives top 60, so the last band
    // ends at 140, the bottom of the group's own band.
    geometry.top = submenuTop + group * geometry.itemHeight - macroCount * geometry.itemHeight;
    return geometry;
}

int MenuItemAt(int x, int y, int width, int itemHeight) {
    // A zero or negative item height would divide by zero below.
    if (itemHeight <= 0 || x < 0 || x >= width || y < 0) {
        return kNoMenuItem;
    }
    // Bands are 1-based: with itemHeight 20, y 45 falls in item 3.
    const int item = y / itemHeight + 1;
    return item <= kMenuItemsPerMask ? item : kNoMenuItem;
}

int HoveredMacroAfterMove(int item, int macroCount, int previous) {
    return item >= 1 && item <= macroCount ? item : previous;
}

MacroMenuResult AssignMacroToButton(SettingsStore& store, const MacroMenuClick& click) {
    // A vanished group closes the menu before the hovered macro is even checked.
    if (click.group < 1 || click.group > click.groupCount) {
        return MacroMenuResult::Closed;
    }
    if (click.hovered < 1 || click.hovered > click.macroCount || click.slot < 0 ||
        click.slot >= kButtonSlots) {
        return MacroMenuResult::Ignored;
    }
    store.Update([&](Settings& settings) {
        const int current = std::clamp(settings.CurConfig, 0, kProfileCount - 1);
        ProfileSettings& profile = settings.profiles[static_cast<std::size_t>(current)];
        const auto slot = static_cast<std::size_t>(click.slot);
        profile.K[slot] = UserMacroCode({click.group - 1, click.hovered - 1});
        if (click.buttonMenuEntry == kMacroGroupsEntry) {
            profile.LEFT_MAC[slot] = 0;
        }
        // Running after the assignment covers the case where the chosen slot held the only left
        // button: the next slot then receives it.
        if (current == 0) {
            ApplyLeftButtonSafeguard(profile, click.slot, click.keyNum);
        }
    });
    return MacroMenuResult::Assigned;
}

}  // namespace novu
