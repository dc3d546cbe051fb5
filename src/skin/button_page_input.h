#pragma once

#include "config/settings.h"
#include "skin/page_input.h"

namespace novu {

// What the pointer does on the button page: a button slot (or its numbered mark on the
// mouse picture) opens the slot's function menu, the sound-reactive lighting control opens
// its window, the DPI level switches toggle their level. Everything else on the page is
// text or picture.

inline constexpr int kTipKeepLeftButton = 7;  // the only left-button slot stays
inline constexpr int kTipLightingIsOff = 31;  // sound-reactive lighting needs the lighting on

struct ButtonPageState {
    const ProfileSettings& profile;  // the current profile
    int keyNum = 0;                  // the mouse's buttons
    bool lightingOff = false;        // MODE_LIGHT is 1
};

// Whether an entry of the main layout on the button page acts on a click (and so is drawn
// hovered and pressed).
bool ButtonPageEntryActs(int entry, const ButtonPageState& state);

// Whether the function menu of `slot` is refused: no other slot among the first `keyNum`
// holds the left button, so this one cannot give it up (and a profile without any left
// button refuses every slot).
bool ButtonMenuRefused(const ProfileSettings& profile, int slot, int keyNum);

// The action of an input on the button page.
PageAction ButtonPageInput(const PageInput& input, const ButtonPageState& state);

}  // namespace novu
