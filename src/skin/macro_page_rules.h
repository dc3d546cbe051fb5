#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "config/settings.h"
#include "skin/page_input.h"

namespace novu {

// What the macro page draws selected: the play mode of the shown macro and the execution
// switch.
namespace macro_entry {
inline constexpr int kRecord = 4;
inline constexpr int kInsert = 5;
inline constexpr int kWhileHeld = 6;
inline constexpr int kUntilPressedAgain = 7;
inline constexpr int kByCount = 8;
inline constexpr int kSoftwareMode = 15;
}  // namespace macro_entry

// The tree's selected row as the page's controls see it.
enum class MacroTreeSelection { None, Group, Macro };

inline constexpr int kTipSelectMacroFirst = 24;
inline constexpr int kTipRecording = 20;

// Whether a press (or its release) on the main window acts while a macro is recorded: on the
// window's minimise and close controls, on the record control, and beside every control;
// anything else would change the page under the recording and only shows tip text 20.
bool PressActsWhileRecording(int headerEntry, int macroEntry);

// Whether an entry of the macro page acts on a click: the insert control while the tree has
// a selected row, the record and play-mode controls while a macro row is selected, and the
// execution switch always.
bool MacroPageEntryActs(int entry, MacroTreeSelection selection);

// The action of an input on the macro page: the insert control opens the insert menu on a
// macro row and asks for a macro on a group row; the play-mode controls choose their mode;
// the execution switch toggles.
PageAction MacroPageInput(const PageInput& input, MacroTreeSelection selection);

// The play-mode control lit for a macro's play mode (its low two bits: 2 while held, 1 until
// pressed again, 0 by count); none for the combination 3.
int PlayModeEntry(std::uint8_t playMode);

// The macro page's entries drawn from the down image: the record control while recording,
// the macro's play mode when a macro is shown, and the execution switch in software macro
// mode.
std::vector<int> MacroPageSelected(const SharedSettings& shared,
                                   std::optional<std::uint8_t> playMode, bool recording = false);

}  // namespace novu
