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
    AssignFunction,   // a menu's choice: FunctionCode `value` for button slot `slot`
    SelectDpiLevel,   // make enabled DPI level `value` the current one
    PickDpiColour,    // ask the user for the colour of DPI level `value`
    SetSliderStep,    // slider `entry` of the advanced page at step `value`
    ChooseRate,       // polling-rate choice `value`
    // The lighting page's edits of the store and the choices of its menus:
    ChooseEffect,          // the effect at position `value` of the offered effects
    SetLightingSpeed,      // LED_CYCTIME = `value`
    SetBrightness,         // LED_BRIGHT = `value`
    ToggleSymmetry,        // LED_FEATURE_SYMMETRY flips
    SetDirection,          // LED_FEATURE_DIREC = `value`
    ToggleCycleColour,     // colour-cycle flag `value`
    ToggleReactive,        // reactive lighting of button slot `slot`
    ChooseReactiveKind,    // reactive lighting kind `value` of button slot `slot`
    SetLightingOff,        // MODE_LIGHT = `value`
    PickUserColour,        // user colour `value` from the colour dialog
    ChoosePlayMode,        // the macro page's play-mode control `value`
    ToggleSoftwareMacros,  // macros run on this computer (SOFT_HARD_MAC) or in the mouse
    OpenRecoilDlg,         // the recoil preset dialog
    ToggleRecording,       // the macro page's record control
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
