#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "skin/skin_catalog.h"
#include "skin/skin_layout.h"

namespace novu {

// CMenuDlg, the skinned popup menu, without a screen: which images and item heights a menu
// kind has, which item lies under the pointer, and what releasing the button over an item
// means. A menu is a column of equal bands; item i (1-based) is the band
// (0, (i - 1) * itemHeight, width, i * itemHeight).

namespace menu_kind {
inline constexpr int kButton = 1;        // a button slot's function
inline constexpr int kEffect = 4;        // the lighting effect
inline constexpr int kReactiveKind = 5;  // a button's reactive lighting kind
inline constexpr int kStepEffect = 6;    // a macro lighting step's effect
inline constexpr int kStepSpeed = 7;     // a macro lighting step's speed
inline constexpr int kRecoilPreset = 9;  // the recoil dialog's preset
inline constexpr int kLanguage = 10;
inline constexpr int kMacroGroup = 11;  // right click in the macro tree
inline constexpr int kMacroRow = 12;    // right click on a macro row
inline constexpr int kMacroStep = 13;   // right click on a step
inline constexpr int kInsert = 14;      // the macro page's insert control
}  // namespace menu_kind

// The most items any menu hit-tests.
inline constexpr int kMenuItemLimit = 14;

// How a menu kind looks: its image stem (with the variant inserted before ".jpg" where it
// has one) and its item height: a fixed height, or the mask's height / kMenuBandCount.
struct MenuKindSkin {
    int kind;
    MenuSkin skin;
    std::string_view variant;
    int fixedItemHeight;  // 0: mask height / kMenuBandCount
    int fixedItems;       // 0: given by the opener (a list) or by the mask (kinds 12, 13)
};
inline constexpr std::array<MenuKindSkin, 11> kMenuKinds = {{
    {menu_kind::kButton, kButtonMenuSkin, {}, 0, 11},
    {menu_kind::kEffect, kEffectMenuSkin, {}, 0, 0},
    {menu_kind::kReactiveKind, kSmallMenuSkin, {}, 0, 4},
    {menu_kind::kStepEffect, kSmallMenuSkin, {}, 0, 5},
    {menu_kind::kStepSpeed, kSmallMenuSkin, {}, 0, 7},
    {menu_kind::kRecoilPreset, kListMenuSkin, {}, 0, 0},
    {menu_kind::kLanguage, kListMenuSkin, {}, 0, 0},
    {menu_kind::kMacroGroup, kMacroGroupMenuSkin, {}, kMacroMenuItemHeight, 8},
    {menu_kind::kMacroRow, kMacroRowMenuSkin, {}, kMacroMenuItemHeight, 0},
    {menu_kind::kMacroStep, kMacroStepMenuSkin, kMacroStepMenuVariant, kMacroMenuItemHeight, 0},
    {menu_kind::kInsert, kInsertMenuSkin, {}, kMacroMenuItemHeight, 7},
}};

// The skin of a kind; null for a kind no menu has.
const MenuKindSkin* MenuKindOf(int kind);

// The item height of a kind whose mask image is `maskHeight` pixels high (never below 1).
int MenuItemHeight(const MenuKindSkin& kind, int maskHeight);

// The number of items: the kind's fixed count, else the mask's bands for kinds 12 and 13,
// else the opener's list (the language menu shows two bands for an empty list).
int MenuItemCount(const MenuKindSkin& kind, int maskHeight, int listSize);

// The second and third menu levels use the list menu's images with bands of
// mask height / kMenuBandCount.
inline constexpr MenuSkin kSubMenuSkin = kListMenuSkin;

// The geometry of an open menu.
struct MenuGeometry {
    int width = 0;
    int itemHeight = 1;
    int items = 0;
    int Height() const { return items * itemHeight; }
};

// The item (1..items, at most kMenuItemLimit) whose band holds `point`, or kNoControl.
int MenuItemAt(const MenuGeometry& geometry, SkinPoint point);

// The hover state of an open menu. A move repaints only when the hovered item changes. A
// sticky menu (the macro selection menu) keeps its hovered item while the pointer is off
// the items.
struct MenuHover {
    int hovered = kNoControl;
    bool pressed = false;
    bool sticky = false;

    // Returns whether the hovered item changed.
    bool Track(const MenuGeometry& geometry, SkinPoint point);
};

// What releasing the button over an item means.
enum class MenuResultKind {
    StayOpen,      // outside the kind's items: nothing changes, the menu stays
    Close,         // the menu closes without a choice
    Assign,        // `value` becomes the selected slot's FunctionCode
    Language,      // the language at row `value` of the menu's list
    Effect,        // the effect at position `value` (0-based) of the offered effects
    ReactiveKind,  // reactive lighting kind `value`
    StepEffect,    // a macro lighting step's effect, item `value`
    StepSpeed,     // a macro lighting step's speed `value`
    RecoilPreset,  // preset `value` (0-based)
    MacroCommand,  // the macro page's command: menu kind `value`, entry `entry`
};
struct MenuResult {
    MenuResultKind kind = MenuResultKind::StayOpen;
    int value = 0;
    int entry = 0;
    bool operator==(const MenuResult&) const = default;

    bool Closes() const { return kind != MenuResultKind::StayOpen; }
};

// The result of releasing the button over `item` (kNoControl: none) of a first-level menu
// of `kind` with `items` items. The button menu's items 1..6 assign their own number; its
// items 7..11 only open second-level menus and keep the menu open.
MenuResult MenuResultOnRelease(int kind, int item, int items);

// The insert menu's items 5..7 send these entries (the commands that need no submenu).
inline constexpr int kInsertLightingStep = 0x91;

}  // namespace novu
