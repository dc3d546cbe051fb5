/*
 * Turns the macro page's menu kinds into item texts in the current language and builds the second
 * level of the insert menu. Each first-level kind maps to a fixed list of text entries that is
 * looked up through the TextSource, except the step-speed menu, which is numbered instead.
 * InsertSubMenuOf pairs each second-level text with the result code at the same index, so every
 * text list and its code list must keep the same length and order.
 */
#include "skin/macro_menu_rules.h"

#include <array>

#include "base/text.h"
#include "macro/macro_editor.h"

namespace novu {

namespace {

// Entries of UniqueName_DevMac per item of the menus of the macro page.
constexpr std::array<int, 8> kGroupMenuTexts = {1, 2, 3, 4, 5, 6, 7, 19};
constexpr std::array<int, 4> kMacroMenuTexts = {32, 17, 18, 19};
constexpr std::array<int, 2> kStepMenuTexts = {16, 17};
constexpr std::array<int, 7> kInsertMenuTexts = {10, 11, 12, 13, 14, 15, 17};
// The lighting step's effects 1, 2, 3, 6 and 7 by their names in UniqueName_LED.
constexpr std::array<int, 5> kStepEffectTexts = {15, 3, 4, 7, 8};
// The step-speed menu lists the numbers 1..7, matching the seven fixed items kMenuKinds gives that
// kind.
constexpr int kStepSpeeds = 7;

// The three button names are reached by offset from this entry, so they must stay consecutive.
constexpr int kLeftButtonText = 20;  // 20 left, 21 middle, 22 right
constexpr std::array<int, 4> kMoveTexts = {23, 24, 25, 26};
constexpr std::array<int, 2> kDpiTexts = {27, 28};
constexpr std::string_view kPressArrow = "\u2193 ";
constexpr std::string_view kReleaseArrow = "\u2191 ";

// Keeps the order of `entries`, so item i (1-based) shows the text of entries[i - 1].
template <std::size_t N>
std::vector<std::string> Texts(const TextSource& texts, TextTable table,
                               const std::array<int, N>& entries) {
    std::vector<std::string> out;
    for (int entry : entries) {
        out.push_back(texts.Text(table, entry));
    }
    return out;
}

// Builds six items, a press then a release for each button. Codes run on from firstCode: the left
// button gets firstCode and firstCode + 1, the right button firstCode + 4 and firstCode + 5. The
// six commands after firstCode must therefore follow the same button and press/release order.
InsertSubMenu ButtonSteps(const TextSource& texts, int firstCode) {
    InsertSubMenu menu{kInsertButtonMenuSkin, {}, {}, {}};
    for (int button = 0; button < 3; ++button) {
        const std::string name = texts.Text(TextTable::UniqueName_DevMac, kLeftButtonText + button);
        menu.texts.push_back(std::string(kPressArrow) + name);
        menu.texts.push_back(std::string(kReleaseArrow) + name);
        menu.codes.push_back(firstCode + 2 * button);
        menu.codes.push_back(firstCode + 2 * button + 1);
    }
    return menu;
}

}  // namespace

std::vector<std::string> MacroMenuTexts(int kind, const TextSource& texts) {
    switch (kind) {
        case menu_kind::kMacroGroup:
            return Texts(texts, TextTable::UniqueName_DevMac, kGroupMenuTexts);
        case menu_kind::kMacroRow:
            return Texts(texts, TextTable::UniqueName_DevMac, kMacroMenuTexts);
        case menu_kind::kMacroStep:
            return Texts(texts, TextTable::UniqueName_DevMac, kStepMenuTexts);
        case menu_kind::kInsert:
            return Texts(texts, TextTable::UniqueName_DevMac, kInsertMenuTexts);
        case menu_kind::kStepEffect:
            return Texts(texts, TextTable::UniqueName_LED, kStepEffectTexts);
        // This is the only kind whose texts come from FormatDecimal rather than from a text table.
        case menu_kind::kStepSpeed: {
            std::vector<std::string> speeds;
            for (int speed = 1; speed <= kStepSpeeds; ++speed) {
                speeds.push_back(FormatDecimal(speed));
            }
            return speeds;
        }
        // Any other kind yields an empty list.
        default:
            return {};
    }
}

// Items 1 and 2 share ButtonSteps and differ only in where their codes start. Item 5 and later
// open no second level and give nullopt.
std::optional<InsertSubMenu> InsertSubMenuOf(int item, const TextSource& texts) {
    switch (item) {
        case 1:
            return ButtonSteps(texts, insert_command::kLeftPressBefore);
        case 2:
            return ButtonSteps(texts, insert_command::kLeftPressAfter);
        case 3:
            // The first three move codes run on from kMoveLeftUp, while the fourth is named on its
            // own. Texts and codes still pair by index.
            return InsertSubMenu{kInsertMoveMenuSkin,
                                 {},
                                 Texts(texts, TextTable::UniqueName_DevMac, kMoveTexts),
                                 {insert_command::kMoveLeftUp, insert_command::kMoveLeftUp + 1,
                                  insert_command::kMoveLeftUp + 2, insert_command::kMoveRightDown}};
        case 4:
            // The DPI level borrows the step menu's images and variant, not an insert submenu
            // skin.
            return InsertSubMenu{kMacroStepMenuSkin,
                                 kMacroStepMenuVariant,
                                 Texts(texts, TextTable::UniqueName_DevMac, kDpiTexts),
                                 {insert_command::kSetDpi, insert_command::kRestoreDpi}};
        default:
            return std::nullopt;
    }
}

}  // namespace novu
