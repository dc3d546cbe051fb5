#pragma once

#include <cstdint>

#include "skin/skin_layout.h"

namespace novu {

// The input path of a page of the main window, as values: what the pointer did over which
// entry of the page's layout, and what the page's rules make of it. A page view forwards the
// event, its rules answer with an action, one dispatcher of the window applies the action and
// repaints once. No rule is decided where the event arrives.

enum class PointerEvent {
    Press,        // left button down
    Release,      // left button up
    Move,         // the pointer moved (hover is tracked by the window before this)
    DoubleClick,  // left button double click
    Wheel,        // the wheel turned
    RightClick,   // right button up
};

struct PageInput {
    PointerEvent event = PointerEvent::Press;
    int entry = kNoControl;  // the page's hovered entry; kNoControl when none
    SkinPoint point;         // client pixels
    int wheelSteps = 0;      // notches, positive away from the user
};

enum class PageActionKind {
    None,             // the input changes nothing
    ShowTip,          // show tip text `value`
    OpenMenu,         // open popup menu kind `value` for `slot`, anchored at entry `entry`
    ToggleDpiLevel,   // enable or disable DPI level `value`
    OpenSoundWindow,  // the sound-reactive lighting window
    OpenRecoilDlg,    // the recoil preset dialog
    AssignFunction,   // a menu's choice: FunctionCode `value` for button slot `slot`
};

struct PageAction {
    PageActionKind kind = PageActionKind::None;
    int value = 0;
    int slot = -1;
    int entry = kNoControl;
    bool operator==(const PageAction&) const = default;
};

constexpr PageAction NoAction() {
    return {};
}
constexpr PageAction TipAction(int tip) {
    return {PageActionKind::ShowTip, tip, -1, kNoControl};
}

}  // namespace novu
