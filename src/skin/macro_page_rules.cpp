/*
 * Decides which macro-page controls are drawn pressed and which of them react, from the tree's
 * selection and the recording state. PlayModeEntry maps a macro's play-mode bits to a control.
 * MacroPageSelected gathers the down-image entries from that control, the recording flag and the
 * software-macro switch. MacroPageInput turns a press into a PageAction only after
 * MacroPageEntryActs has let it through for the current selection.
 */
#include "skin/macro_page_rules.h"

#include "skin/main_window_rules.h"
#include "skin/menu_rules.h"
#include "skin/skin_layout.h"

namespace novu {

int PlayModeEntry(std::uint8_t playMode) {
    // Only the low two bits count, so 6 lights kWhileHeld just as 2 does.
    switch (playMode & 3) {
        case 2:
            return macro_entry::kWhileHeld;
        case 1:
            return macro_entry::kUntilPressedAgain;
        case 0:
            return macro_entry::kByCount;
        default:
            return kNoControl;
    }
}

std::vector<int> MacroPageSelected(const SharedSettings& shared,
                                   std::optional<std::uint8_t> playMode, bool recording) {
    std::vector<int> selected;
    if (recording) {
        selected.push_back(macro_entry::kRecord);
    }
    if (playMode) {
        // Mode 3 adds nothing, so it looks the same as having no play mode at all.
        if (const int entry = PlayModeEntry(*playMode); entry != kNoControl) {
            selected.push_back(entry);
        }
    }
    // Only the value 1 draws the switch pressed; any other value leaves it up.
    if (shared.SOFT_HARD_MAC == 1) {
        selected.push_back(macro_entry::kSoftwareMode);
    }
    return selected;
}

bool PressActsWhileRecording(int headerEntry, int macroEntry) {
    // The last case is a press over no control of either layout, which is let through.
    return headerEntry == header_entry::kMinimise || headerEntry == header_entry::kClose ||
           macroEntry == macro_entry::kRecord ||
           (headerEntry == kNoControl && macroEntry == kNoControl);
}

bool MacroPageEntryActs(int entry, MacroTreeSelection selection) {
    switch (entry) {
        case macro_entry::kInsert:
            return selection != MacroTreeSelection::None;
        case macro_entry::kRecord:
        case macro_entry::kWhileHeld:
        case macro_entry::kUntilPressedAgain:
        case macro_entry::kByCount:
            return selection == MacroTreeSelection::Macro;
        case macro_entry::kSoftwareMode:
            return true;
        default:
            return false;
    }
}

PageAction MacroPageInput(const PageInput& input, MacroTreeSelection selection) {
    // Releases and other events do nothing. A control that does not act for the selection never
    // reaches the switch below, so its default case only ever sees the three play-mode controls.
    if (input.event != PointerEvent::Press || !MacroPageEntryActs(input.entry, selection)) {
        return NoAction();
    }
    switch (input.entry) {
        case macro_entry::kInsert:
            if (selection == MacroTreeSelection::Group) {
                return TipAction(kTipSelectMacroFirst);
            }
            return {PageActionKind::OpenMenu, menu_kind::kInsert, -1, macro_entry::kInsert};
        case macro_entry::kSoftwareMode:
            return {PageActionKind::ToggleSoftwareMacros};
        case macro_entry::kRecord:
            return {PageActionKind::ToggleRecording};
        default:
            return {PageActionKind::ChoosePlayMode, input.entry};
    }
}

}  // namespace novu
