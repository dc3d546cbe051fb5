#pragma once

#include "skin/page_input.h"

namespace novu {

// The macro page's "Recoil presets" control: a left-button press on it opens the recoil
// dialog, whatever the page shows.
inline constexpr int kRecoilPresetsEntry = 13;

constexpr bool RecoilEntryActs(int entry) {
    return entry == kRecoilPresetsEntry;
}

constexpr PageAction RecoilEntryInput(const PageInput& input) {
    if (input.event == PointerEvent::Press && RecoilEntryActs(input.entry)) {
        return {PageActionKind::OpenRecoilDlg, 0, -1, kRecoilPresetsEntry};
    }
    return NoAction();
}

}  // namespace novu
