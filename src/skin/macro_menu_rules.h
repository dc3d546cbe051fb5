#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/user_notices.h"
#include "skin/menu_rules.h"

namespace novu {

// The macro page's menus without a screen: their texts and the second level of the insert
// menu.

// The item texts of a first-level macro menu (kinds 6, 7, 11..14) in the current language.
std::vector<std::string> MacroMenuTexts(int kind, const TextSource& texts);

// The second level the insert menu's item opens: its images, its texts and the result code
// of each item. Items 1 and 2 (a button step before or after the step) draw an arrow for a
// press (down) or a release (up) before each text.
struct InsertSubMenu {
    MenuSkin skin;
    std::string_view variant;
    std::vector<std::string> texts;
    std::vector<int> codes;
};
// Nothing for an item that opens no second level.
std::optional<InsertSubMenu> InsertSubMenuOf(int item, const TextSource& texts);

}  // namespace novu
