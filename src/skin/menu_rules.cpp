/*
 * Answers the popup menu's questions without drawing. It looks up a kind's skin in kMenuKinds,
 * derives its item height and count from the mask image, finds the band under the pointer, and
 * says what a release means. An opener calls MenuKindOf, builds MenuGeometry from MenuItemHeight
 * and MenuItemCount, feeds pointer moves to MenuHover::Track, and passes the final release to
 * MenuResultOnRelease with the same item count.
 */
#include "skin/menu_rules.h"

#include <algorithm>

namespace novu {

namespace {

// The button menu: items 1..6 assign their own number as the code, 7..11 open submenus.
constexpr int kLastAssigningItem = 6;
// Kinds 12 and 13 show as many items as their mask has bands of their item height.
constexpr bool ItemsFromMask(int kind) {
    // These two kinds have no fixed count and no list, so their count comes from the mask.
    return kind == menu_kind::kMacroRow || kind == menu_kind::kMacroStep;
}
// A language menu without a list still shows two bands.
constexpr int kLanguageRowsWithoutList = 2;
// The insert menu's items 1..4 only open submenus; 5..7 send their command at once.
constexpr int kFirstInsertCommandItem = 5;

bool Within(int item, int first, int last) {
    return item >= first && item <= last;
}

}  // namespace

const MenuKindSkin* MenuKindOf(int kind) {
    const auto it = std::find_if(kMenuKinds.begin(), kMenuKinds.end(),
                                 [kind](const MenuKindSkin& k) { return k.kind == kind; });
    // Returns a pointer into the constant table, or null for an unknown kind.
    return it == kMenuKinds.end() ? nullptr : &*it;
}

int MenuItemHeight(const MenuKindSkin& kind, int maskHeight) {
    if (kind.fixedItemHeight > 0) {
        return kind.fixedItemHeight;
    }
    // Floor division would give 0 for a mask shorter than kMenuBandCount pixels. The clamp keeps
    // it at 1, because MenuItemAt and MenuItemCount divide by it.
    return std::max(1, maskHeight / kMenuBandCount);
}

int MenuItemCount(const MenuKindSkin& kind, int maskHeight, int listSize) {
    if (kind.fixedItems > 0) {
        return kind.fixedItems;
    }
    if (ItemsFromMask(kind.kind)) {
        // Only whole bands count. A mask 3.5 item heights high gives 3 items.
        return maskHeight / MenuItemHeight(kind, maskHeight);
    }
    if (kind.kind == menu_kind::kLanguage && listSize == 0) {
        return kLanguageRowsWithoutList;
    }
    return listSize;
}

int MenuItemAt(const MenuGeometry& geometry, SkinPoint point) {
    // The bottom edge is checked through the item count below.
    if (point.x < 0 || point.x >= geometry.width || point.y < 0 || geometry.itemHeight <= 0) {
        return kNoControl;
    }
    // With itemHeight 20, y = 45 gives 45 / 20 + 1 = 3, the third band. Items past kMenuItemLimit
    // are never hit, even when more exist.
    const int item = point.y / geometry.itemHeight + 1;
    return item <= std::min(geometry.items, kMenuItemLimit) ? item : kNoControl;
}

bool MenuHover::Track(const MenuGeometry& geometry, SkinPoint point) {
    const int item = MenuItemAt(geometry, point);
    // Leaving the items clears the hover of a non-sticky menu and reports a change. A sticky menu
    // keeps its item.
    if (item == kNoControl && sticky) {
        return false;
    }
    if (item == hovered) {
        return false;
    }
    hovered = item;
    return true;
}

MenuResult MenuResultOnRelease(int kind, int item, int items) {
    // This is false for kNoControl and for any item past the count.
    const bool listed = Within(item, 1, items);
    switch (kind) {
        case menu_kind::kButton:
            if (Within(item, 1, kLastAssigningItem)) {
                return {MenuResultKind::Assign, item};
            }
            // Items 7..11 and releases off the items give StayOpen.
            return {};
        case menu_kind::kEffect:
            // Effect, reactive-kind and recoil results are 0-based, while step effect, step speed
            // and language keep the 1-based item. For example, item 3 of the effect menu yields
            // Effect 2.
            return listed ? MenuResult{MenuResultKind::Effect, item - 1} : MenuResult{};
        case menu_kind::kReactiveKind:
            return listed ? MenuResult{MenuResultKind::ReactiveKind, item - 1} : MenuResult{};
        case menu_kind::kStepEffect:
            return listed ? MenuResult{MenuResultKind::StepEffect, item} : MenuResult{};
        case menu_kind::kStepSpeed:
            return listed ? MenuResult{MenuResultKind::StepSpeed, item} : MenuResult{};
        case menu_kind::kRecoilPreset:
            return listed ? MenuResult{MenuResultKind::RecoilPreset, item - 1} : MenuResult{};
        case menu_kind::kLanguage:
            return listed ? MenuResult{MenuResultKind::Language, item} : MenuResult{};
        case menu_kind::kMacroGroup:
        case menu_kind::kMacroRow:
        case menu_kind::kMacroStep:
            // Every release closes these; the macro page ignores entries it does not know.
            return {MenuResultKind::MacroCommand, kind, item};
        case menu_kind::kInsert:
            // Items 1..4 keep the menu open for their submenus. Item 5 sends kInsertLightingStep,
            // 6 sends it + 1, and 7 sends it + 2.
            if (Within(item, 1, kFirstInsertCommandItem - 1)) {
                return {};
            }
            if (Within(item, kFirstInsertCommandItem, items)) {
                return {MenuResultKind::MacroCommand, kind,
                        kInsertLightingStep + item - kFirstInsertCommandItem};
            }
            // Unlike the button menu, a release off the insert menu's items, kNoControl included,
            // closes it.
            return {MenuResultKind::Close};
        default:
            return {MenuResultKind::Close};
    }
}

}  // namespace novu
