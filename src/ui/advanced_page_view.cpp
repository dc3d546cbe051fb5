/*
 * Draws the advanced page and hands its input to the page's AdvancedPageInput, which keeps the
 * drag state between calls. The page rules decide from the shared settings what each entry shows.
 * This view only turns those answers into copies from the skin's over or down images, colour
 * fills, slider fills and texts.
 */
#include "ui/advanced_page_view.h"

#include <algorithm>

#include "skin/advanced_page_rules.h"
#include "skin/skin_catalog.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

constexpr int kValueInset = 6;

}  // namespace

void PaintSliders(PageCanvas& c, const std::vector<SliderLook>& sliders, const QPixmap& knob) {
    for (const SliderLook& slider : sliders) {
        // An entry beyond the layout's controls is skipped, so a skin with fewer controls draws
        // nothing for that slider.
        if (slider.entry >= static_cast<int>(c.layout.controls.size())) {
            continue;
        }
        const SkinControl& control = c.layout.controls[static_cast<std::size_t>(slider.entry)];
        // The fill is slider.fill pixels wide from the control's left edge; a fill of 40 on a
        // control at x 100 copies columns 100 to 139 from the down image.
        CopyRect(c.painter, c.down, QRect(control.x, control.y, slider.fill, control.height));
        // When the knob image is missing, only the filled part is drawn.
        if (!knob.isNull()) {
            c.painter.drawPixmap(slider.knob.x, slider.knob.y, knob);
        }
    }
}

bool AdvancedPageView::Acts(int entry, const PageContext& context) const {
    return AdvancedPageEntryActs(entry, context.settings.shared);
}

PageAction AdvancedPageView::Input(const PageInput& input, const PageContext& context) {
    return input_.Input(input, context.settings.shared, context.layout);
}

void AdvancedPageView::PaintImages(PageCanvas& c) {
    if (c.hovered != kNoControl) {
        // While the button is held, the hovered entry is copied from the down image, except for
        // sliders, which keep the over image during a drag.
        const bool fromDown = c.held && !IsAdvancedSlider(c.hovered);
        CopyEntry(c.painter, fromDown ? c.down : c.over, c.layout, c.hovered);
    }
    // Later steps paint over earlier ones: first the hover, then the look's down copies, then the
    // colour fills, then the sliders.
    const AdvancedLook look = AdvancedPageLook(c.settings.shared, c.layout);
    for (int entry : look.fromDown) {
        CopyEntry(c.painter, c.down, c.layout, entry);
    }
    for (const ColourFill& fill : look.colours) {
        FillEntry(c.painter, c.layout, fill.entry, fill.colour);
    }
    PaintSliders(c, look.sliders, images_.Get(kSliderKnobImage));
}

void AdvancedPageView::PaintTexts(PageCanvas& c) {
    c.painter.setFont(c.font);
    // Limited both by kLastText and by the layout; an empty layout gives -1, so the loop draws
    // nothing.
    const int last =
        std::min(advanced_entry::kLastText, static_cast<int>(c.layout.controls.size()) - 1);
    for (int entry = 0; entry <= last; ++entry) {
        const SkinControl& control = c.layout.controls[static_cast<std::size_t>(entry)];
        const std::optional<EntryText> text = AdvancedEntryText(entry, c.settings.shared);
        if (!text) {
            // An entry with no text from the rules shows the skin's caption in white.
            DrawCentred(c.painter, QRectOf(control), ToQString(control.caption), kCaptionWhite);
        } else if (text->rightAligned) {
            // Clear of the value box's border.
            DrawRightAligned(c.painter, QRectOf(control).adjusted(0, 0, -kValueInset, 0),
                             ToQString(text->text), text->colour);
        } else {
            DrawCentred(c.painter, QRectOf(control), ToQString(text->text), text->colour);
        }
    }
}

}  // namespace novu
