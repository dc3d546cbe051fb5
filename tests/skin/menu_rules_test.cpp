/*
 * Tests the pure rules behind the skin's menus and pages. Covered are menu items hit-tested as
 * horizontal bands, item heights and counts per kind, what releasing on an item yields, which
 * button-page entries act and what they open, and how an assignment keeps a left button in profile
 * 0. The second and third menu levels, popup placement and the macro menus' texts are covered too.
 * Every rule takes plain values and returns a plain result, so each case is one call and one
 * comparison, with no window.
 */
#include <gtest/gtest.h>

#include "config/function_code.h"
#include "skin/button_menu_rules.h"
#include "skin/button_page_input.h"
#include "skin/macro_menu_rules.h"
#include "skin/main_window_rules.h"
#include "skin/menu_rules.h"
#include "skin/popup_position.h"

namespace novu {
namespace {

// Geometry: width 211, item height 30, 11 items. y 0..29 is item 1, y 30 is item 2, y 300..329 is
// item 11, and 330 lies past the last band.
TEST(MenuRules, ItemsAreBandsAndNothingBelowTheLast) {
    const MenuGeometry menu{211, 30, 11};
    EXPECT_EQ(MenuItemAt(menu, {0, 0}), 1);
    EXPECT_EQ(MenuItemAt(menu, {210, 29}), 1);
    EXPECT_EQ(MenuItemAt(menu, {5, 30}), 2);
    EXPECT_EQ(MenuItemAt(menu, {5, 329}), 11);
    // The later 20-item case at height 10 puts y 145 at item 15, above the cap of 14, so it hits
    // nothing.
    EXPECT_EQ(MenuItemAt(menu, {5, 330}), kNoControl);  // below the last item
    EXPECT_EQ(MenuItemAt(menu, {211, 5}), kNoControl);  // the right edge is outside
    EXPECT_EQ(MenuItemAt(menu, {-1, 5}), kNoControl);
    // No menu hit-tests more than 14 items.
    EXPECT_EQ(MenuItemAt({100, 10, 20}, {5, 145}), kNoControl);

    // Track returns true only when the hovered item changes, which is when a repaint is needed.
    // Leaving the bands sets hovered to kNoControl.
    MenuHover hover;
    EXPECT_TRUE(hover.Track(menu, {5, 35}));
    EXPECT_FALSE(hover.Track(menu, {9, 50}));  // same item: no repaint
    EXPECT_TRUE(hover.Track(menu, {5, 400}));
    EXPECT_EQ(hover.hovered, kNoControl);
    // The macro selection menu keeps its item while the pointer is off the items.
    MenuHover sticky{kNoControl, false, true};
    // With the third member true, leaving the bands keeps item 2, and Track reports no change.
    sticky.Track(menu, {5, 35});
    EXPECT_FALSE(sticky.Track(menu, {5, 400}));
    EXPECT_EQ(sticky.hovered, 2);
}

// Heights and counts derive from the mask's height per kind. A button mask of 450 gives items 30
// high, and the count is 11 whatever the height.
TEST(MenuRules, ItemHeightsAndCountsByKind) {
    const MenuKindSkin& button = *MenuKindOf(menu_kind::kButton);
    EXPECT_EQ(MenuItemHeight(button, 450), 30);
    EXPECT_EQ(MenuItemCount(button, 900, 0), 11);  // never more, whatever the mask's height
    const MenuKindSkin& language = *MenuKindOf(menu_kind::kLanguage);
    // For the language menu, a third argument of 0 gives 2 items and a nonzero 3 gives 3.
    EXPECT_EQ(MenuItemCount(language, 360, 0), 2);
    EXPECT_EQ(MenuItemCount(language, 360, 3), 3);
    const MenuKindSkin& steps = *MenuKindOf(menu_kind::kMacroStep);
    // The macro step mask of 40 splits into 2 items of 20.
    EXPECT_EQ(MenuItemHeight(steps, 40), 20);
    EXPECT_EQ(MenuItemCount(steps, 40, 0), 2);
    EXPECT_EQ(MenuImages(steps.skin, steps.variant).over, "MacMenu/MacR_over2.jpg");
    // Kind 2 has no entry, so MenuKindOf returns null. Callers must check before dereferencing, as
    // these lines do for the known kinds.
    EXPECT_EQ(MenuKindOf(2), nullptr);
}

// A release yields a result only on items that act. Effect item 10 becomes effect 9 and recoil
// item 1 becomes preset 0. Button item 7 and insert item 3 open a level and yield the empty
// result.
TEST(MenuRules, ResultsOfARelease) {
    struct Case {
        int kind, item, items;
        MenuResult result;
    };
    const Case cases[] = {
        {menu_kind::kButton, 1, 11, {MenuResultKind::Assign, 1}},
        {menu_kind::kButton, 6, 11, {MenuResultKind::Assign, 6}},
        {menu_kind::kButton, 7, 11, {}},  // opens its submenu; the menu stays
        {menu_kind::kButton, kNoControl, 11, {}},
        {menu_kind::kEffect, 10, 10, {MenuResultKind::Effect, 9}},
        {menu_kind::kEffect, 11, 10, {}},
        {menu_kind::kReactiveKind, 4, 4, {MenuResultKind::ReactiveKind, 3}},
        {menu_kind::kLanguage, 2, 2, {MenuResultKind::Language, 2}},
        {menu_kind::kLanguage, kNoControl, 2, {}},
        {menu_kind::kRecoilPreset, 1, 12, {MenuResultKind::RecoilPreset, 0}},
        {menu_kind::kMacroRow, kNoControl, 4, {MenuResultKind::MacroCommand, 12, kNoControl}},
        {menu_kind::kInsert, 3, 7, {}},
        {menu_kind::kInsert, 6, 7, {MenuResultKind::MacroCommand, 14, 0x92}},
        {menu_kind::kInsert, kNoControl, 7, {MenuResultKind::Close}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuResultOnRelease(c.kind, c.item, c.items), c.result)
            << "kind " << c.kind << " item " << c.item;
    }
}

// Fills K from slot 0 in the given order and leaves later slots at their defaults.
ProfileSettings ProfileWith(std::initializer_list<std::int32_t> codes) {
    ProfileSettings profile;
    std::size_t slot = 0;
    for (std::int32_t code : codes) {
        profile.K[slot++] = code;
    }
    return profile;
}

// Code 1 is the left button. Entry 20 + n is slot n, so entry 20 is slot 0, the only left button,
// and pressing it gives a tip instead of the menu.
TEST(ButtonPageInput, SlotsOpenTheirMenuUnlessTheyHoldTheOnlyLeftButton) {
    const ProfileSettings one = ProfileWith({1, 2, 3, 4, 5, 6, 7, 8});
    // The 8 is the slot count, so entries 20..27 are slots and entry 28 lies beyond them.
    const ButtonPageState state{one, 8, false};
    const auto press = [&](int entry, const ButtonPageState& s) {
        return ButtonPageInput(PageInput{PointerEvent::Press, entry, {}}, s);
    };
    EXPECT_EQ(press(20, state), TipAction(kTipKeepLeftButton));
    EXPECT_EQ(press(21, state), (PageAction{PageActionKind::OpenMenu, menu_kind::kButton, 1, 21}));
    // The numbered mark on the mouse opens its slot's menu at the slot.
    EXPECT_EQ(press(38, state), (PageAction{PageActionKind::OpenMenu, menu_kind::kButton, 3, 23}));
    // A profile without a left button refuses every slot.
    const ProfileSettings none = ProfileWith({2, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(press(23, ButtonPageState{none, 8, false}), TipAction(kTipKeepLeftButton));
    // With two left buttons either may go.
    const ProfileSettings two = ProfileWith({1, 1, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(press(20, ButtonPageState{two, 8, false}).kind, PageActionKind::OpenMenu);
    // Beyond KEYNUM there is no slot; only presses act.
    EXPECT_EQ(press(28, state), NoAction());
    EXPECT_FALSE(ButtonPageEntryActs(28, state));
    EXPECT_EQ(ButtonPageInput(PageInput{PointerEvent::Release, 21, {}}, state), NoAction());
    // Entries 50 .. 48 + KEYNUM never act ("CLICK TO CHANGE" is text).
    EXPECT_FALSE(ButtonPageEntryActs(54, state));
    EXPECT_TRUE(ButtonPageEntryActs(47, state));
}

// The third state member decides: false opens the sound window, true gives the lighting-is-off
// tip.
TEST(ButtonPageInput, SoundLightingOpensItsWindowWhileTheLightingIsOn) {
    const ProfileSettings profile = ProfileWith({1, 2});
    const PageInput press{PointerEvent::Press, 46, {}};
    EXPECT_TRUE(ButtonPageEntryActs(46, ButtonPageState{profile, 8, false}));
    EXPECT_EQ(ButtonPageInput(press, ButtonPageState{profile, 8, false}).kind,
              PageActionKind::OpenSoundWindow);
    EXPECT_EQ(ButtonPageInput(press, ButtonPageState{profile, 8, true}),
              TipAction(kTipLightingIsOff));
}

// Profile 0 must never lose its last left button. Each case sets it up so that exactly one slot
// holds code 1, assigns code 2 to the chosen slot, and checks where the left button ends up.
TEST(ButtonMenuRules, AssignmentKeepsALeftButtonInProfileZero) {
    struct Case {
        int profile, slot;
        std::int32_t code;
        std::int32_t heirSlot;  // the slot that holds the left button afterwards, -1: none
    };
    const Case cases[] = {
        {0, 0, 2, 1},   // the slot after the selected one inherits it
        {0, 7, 2, 7},   // the last slot keeps it
        {0, 3, 2, 0},   // another slot's left button stays untouched
        {1, 0, 2, -1},  // only profile 0 is guarded
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.CurConfig = c.profile;
        auto& profile = settings.profiles[static_cast<std::size_t>(c.profile)];
        profile = ProfileWith({1, 2, 3, 4, 5, 6, 7, 1});
        // Leaves only slot 7 with code 1 when slot 7 is the one assigned, and only slot 0
        // otherwise.
        if (c.slot == 7) {
            profile.K[0] = 2;
        } else {
            profile.K[7] = 8;
        }
        // LEFT_MAC is set beforehand so every case shows the assignment clearing it, even when the
        // code itself is not written.
        profile.LEFT_MAC[static_cast<std::size_t>(c.slot)] = 1;
        AssignButtonFunction(settings, c.slot, c.code, 8);
        // When the selected slot is its own heir, as the last slot is, it keeps the left button
        // and the new code is not written.
        if (c.heirSlot != c.slot) {
            EXPECT_EQ(profile.K[static_cast<std::size_t>(c.slot)], c.code);
        }
        EXPECT_EQ(profile.LEFT_MAC[static_cast<std::size_t>(c.slot)], 0);
        int lefts = 0;
        for (int s = 0; s < 8; ++s) {
            lefts += profile.K[static_cast<std::size_t>(s)] == function_code::kLeftButton;
        }
        // Profile 1 is unguarded: slot 0 takes code 2 and no left button remains.
        if (c.heirSlot < 0) {
            EXPECT_EQ(lefts, 0) << "profile " << c.profile;
        } else {
            EXPECT_EQ(profile.K[static_cast<std::size_t>(c.heirSlot)], 1) << "slot " << c.slot;
        }
    }
}

// Each name is f followed by its code, so every submenu text shows which code it came from.
TEST(ButtonMenuRules, SecondAndThirdLevels) {
    FunctionNameTable functions;
    for (int code = 0; code < kFunctionNameCount; ++code) {
        functions.names[static_cast<std::size_t>(code)] = "f" + std::to_string(code);
    }
    functions.extras.Add({12, "f12", 1});
    functions.extras.Add({15, "f15", 2});
    // This code-0 entry does not appear in the menu; the other extras keep the order they were
    // added in.
    functions.extras.Add({0, "none", 0});
    functions.extras.Add({30001, "skin", 3});

    const SubMenuItems extras = SubMenuItemsOf(button_menu_item::kExtraFunctions, functions, {});
    EXPECT_EQ(extras.texts, (std::vector<std::string>{"f12", "f15", "skin"}));
    // Item 3 is the third listed extra, code 30001. Item 4 lies past the end and yields the empty
    // result.
    EXPECT_EQ(SubMenuResult(extras, 3), (MenuResult{MenuResultKind::Assign, 30001}));
    EXPECT_EQ(SubMenuResult(extras, 4), MenuResult{});

    struct Range {
        int parent;
        std::size_t items;
        std::int32_t firstCode;
    };
    // Parent 8 lists 10 codes from 23, parent 10 lists 8 from 33, and parent 11 lists 4 from 19.
    // Item 1 always yields the first code.
    for (const Range& r : {Range{8, 10, 23}, Range{10, 8, 33}, Range{11, 4, 19}}) {
        const SubMenuItems items = SubMenuItemsOf(r.parent, functions, {});
        ASSERT_EQ(items.codes.size(), r.items) << r.parent;
        EXPECT_EQ(items.codes.front(), r.firstCode);
        EXPECT_EQ(items.texts.front(), "f" + std::to_string(r.firstCode));
        EXPECT_EQ(SubMenuResult(items, 1).value, r.firstCode);
    }
    const SubMenuItems groups =
        SubMenuItemsOf(button_menu_item::kMacroGroups, functions, {"FPS", "MOBA"});
    EXPECT_EQ(groups.texts, (std::vector<std::string>{"FPS", "MOBA"}));
    EXPECT_TRUE(groups.codes.empty());

    EXPECT_EQ(SubMenuOffsetItems(button_menu_item::kMacroGroups, 12), -3);
    EXPECT_EQ(SubMenuOffsetItems(button_menu_item::kExtraFunctions, 12), 4);
    // Group 2, item 3 gives code 514, which is what Assign carries. Item 4 of 3 yields nothing.
    EXPECT_EQ(MacroSelectionCode(2, 3), 514);
    EXPECT_EQ(MacroSelectionResult(2, 3, 3), (MenuResult{MenuResultKind::Assign, 514}));
    EXPECT_EQ(MacroSelectionResult(2, 4, 3), MenuResult{});
    EXPECT_EQ(MacroSelectionOffsetItems(2, 5), -3);
}

// Slot at x 100, y 200, 44 high. A 330-high menu fits below, at y 200 + 44 = 244. A 600-high menu
// would reach 844, past 768, so it goes above, at 200 - 600 = -400.
TEST(PopupPosition, ButtonMenuBelowOrAboveItsSlotAndOnTheScreen) {
    const ScreenRect slot{100, 200, 210, 44};
    EXPECT_EQ(ButtonMenuPlacement(slot, 330, 768), (ScreenRect{101, 244, 211, 330}));
    EXPECT_EQ(ButtonMenuPlacement(slot, 600, 768), (ScreenRect{101, -400, 211, 600}));
    const ScreenRect screen{0, 0, 1024, 768};
    // A 160 by 100 box at 900, 700 is pulled back to 1024 - 160 = 864 and 768 - 100 = 668.
    // Negative coordinates clamp to 0.
    EXPECT_EQ(KeepOnScreen({900, 700, 160, 100}, screen), (ScreenRect{864, 668, 160, 100}));
    EXPECT_EQ(KeepOnScreen({-5, -20, 160, 100}, screen), (ScreenRect{0, 0, 160, 100}));
    // Placed at the menu's right edge, 101 + 211 = 312, and shifted by -72 from its top: 244 - 72
    // = 172.
    EXPECT_EQ(BesideMenu({101, 244, 211, 330}, -72, 160, 288), (ScreenRect{312, 172, 160, 288}));
}

// Every text entry as "<table>#<index>", so a wrong entry shows.
class IndexTexts final : public TextSource {
public:
    // Returns the table number and index joined by #, so a text taken from the wrong table or
    // entry fails visibly.
    std::string Text(TextTable table, int index) const override {
        return std::to_string(static_cast<int>(table)) + "#" + std::to_string(index);
    }
};

// Every expected text names its table and index, so these checks pin which entry each menu item
// reads.
TEST(MacroMenuRules, TextsAndTheInsertMenusSecondLevel) {
    const IndexTexts texts;
    const std::string devMac = std::to_string(static_cast<int>(TextTable::UniqueName_DevMac)) + "#";
    const std::string led = std::to_string(static_cast<int>(TextTable::UniqueName_LED)) + "#";
    EXPECT_EQ(MacroMenuTexts(menu_kind::kMacroGroup, texts).back(), devMac + "19");
    EXPECT_EQ(
        MacroMenuTexts(menu_kind::kMacroRow, texts),
        (std::vector<std::string>{devMac + "32", devMac + "17", devMac + "18", devMac + "19"}));
    EXPECT_EQ(MacroMenuTexts(menu_kind::kMacroStep, texts).size(), 2u);
    EXPECT_EQ(MacroMenuTexts(menu_kind::kInsert, texts).size(), 7u);
    EXPECT_EQ(MacroMenuTexts(menu_kind::kStepEffect, texts).front(), led + "15");
    EXPECT_EQ(MacroMenuTexts(menu_kind::kStepSpeed, texts).back(), "7");

    struct Case {
        int item;
        std::vector<int> codes;
    };
    // Insert item 1 lists press codes 0xF1..0xF6 and item 2 the matching releases 0xF7..0xFC. Item
    // 5 has no second level.
    const Case cases[] = {
        {1, {0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6}},
        {2, {0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC}},
        {3, {0xFD, 0xFE, 0xFF, 0x100}},
        {4, {0x101, 0x102}},
    };
    for (const Case& c : cases) {
        const std::optional<InsertSubMenu> menu = InsertSubMenuOf(c.item, texts);
        ASSERT_TRUE(menu) << c.item;
        EXPECT_EQ(menu->codes, c.codes) << c.item;
        EXPECT_EQ(menu->texts.size(), c.codes.size()) << c.item;
    }
    // A press shows the down arrow, a release the up arrow, before the button's name.
    EXPECT_EQ(InsertSubMenuOf(1, texts)->texts[0], "\u2193 " + devMac + "20");
    EXPECT_EQ(InsertSubMenuOf(2, texts)->texts[5], "\u2191 " + devMac + "22");
    EXPECT_FALSE(InsertSubMenuOf(5, texts));
}

// Only header entries that act light up on hover. Text entries such as the product name at 5 and
// the profile row's label at 18 never do.
TEST(MainWindowRules, OnlyActingHeaderEntriesLightUp) {
    EXPECT_TRUE(HeaderEntryActs(header_entry::kApply));
    EXPECT_TRUE(HeaderEntryActs(header_entry::kLanguageButton));
    EXPECT_TRUE(HeaderEntryActs(7));
    EXPECT_FALSE(HeaderEntryActs(5));   // the product name
    EXPECT_FALSE(HeaderEntryActs(18));  // the profile row's label
    EXPECT_EQ(HeaderLookOf(0, kButtonPage, 5, false).hoveredFromOver, kNoControl);
}

}  // namespace
}  // namespace novu
