/*
 * Checks the pure rules behind the skin's pages and dialogs, each test calling one rule with small
 * hand-built settings and layouts and comparing the result. Covered are slot labels and their
 * cutting, slider steps and fills, the advanced and lighting page looks, main-window hover
 * tracking and header actions, the warning dialog's hover and result, and the macro page's play
 * modes and press actions. The tests share no state: each builds its own settings, and the
 * main-window tests each get fresh layouts from Layouts().
 */
#include <gtest/gtest.h>

#include "skin/advanced_page_rules.h"
#include "skin/button_page_rules.h"
#include "skin/lighting_page_rules.h"
#include "skin/macro_page_rules.h"
#include "skin/main_window_rules.h"
#include "skin/menu_rules.h"
#include "skin/warning_rules.h"

namespace novu {
namespace {

// Builds a layout whose only filled field is its control list; every other field keeps its
// default.
SkinLayout LayoutWith(std::vector<SkinControl> controls) {
    SkinLayout layout;
    layout.controls = std::move(controls);
    return layout;
}

// --- Button page ---------------------------------------------------------------------------

TEST(ButtonPageRules, SlotLabelsComeFromTheirCodesSource) {
    FunctionNameTable functions;
    for (int i = 0; i < kFunctionNameCount; ++i) {
        // Each base code gets a label of its own, such as "F47" for code 47, so a case can show
        // which code a label came from.
        functions.names[static_cast<std::size_t>(i)] = "F" + std::to_string(i);
    }
    functions.extras.Add({30001, "Extra", 1});
    // The macro source joins group and macro into "M<group>.<macro>", and the preset source names
    // only preset 0, so any other preset yields an empty label.
    const SlotLabelSources sources{
        functions,
        [](int group, int macro) {
            return "M" + std::to_string(group) + "." + std::to_string(macro);
        },
        [](int preset) { return preset == 0 ? std::string("Rifle") : std::string(); },
    };
    struct Case {
        std::int32_t code;
        std::string label;
    };
    // Traced from the expectations: codes 48 and 49 give nothing, 50 reads preset 0 and 51 reads
    // preset 1. Code 773 (3 * 256 + 5) gives "M2.5", so a macro code is (group + 1) * 256 + macro.
    // Code 30001 is found among the extras, 30002 is not, and -1 gives nothing.
    const Case cases[] = {
        {0, "F0"},     {47, "F47"},           {48, ""},         {50, "Rifle"}, {51, ""},
        {256, "M0.0"}, {3 * 256 + 5, "M2.5"}, {30001, "Extra"}, {30002, ""},   {40000, "F41"},
        {-1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SlotLabel(c.code, sources), c.label) << c.code;
    }
}

TEST(ButtonPageRules, LongLabelsAreCutAfterSixteenCharacters) {
    EXPECT_EQ(CutLabel("abcdefghijklmnop"), "abcdefghijklmnop");
    // Twenty characters keep the first sixteen and gain "..."; exactly sixteen stay whole.
    EXPECT_EQ(CutLabel("abcdefghijklmnopqrst"), "abcdefghijklmnop...");
    // Characters, not bytes: seventeen Chinese characters keep sixteen of them.
    const std::string seventeen = "一二三四五六七八九十一二三四五六七";
    // Each of these characters takes three bytes in UTF-8, so the first 48 bytes hold sixteen
    // whole characters.
    EXPECT_EQ(CutLabel(seventeen), seventeen.substr(0, 16 * 3) + "...");
}

TEST(ButtonPageRules, ASlotAndItsMarkLightTogether) {
    // Slot entry 20 lights with its mark 35, fifteen entries later; mark 42 lights slot 27 in the
    // same way.
    EXPECT_EQ(ButtonPageHighlights(20, 8), (std::vector<int>{20, 35}));
    EXPECT_EQ(ButtonPageHighlights(42, 8), (std::vector<int>{42, 27}));  // mark of slot 7
    EXPECT_EQ(ButtonPageHighlights(28, 8), (std::vector<int>{28}));      // no slot 8 here
    // With 8 buttons the slots end at entry 27, and 48 + 8 = 56 ends the run of entries that never
    // light.
    EXPECT_TRUE(ButtonPageHighlights(50, 8).empty());  // 50 .. 48 + KEYNUM stay unlit
    EXPECT_TRUE(ButtonPageHighlights(56, 8).empty());
    EXPECT_EQ(ButtonPageHighlights(57, 8), (std::vector<int>{57}));
    EXPECT_TRUE(ButtonPageHighlights(kNoControl, 8).empty());
    // Only slot entries map to a button index: entry 27 is button 7, and entry 28 would be a ninth
    // button.
    EXPECT_EQ(HoveredSlot(27, 8), 7);
    EXPECT_EQ(HoveredSlot(28, 8), -1);
}

// --- Advanced page -------------------------------------------------------------------------

TEST(AdvancedPageRules, SliderStepsFromTheCursor) {
    // Read as x, y, width, height and caption: the slider starts at x = 100 and is 110 pixels
    // wide.
    const SkinControl slider{100, 0, 110, 10, {}};  // 11 steps of 10 pixels
    struct Case {
        int x;
        int step;
    };
    // The cases expect the offset from the left edge in tenths, rounded half up and clamped to
    // 1..11: 114 gives 1.4 and step 1, 115 gives 1.5 and step 2, 206 gives 10.6 and step 11, and
    // 90 and 400 clamp.
    const Case cases[] = {
        {90, 1},  {100, 1}, {109, 1},  {110, 1},  {114, 1},
        {115, 2}, {150, 5}, {204, 10}, {206, 11}, {400, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SliderStep(c.x, slider, kSpeedSteps), c.step) << c.x;
    }
}

TEST(AdvancedPageRules, DisplayedDpiAndFills) {
    // Levels past 16 display as 0.
    EXPECT_EQ(DisplayedDpi(0), 200);
    EXPECT_EQ(DisplayedDpi(10), 2400);
    EXPECT_EQ(DisplayedDpi(16), 7200);
    EXPECT_EQ(DisplayedDpi(17), 0);
    // The DPI fill is 303 * (level + 1) / 17, truncated: level 8 gives 2727 / 17 = 160.4, so 160.
    EXPECT_EQ(DpiSliderFill(0), 17);  // 303 / 17 = 17.8, truncated
    EXPECT_EQ(DpiSliderFill(8), 160);
    EXPECT_EQ(DpiSliderFill(16), 303);
    // A linear fill is width * value / max, capped at the width: 330 * 5 / 11 = 150, while 500 of
    // 300 caps at 330.
    EXPECT_EQ(LinearSliderFill(5, 330, 11), 150);
    EXPECT_EQ(LinearSliderFill(11, 330, 11), 330);
    EXPECT_EQ(LinearSliderFill(500, 330, 300), 330);
}

TEST(AdvancedPageRules, LookAndValues) {
    SharedSettings shared;
    shared.DPI_LEVEL = 2;
    shared.DPI_SET = {0, 1, 7, 3, 4, 5};
    shared.DPI_SET_EN = {true, false, true, false, false, false};
    shared.DPI_SPEED = 11;
    shared.FIRE_TIME = 50;
    SkinLayout layout;
    // Default controls fill the layout up to entry 82; only the two sliders the look reads get
    // rectangles.
    layout.controls.resize(83);
    layout.controls[advanced_entry::kDpiSlider] = {74, 490, 303, 42, {}};
    layout.controls[advanced_entry::kPointerSlider] = {560, 176, 330, 16, {}};

    const AdvancedLook look = AdvancedPageLook(shared, layout);
    EXPECT_EQ(look.fromDown, (std::vector<int>{62, 47, 49, 34, 38}));
    ASSERT_EQ(look.sliders.size(), 4u);
    EXPECT_EQ(look.sliders[0].fill, DpiSliderFill(7));
    // The DPI knob's left edge sits 5 pixels before the fill's end, and its top sits 13 pixels
    // below the slider's top, 490 + 13 = 503.
    EXPECT_EQ(look.sliders[0].knob, (SkinPoint{74 + DpiSliderFill(7) - 5, 503}));
    // DPI_SPEED 11 is the last of the 11 steps, so the pointer slider fills its whole width of
    // 330.
    EXPECT_EQ(look.sliders[1].fill, 330);
    // This knob sits 6 pixels before the fill's end, at the slider's own top.
    EXPECT_EQ(look.sliders[1].knob, (SkinPoint{560 + 330 - 6, 176}));

    // Entry 72 shows the current level 2, whose value 7 displays as 1600 in the highlight colour.
    // Entry 70 shows level 0, whose value 0 displays as 200 in the default look.
    EXPECT_EQ(AdvancedEntryText(72, shared), (EntryText{"1600", kCurrentLevelTextColour}));
    EXPECT_EQ(AdvancedEntryText(70, shared), (EntryText{"200"}));
    EXPECT_EQ(AdvancedEntryText(advanced_entry::kFireValue, shared),
              (EntryText{"50", 0x00FFFFFF, true}));
    // Entry 0 has no computed text, so the result tests false.
    EXPECT_FALSE(AdvancedEntryText(0, shared));
}

// --- Lighting page -------------------------------------------------------------------------

TEST(LightingPageRules, GreyedAreasAndHiddenTextsFollowTheEffect) {
    EXPECT_EQ(std::vector<int>(GreyedEntries(3).begin(), GreyedEntries(3).end()),
              std::vector<int>{71});
    EXPECT_EQ(GreyedEntries(10).size(), 6u);
    // The effects run from 0 to 13; effect 14 lies past them and greys nothing.
    EXPECT_TRUE(GreyedEntries(14).empty());

    SharedSettings shared;
    struct Case {
        int effect;
        int entry;
        LightingText text;
    };
    const Case cases[] = {
        {3, 15, LightingText::Skin},
        {0, 15, LightingText::None},
        {1, 15, LightingText::Skin},
        {1, 38, LightingText::None},
        {2, 39, LightingText::None},
        {4, 34, LightingText::None},
        {4, 33, LightingText::Skin},
        {3, 98, LightingText::Skin},
        {7, 98, LightingText::None},
        {3, 35, LightingText::EffectName},
        {12, 61, LightingText::ReactiveKindName},
        {12, 69, LightingText::Skin},  // 8 buttons
        {3, 61, LightingText::Skin},
        {3, 22, LightingText::None},
        {3, 40, LightingText::SkinNarrowed},
    };
    for (const Case& c : cases) {
        // The same settings are reused, so each case sets only the effect. LED_TYPE is left at 3
        // when the loop ends.
        shared.LED_TYPE = static_cast<std::uint8_t>(c.effect);
        EXPECT_EQ(LightingTextOf(c.entry, shared, 8), c.text) << c.effect << " " << c.entry;
    }
    // With MODE_LIGHT at 1, entries 18 and 22 use their skin captions, and 35 shows no effect name
    // even though effect 3 would show one.
    shared.MODE_LIGHT = 1;
    EXPECT_EQ(LightingTextOf(18, shared, 8), LightingText::Skin);
    EXPECT_EQ(LightingTextOf(22, shared, 8), LightingText::Skin);
    EXPECT_EQ(LightingTextOf(35, shared, 8), LightingText::None);
}

TEST(LightingPageRules, LookOfTheOnAndOffStates) {
    SharedSettings shared;
    shared.LED_TYPE = 0;
    shared.LED_BRIGHT = 6;
    shared.LED_CYCTIME = 5;
    shared.LED_FEATURE_DIREC = 2;
    shared.LED_USER_COLER_EN = 0;
    shared.cycleFlags = {true, false, true, false, false, false, false};
    ProfileSettings profile;
    profile.LED_REACT_EN[1] = 1;
    // Only the first 8 flags belong to buttons, so this one lies past the buttons in use.
    profile.LED_REACT_EN[9] = 1;  // beyond KEYNUM
    SkinLayout layout;
    layout.controls.resize(103);
    layout.controls[lighting_entry::kSpeedSlider] = {170, 243, 280, 6, {}};
    layout.controls[lighting_entry::kBrightnessSlider] = {170, 293, 280, 6, {}};

    LightingLook look = LightingPageLook(shared, profile, 8, layout);
    EXPECT_FALSE(look.lightingOff);
    EXPECT_EQ(look.fromDown, (std::vector<int>{17, 49, 7, 9, 52, 0, 2}));
    EXPECT_TRUE(look.colours.empty());
    ASSERT_EQ(look.sliders.size(), 2u);
    // The expectations read LED_CYCTIME 5 as the fastest speed, which fills the whole 280 pixels;
    // the knob sits 5 pixels above the slider's top, 243 - 5 = 238.
    EXPECT_EQ(look.sliders[0].fill, 280);  // the fastest speed fills the slider
    EXPECT_EQ(look.sliders[0].knob, (SkinPoint{170 + 280 - 5, 238}));
    // Brightness fills in sevenths, fuller for lower values: 6 gives 280 / 7 = 40, and 0 gives the
    // full 280.
    EXPECT_EQ(look.sliders[1].fill, 40);  // brightness 6 fills a seventh
    // These are the areas greyed for effect 0.
    EXPECT_EQ(look.greyed, (std::vector<int>{50, 71, 72, 74, 75}));
    EXPECT_EQ(BrightnessSliderFill(0, 280), 280);

    shared.LED_USER_COLER_EN = 1;
    look = LightingPageLook(shared, profile, 8, layout);
    EXPECT_EQ(look.colours.size(), 7u);
    // With the user colour switched on, the look carries 7 colours and also marks the switch.
    EXPECT_EQ(look.fromDown.back(), lighting_entry::kUserColourSwitch);

    shared.MODE_LIGHT = 1;
    look = LightingPageLook(shared, profile, 8, layout);
    // Turning lighting off leaves only its off entry marked and greys nothing.
    EXPECT_TRUE(look.lightingOff);
    EXPECT_EQ(look.fromDown, std::vector<int>{lighting_entry::kLightingOff});
    EXPECT_TRUE(look.greyed.empty());
}

TEST(LightingPageRules, EffectAndReactiveKindNames) {
    EXPECT_EQ(std::vector<int>(OfferedEffects().begin(), OfferedEffects().end()),
              (std::vector<int>{0, 2, 3, 5, 6, 7, 8, 10, 11, 13}));
    EXPECT_EQ(EffectNameText(12), 13);
    EXPECT_EQ(ReactiveKindNameText(0), 2);
    EXPECT_EQ(ReactiveKindNameText(3), 5);
    // Kinds 0 and 3 name texts 2 and 5; kind 4 yields text 0.
    EXPECT_EQ(ReactiveKindNameText(4), 0);
}

// --- Main window ---------------------------------------------------------------------------

MainLayouts Layouts() {
    MainLayouts layouts;
    layouts[kButtonPage] = LayoutWith({});
    layouts[kButtonPage].controls.resize(71);
    // The tab at entry 6 lets the hover tests find a header control on every page.
    layouts[kButtonPage].controls[6] = {240, 8, 124, 48, "Tab"};
    // Slot 0's rectangle holds onSlot, as does the advanced layout's single control.
    layouts[kButtonPage].controls[20] = {40, 150, 210, 44, {}};
    layouts[kAdvancedPage] = LayoutWith({{30, 140, 100, 100, {}}});
    layouts[kMacroPage] = LayoutWith({});
    layouts[kLightingPage] = LayoutWith({{500, 500, 10, 10, {}}});
    return layouts;
}

TEST(MainWindowRules, TheButtonPagesSlotsAreTestedOnlyOnTheButtonPage) {
    // The first argument is the layout and the second the page shown. The button layout tests all
    // 71 entries only while its own page shows, and only its first 20 otherwise; the other layouts
    // always test their full counts.
    EXPECT_EQ(HitTestedEntries(kButtonPage, kButtonPage), 71);
    EXPECT_EQ(HitTestedEntries(kButtonPage, kAdvancedPage), 20);
    EXPECT_EQ(HitTestedEntries(kAdvancedPage, kButtonPage), 138);
    EXPECT_EQ(HitTestedEntries(kLightingPage, kMacroPage), 71);
    EXPECT_EQ(HitTestedEntries(kMacroPage, kLightingPage), 20);

    MainLayouts layouts = Layouts();
    const SkinPoint onSlot{50, 160};  // slot 0 and, on the advanced page, its entry 0
    TrackMainWindowHover(layouts, kAdvancedPage, onSlot);
    // On the advanced page the slot is not among the 20 tested entries, so the button layout
    // records no hover.
    EXPECT_EQ(layouts[kButtonPage].hoverIndex, kNoControl);
    EXPECT_FALSE(PressMovesWindow(layouts, kAdvancedPage));  // the advanced entry is there
    TrackMainWindowHover(layouts, kMacroPage, onSlot);
    // The macro layout has no controls, so a press there lands on nothing and moves the window.
    EXPECT_TRUE(PressMovesWindow(layouts, kMacroPage));  // nothing of the macro page is
    TrackMainWindowHover(layouts, kButtonPage, onSlot);
    EXPECT_EQ(layouts[kButtonPage].hoverIndex, 20);
    EXPECT_FALSE(PressMovesWindow(layouts, kButtonPage));
}

TEST(MainWindowRules, RepaintOnlyForVisibleHoverChanges) {
    MainLayouts layouts = Layouts();
    // The result is true only when a hover change shows on screen.
    EXPECT_FALSE(TrackMainWindowHover(layouts, kButtonPage, {5, 5}));
    EXPECT_TRUE(TrackMainWindowHover(layouts, kButtonPage, {250, 10}));   // the tab
    EXPECT_FALSE(TrackMainWindowHover(layouts, kButtonPage, {260, 20}));  // the same tab
    // Onto the lighting layout's control while the button page shows: tracked, not drawn.
    EXPECT_TRUE(TrackMainWindowHover(layouts, kButtonPage, {505, 505}));  // the tab is left
    EXPECT_EQ(layouts[kLightingPage].hoverIndex, 0);
    EXPECT_FALSE(TrackMainWindowHover(layouts, kButtonPage, {506, 506}));
    // Leaving the hidden lighting control changes nothing visible.
    EXPECT_FALSE(TrackMainWindowHover(layouts, kButtonPage, {600, 600}));  // left it, unseen
    EXPECT_TRUE(TrackMainWindowHover(layouts, kLightingPage, {505, 505}));
}

TEST(MainWindowRules, HeaderActionsAndLook) {
    using A = HeaderAction;
    // Entries 10 to 13 select profiles 0 to 3, and entries 0 and 2 both minimise. Entries 4, 6, 17
    // and 20 release with no action.
    const std::pair<int, HeaderRelease> cases[] = {
        {0, {A::Minimise}},
        {2, {A::Minimise}},
        {1, {A::Close}},
        {3, {A::Apply}},
        {10, {A::SelectProfile, 0}},
        {13, {A::SelectProfile, 3}},
        {14, {A::Import}},
        {15, {A::Export}},
        {16, {A::FactoryReset}},
        {19, {A::OpenLink}},
        {4, {A::None}},
        {6, {A::None}},
        {17, {A::None}},
        {20, {A::None}},
    };
    for (const auto& [entry, release] : cases) {
        EXPECT_EQ(HeaderActionOnRelease(entry), release) << entry;
    }
    EXPECT_EQ(PageOfTab(9), kLightingPage);
    EXPECT_FALSE(PageOfTab(10));
    // Profile 2 marks entry 12 and the macro page's tab marks entry 8. When the flag is set, the
    // hovered entry 3 joins the marked entries and nothing stays hovered.
    EXPECT_EQ(HeaderLookOf(2, kMacroPage, 3, false), (HeaderLook{{12, 8}, 3}));
    EXPECT_EQ(HeaderLookOf(2, kMacroPage, 3, true), (HeaderLook{{12, 8, 3}, kNoControl}));
    EXPECT_EQ(HeaderLookOf(0, kButtonPage, kNoControl, true), (HeaderLook{{10, 6}, kNoControl}));
    EXPECT_FALSE(HeaderShowsText(header_entry::kLink));
    EXPECT_EQ(LanguageMenuChoices(header_entry::kLanguageButton), (std::vector<int>{0, 1}));
    EXPECT_EQ(LanguageMenuChoices(header_entry::kLanguageList), std::vector<int>{1});
}

// --- Warning dialog and macro page ---------------------------------------------------------

TEST(WarningRules, HoverAndResult) {
    const SkinLayout layout =
        LayoutWith({{0, 0, 10, 10, {}}, {5, 0, 10, 10, {}}, {0, 20, 30, 5, {}}});
    // The point (6, 5) lies in both of the first two buttons; the earlier one is reported, as 1.
    EXPECT_EQ(WarningHover(layout, {6, 5}), 1);  // overlap: the first button wins
    EXPECT_EQ(WarningHover(layout, {12, 5}), 2);
    // The third control is never hovered, even under the pointer.
    EXPECT_EQ(WarningHover(layout, {1, 21}), kNoControl);
    EXPECT_EQ(WarningResultOnRelease(1), 1);
    EXPECT_EQ(WarningResultOnRelease(2), 2);
    // Neither the empty hover nor kWarningNotHovered gives a result, so both release as 0.
    EXPECT_EQ(WarningResultOnRelease(kNoControl), 0);
    EXPECT_EQ(WarningResultOnRelease(kWarningNotHovered), 0);
}

TEST(MacroPageRules, PlayModeAndExecutionSwitch) {
    EXPECT_EQ(PlayModeEntry(0x02), macro_entry::kWhileHeld);
    EXPECT_EQ(PlayModeEntry(0x81), macro_entry::kUntilPressedAgain);
    EXPECT_EQ(PlayModeEntry(0x04), macro_entry::kByCount);
    // 0x03 matches none of the three play modes, so no entry is selected.
    EXPECT_EQ(PlayModeEntry(0x03), kNoControl);
    SharedSettings shared;
    shared.SOFT_HARD_MAC = 1;
    // With SOFT_HARD_MAC set, only the software mode entry is selected, and no play mode is given.
    EXPECT_EQ(MacroPageSelected(shared, std::nullopt),
              std::vector<int>{macro_entry::kSoftwareMode});
    shared.SOFT_HARD_MAC = 0;
    EXPECT_EQ(MacroPageSelected(shared, std::uint8_t{2}),
              std::vector<int>{macro_entry::kWhileHeld});
    // Play mode 0 selects by count. The third argument adds the record entry, ahead of the play
    // mode.
    EXPECT_EQ(MacroPageSelected(shared, std::uint8_t{0}, true),
              (std::vector<int>{macro_entry::kRecord, macro_entry::kByCount}));
}

TEST(MacroPageRules, WhileRecordingOnlyTheRecordAndWindowControlsAct) {
    EXPECT_TRUE(PressActsWhileRecording(header_entry::kMinimise, kNoControl));
    EXPECT_TRUE(PressActsWhileRecording(header_entry::kClose, kNoControl));
    EXPECT_TRUE(PressActsWhileRecording(kNoControl, macro_entry::kRecord));
    // A press that lands on no entry still goes through while recording.
    EXPECT_TRUE(PressActsWhileRecording(kNoControl, kNoControl));
    EXPECT_FALSE(PressActsWhileRecording(header_entry::kApply, kNoControl));
    EXPECT_FALSE(PressActsWhileRecording(header_entry::kFirstTab, kNoControl));
    EXPECT_FALSE(PressActsWhileRecording(kNoControl, macro_entry::kWhileHeld));
    EXPECT_FALSE(PressActsWhileRecording(kNoControl, macro_entry::kInsert));
}

TEST(MacroPageRules, ControlsActByTheTreeSelection) {
    using S = MacroTreeSelection;
    struct Case {
        int entry;
        S selection;
        PageAction action;
    };
    // The insert menu's action names the entry it opens from, so the menu can be placed at that
    // control.
    const PageAction insertMenu{PageActionKind::OpenMenu, menu_kind::kInsert, -1,
                                macro_entry::kInsert};
    const Case cases[] = {
        {macro_entry::kInsert, S::Macro, insertMenu},
        {macro_entry::kInsert, S::Group, TipAction(kTipSelectMacroFirst)},
        {macro_entry::kInsert, S::None, NoAction()},
        {macro_entry::kWhileHeld, S::Macro, {PageActionKind::ChoosePlayMode, 6}},
        {macro_entry::kByCount, S::Macro, {PageActionKind::ChoosePlayMode, 8}},
        {macro_entry::kUntilPressedAgain, S::Group, NoAction()},
        {macro_entry::kSoftwareMode, S::None, {PageActionKind::ToggleSoftwareMacros}},
        {macro_entry::kRecord, S::Macro, {PageActionKind::ToggleRecording}},
        {macro_entry::kRecord, S::Group, NoAction()},
        {macro_entry::kRecord, S::None, NoAction()},
        {macro_entry::kRecord + 5, S::Macro, NoAction()},  // a caption
    };
    for (const Case& c : cases) {
        PageInput input{PointerEvent::Press, c.entry, {}, 0};
        EXPECT_EQ(MacroPageInput(input, c.selection), c.action) << "entry " << c.entry;
        // MacroPageEntryActs must agree with whether a press does anything, and a release of the
        // same entry never acts.
        EXPECT_EQ(MacroPageEntryActs(c.entry, c.selection), c.action != NoAction());
        input.event = PointerEvent::Release;
        EXPECT_EQ(MacroPageInput(input, c.selection), NoAction());
    }
}

}  // namespace
}  // namespace novu
