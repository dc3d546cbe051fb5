#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/settings.h"
#include "skin/function_names.h"
#include "skin/menu_rules.h"

namespace novu {

// The button menu and the levels it opens: the first level assigns the basic functions or
// opens a second level (extra functions, multimedia keys, the user's macro groups, built-in
// macros, profile switches); hovering a macro group opens the third level with that group's
// macros. Every choice becomes the selected slot's FunctionCode.

namespace button_menu_item {
inline constexpr int kExtraFunctions = 7;
inline constexpr int kMultimedia = 8;
inline constexpr int kMacroGroups = 9;
inline constexpr int kBuiltinMacros = 10;
inline constexpr int kProfileSwitches = 11;
}  // namespace button_menu_item

// The first level's texts: function names 1..11.
std::vector<std::string> ButtonMenuTexts(const FunctionNameTable& functions);

// Whether hovering item `item` of the button menu opens a second level.
bool OpensSubMenu(int item);

// A second level: its items' texts and the code each assigns (none for the macro groups,
// whose items only open the third level).
struct SubMenuItems {
    std::vector<std::string> texts;
    std::vector<std::int32_t> codes;
};
SubMenuItems SubMenuItemsOf(int parentItem, const FunctionNameTable& functions,
                            const std::vector<std::string>& groupNames);

// The result of releasing the button over `item` of a second level.
MenuResult SubMenuResult(const SubMenuItems& items, int item);

// How many of the button menu's items the second level of `parentItem` sits below the
// button menu's top (negative: above it).
int SubMenuOffsetItems(int parentItem, int groupCount);

// How many of the second level's items the macros of group `group` (1-based) sit below the
// second level's top: the list ends at the group's own item.
int MacroSelectionOffsetItems(int group, int macroCount);

// The code the third level assigns for macro `macro` (1-based) of group `group` (1-based).
std::int32_t MacroSelectionCode(int group, int macro);

// The result of releasing the button over `item` of the macros of a group of `macroCount`.
MenuResult MacroSelectionResult(int group, int item, int macroCount);

// A choice of any level: K of `slot` in the current profile becomes `code` and its
// left-button macro mode is cleared. Profile 0 must keep a left button: when none of its
// first `keyNum` slots holds one any more, the slot after the selected one gets it (the
// selected slot itself when it is the last).
void AssignButtonFunction(Settings& settings, int slot, std::int32_t code, int keyNum);

}  // namespace novu
