#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "macro/event_text.h"

namespace novu {

// What the repeat-count box is to show; an empty member leaves that part as it is.
struct RepeatBoxState {
    std::optional<std::string> text;
    std::optional<bool> enabled;

    bool operator==(const RepeatBoxState&) const = default;
};

// The content of the step list and the repeat-count box for one macro.
struct MacroView {
    StepListRows steps;
    std::optional<RepeatBoxState> repeatBox;  // empty: the box is left unchanged
};

// A key as the key capture dialog shows it: asked with a step's key, answered with the key
// the user confirmed.
struct KeyCaptureRequest {
    std::uint8_t usage = 0;  // the key's HID usage
    std::string keyName;
};

// How the keyboard capture for recording changes.
enum class KeyboardCapture { Unchanged, Take, Release };

// What an operation of the library, the recorder or the editor asks of the macro page. The
// operations change the library and the macro record themselves; everything on the screen
// and the file write is left to the caller, which applies the members in their order here.
struct MacroPageEffects {
    // The message that reached the recorder is consumed (not processed further).
    bool consumed = false;
    // Recording stops without saving anything (the tree's selection changed).
    bool abandonRecording = false;
    KeyboardCapture keyboard = KeyboardCapture::Unchanged;

    // The library's rows and selected row changed: fill the tree again.
    bool refillTree = false;
    std::optional<std::string> treeRowText;  // the text the edited tree row shows

    bool emptyStepList = false;
    std::optional<MacroView> stepList;    // refill the step list (and the box) from the macro
    std::optional<int> showMacro;         // refill it from this macro of the open group
    std::vector<StepLine> appendedSteps;  // rows to append to the step list
    std::optional<int> selectStepRow;
    bool openStepEditor = false;  // open the step list's in-place editor on its selected row

    bool emptyLightingList = false;
    std::optional<std::vector<StepLine>> lightingList;  // refill the lighting-step list
    std::optional<int> selectLightingRow;
    bool openLightingEditor = false;

    std::optional<RepeatBoxState> repeatBox;  // applied after the step list's own box state
    std::optional<int> openMenu;              // a macro_menu kind
    std::optional<KeyCaptureRequest> keyCapture;

    // Write the macro into its group's file (WriteMacroEntry) now.
    bool writeMacro = false;
};

}  // namespace novu
