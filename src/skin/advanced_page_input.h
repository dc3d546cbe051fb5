#pragma once

#include "config/settings.h"
#include "skin/page_input.h"
#include "skin/skin_layout.h"

namespace novu {

// What the pointer does on the advanced page: the DPI levels' switches, selections and colour
// swatches, the four sliders (a press starts a drag that follows the pointer until the button
// is released) and the polling-rate choices. Everything else on the page is text or picture.

// Whether an entry of the advanced layout acts on a click in this state (and so is drawn
// hovered and pressed): a level switch unless it is the last enabled and already current
// level, the selection of an enabled level that is not current yet, every swatch and slider,
// and the polling-rate choices that survive the pinned rate.
bool AdvancedPageEntryActs(int entry, const SharedSettings& shared);

// Stores a slider's step as that slider's value: the current level's DPI step (step - 1),
// the pointer or wheel speed, or the fire interval (at least 8). Returns whether anything
// changed.
bool SetAdvancedSliderStep(SharedSettings& shared, int slider, int step);

// The advanced page's input, with the slider being dragged.
class AdvancedPageInput {
public:
    PageAction Input(const PageInput& input, const SharedSettings& shared,
                     const SkinLayout& layout);
    // The slider entry being dragged, or kNoControl.
    int DraggedSlider() const { return dragged_; }
    void EndDrag() { dragged_ = kNoControl; }

private:
    // The step of the dragged slider under `x`, as an action when it changes the value.
    PageAction Follow(int x, const SharedSettings& shared, const SkinLayout& layout) const;

    int dragged_ = kNoControl;
};

}  // namespace novu
