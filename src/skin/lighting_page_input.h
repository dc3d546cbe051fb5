#pragma once

#include <optional>

#include "config/settings.h"
#include "skin/page_input.h"
#include "skin/popup_position.h"
#include "skin/skin_layout.h"

namespace novu {

// What the pointer does on the lighting page. Which controls act depends on the effect; a
// control the effect does not use takes no click and shows no hover. While the lighting is
// switched off only the control that switches it back on acts.

struct LightingPageState {
    const SharedSettings& shared;
    const ProfileSettings& profile;  // the current profile
    int keyNum = 0;                  // the mouse's buttons
};

// Whether an entry of the lighting layout acts on a click (and so is drawn hovered).
bool LightingPageEntryActs(int entry, const LightingPageState& state);

// The slider a press started dragging; every move recomputes its value until the release.
// Lasts from the press to the release, whatever the pointer passes over.
class LightingDrag {
public:
    // The action of an input on the lighting page; `layout` gives the sliders' rectangles.
    PageAction Input(const PageInput& input, const LightingPageState& state,
                     const SkinLayout& layout);
    bool Dragging() const { return slider_.has_value(); }

private:
    std::optional<int> slider_;
};

// The stored value of a slider at a cursor x: LED_CYCTIME is the step minus 1 of 6 steps,
// LED_BRIGHT is 7 minus the step of 7 (the leftmost step stores 6, the rightmost 0).
int SpeedOfCursor(int cursorX, const SkinControl& slider);
int BrightnessOfCursor(int cursorX, const SkinControl& slider);

// Applies a lighting action to the settings: the edits of the page and the choices of its
// two menus. Returns whether anything changed; other actions change nothing.
bool ApplyLightingAction(Settings& settings, const PageAction& action, int keyNum);

// Whether an action is one of the lighting page's edits of the store.
bool IsLightingEdit(PageActionKind kind);

// Where the two menus of the page open, from their entry's rectangle on the screen: the effect
// menu just below the effect entry and as wide; a reactive kind menu just below its entry,
// starting 3 pixels further left and one pixel wider.
constexpr ScreenRect EffectMenuPlacement(ScreenRect entry, std::int32_t menuHeight) {
    return {entry.x, entry.Bottom(), entry.width, menuHeight};
}
constexpr ScreenRect ReactiveKindMenuPlacement(ScreenRect entry, std::int32_t menuHeight) {
    return {entry.x - 3, entry.Bottom(), entry.width + 1, menuHeight};
}

}  // namespace novu
