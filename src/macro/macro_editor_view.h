#pragma once

#include "macro/event_text.h"
#include "macro/macro_page_effects.h"

namespace novu {

// What showing a macro puts into the step list and the repeat-count box. A macro without
// steps leaves the box alone, and so does `leaveRepeatBox` (set while an insert command
// runs); otherwise a macro that repeats shows "1" in a disabled box and a macro played by
// count shows its count in an enabled one.
MacroView ShowMacroView(const MacroRecord& macro, const TextSource& texts,
                        const KeyNameFunction& keyName, bool leaveRepeatBox);

// Popup menus of the macro page, by kind.
namespace macro_menu {
constexpr int kLightingEffect = 6;
constexpr int kLightingSpeed = 7;
constexpr int kGroup = 11;
constexpr int kMacro = 12;
constexpr int kStep = 13;
constexpr int kInsert = 14;
}  // namespace macro_menu

}  // namespace novu
