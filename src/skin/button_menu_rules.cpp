/*
 * Builds the button-assignment menu and its submenus, and turns a chosen item into a function
 * code. The top menu's eleven texts are the names of function codes 1 to 11. Submenus hold
 * parallel text and code lists, and results map a 1-based item back through the codes. The offset
 * functions place each submenu below the top menu, in items.
 */
#include "skin/button_menu_rules.h"

#include <algorithm>

#include "config/function_code.h"

namespace novu {

namespace {

constexpr int kButtonMenuItems = 11;
constexpr int kMultimediaItems = 10;
constexpr int kBuiltinItems = 8;
constexpr int kProfileSwitchItems = 4;
// The second levels' offsets below the button menu's top, in items; the macro groups' list
// ends near the menu's ninth item whatever its length.
constexpr int kExtraOffset = 4;
constexpr int kMultimediaOffset = 1;
constexpr int kGroupListEnd = 9;
constexpr int kBuiltinOffset = 3;
constexpr int kProfileOffset = 9;

void AddRange(SubMenuItems& items, const FunctionNameTable& functions, std::int32_t first,
              int count) {
    for (int i = 0; i < count; ++i) {
        // Adding each text together with its code keeps texts[i] and codes[i] paired.
        items.texts.emplace_back(functions.Name(first + i));
        items.codes.push_back(first + i);
    }
}

}  // namespace

std::vector<std::string> ButtonMenuTexts(const FunctionNameTable& functions) {
    std::vector<std::string> texts;
    for (int item = 1; item <= kButtonMenuItems; ++item) {
        texts.emplace_back(functions.Name(item));
    }
    return texts;
}

bool OpensSubMenu(int item) {
    return item >= button_menu_item::kExtraFunctions && item <= button_menu_item::kProfileSwitches;
}

SubMenuItems SubMenuItemsOf(int parentItem, const FunctionNameTable& functions,
                            const std::vector<std::string>& groupNames) {
    SubMenuItems items;
    switch (parentItem) {
        case button_menu_item::kExtraFunctions:
            for (int position = 1; position <= functions.extras.ListedCount(); ++position) {
                // A null position is skipped entirely, so texts and codes stay aligned.
                if (const ExtraFunction* extra = functions.extras.AtPosition(position)) {
                    items.texts.push_back(extra->name);
                    items.codes.push_back(extra->code);
                }
            }
            break;
        case button_menu_item::kMultimedia:
            AddRange(items, functions, function_code::kFirstMultimedia, kMultimediaItems);
            break;
        case button_menu_item::kMacroGroups:
            // Group names get texts but no codes, so SubMenuResult returns an empty result for any
            // of them.
            items.texts = groupNames;
            break;
        case button_menu_item::kBuiltinMacros:
            AddRange(items, functions, function_code::kFirstBuiltin, kBuiltinItems);
            break;
        case button_menu_item::kProfileSwitches:
            AddRange(items, functions, function_code::kFirstProfileSwitch, kProfileSwitchItems);
            break;
        default:
            break;
    }
    return items;
}

MenuResult SubMenuResult(const SubMenuItems& items, int item) {
    // Items are 1-based. Zero, a negative value or one past the codes gives an empty MenuResult.
    if (item < 1 || item > static_cast<int>(items.codes.size())) {
        return {};
    }
    return {MenuResultKind::Assign, items.codes[static_cast<std::size_t>(item - 1)]};
}

int SubMenuOffsetItems(int parentItem, int groupCount) {
    switch (parentItem) {
        case button_menu_item::kExtraFunctions:
            return kExtraOffset;
        case button_menu_item::kMultimedia:
            return kMultimediaOffset;
        case button_menu_item::kMacroGroups:
            // With 3 groups the list starts 6 items down, so it ends at item 9. More than nine
            // groups gives a negative offset.
            return kGroupListEnd - groupCount;
        case button_menu_item::kBuiltinMacros:
            return kBuiltinOffset;
        case button_menu_item::kProfileSwitches:
            return kProfileOffset;
        default:
            return 0;
    }
}

int MacroSelectionOffsetItems(int group, int macroCount) {
    return group - macroCount;
}

std::int32_t MacroSelectionCode(int group, int macro) {
    // Menu numbers are 1-based and positions 0-based: group 2, macro 1 becomes {1, 0}.
    return UserMacroCode(UserMacroPosition{group - 1, macro - 1});
}

MenuResult MacroSelectionResult(int group, int item, int macroCount) {
    if (item < 1 || item > macroCount) {
        return {};
    }
    return {MenuResultKind::Assign, MacroSelectionCode(group, item)};
}

void AssignButtonFunction(Settings& settings, int slot, std::int32_t code, int keyNum) {
    // Clamping keeps a bad keyNum from reaching past kButtonSlots. A keyNum of 0 rejects every
    // slot.
    const int slots = std::clamp(keyNum, 0, kButtonSlots);
    if (slot < 0 || slot >= slots) {
        return;
    }
    // Only the low two bits choose the profile, so the index stays in 0..3.
    const int current = settings.CurConfig & 3;
    ProfileSettings& profile = settings.profiles[static_cast<std::size_t>(current)];
    profile.K[static_cast<std::size_t>(slot)] = code;
    profile.LEFT_MAC[static_cast<std::size_t>(slot)] = 0;
    if (current != 0) {
        return;
    }
    const auto first = profile.K.begin();
    if (std::find(first, first + slots, function_code::kLeftButton) != first + slots) {
        return;
    }
    // With no left button left among the slots, it moves to the next slot, or stays on this one if
    // it is the last. With 6 slots, assigning slot 2 moves the left button to slot 3. Assigning
    // slot 5 overwrites the code just stored.
    const int heir = slot + 1 < slots ? slot + 1 : slot;
    profile.K[static_cast<std::size_t>(heir)] = function_code::kLeftButton;
}

}  // namespace novu
