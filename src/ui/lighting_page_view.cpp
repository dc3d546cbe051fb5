/*
 * Draws and drives the lighting page from a LightingPageState built from the shared settings, the
 * current profile and the device's key count. PaintImages first draws the hovered entry and the
 * entries shown as pressed. It then draws either the lighting-off overlay, or the colour fills,
 * sliders and greyed entries. PaintTexts writes each text entry's skin caption, or the name of the
 * effect or reactive kind looked up in the LED text table. Acts and Input hand over to the
 * lighting page rules, and the drag state is kept between inputs until Leave resets it.
 */
#include "ui/lighting_page_view.h"

#include <algorithm>

#include "base/user_notices.h"
#include "skin/lighting_page_rules.h"
#include "skin/skin_catalog.h"
#include "ui/advanced_page_view.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

LightingPageState State(const PageContext& context) {
    const Settings& s = context.settings;
    // CurConfig & 3 keeps the profile index within 0 to 3; for example, a CurConfig of 5 selects
    // profile 1.
    return {s.shared, s.profiles[static_cast<std::size_t>(s.CurConfig & 3)], context.device.KEYNUM};
}

}  // namespace

bool LightingPageView::Acts(int entry, const PageContext& context) const {
    return LightingPageEntryActs(entry, State(context));
}

PageAction LightingPageView::Input(const PageInput& input, const PageContext& context) {
    return drag_.Input(input, State(context), context.layout);
}

void LightingPageView::PaintImages(PageCanvas& c) {
    if (c.hovered != kNoControl) {
        CopyEntry(c.painter, c.over, c.layout, c.hovered);
    }
    const LightingLook look =
        LightingPageLook(c.settings.shared, c.Profile(), c.device.KEYNUM, c.layout);
    for (int entry : look.fromDown) {
        CopyEntry(c.painter, c.down, c.layout, entry);
    }
    // With lighting off, the overlay is the last thing painted: no colours, sliders or greyed
    // entries are drawn over the pressed images.
    if (look.lightingOff) {
        CopyEntry(c.painter, images_.Get(kLightingOffImage), c.layout, lighting_entry::kOffOverlay);
        return;
    }
    for (const ColourFill& fill : look.colours) {
        FillEntry(c.painter, c.layout, fill.entry, fill.colour);
    }
    PaintSliders(c, look.sliders, images_.Get(kSliderKnobImage));
    const QPixmap greyed = images_.Get(kLightingNullImage);
    for (int entry : look.greyed) {
        CopyEntry(c.painter, greyed, c.layout, entry);
    }
}

void LightingPageView::PaintTexts(PageCanvas& c) {
    c.painter.setFont(c.font);
    const SharedSettings& shared = c.settings.shared;
    // Only entries up to kLastText that exist in the layout are visited, so a layout with fewer
    // controls is never indexed past its end.
    const int last =
        std::min(lighting_entry::kLastText, static_cast<int>(c.layout.controls.size()) - 1);
    for (int entry = 0; entry <= last; ++entry) {
        const SkinControl& control = c.layout.controls[static_cast<std::size_t>(entry)];
        QRect box = QRectOf(control);
        std::string text;
        switch (LightingTextOf(entry, shared, c.device.KEYNUM)) {
            case LightingText::None:
                continue;
            case LightingText::Skin:
                text = control.caption;
                break;
            case LightingText::SkinNarrowed:
                text = control.caption;
                // Slider captions lose kSliderCaptionInset from the box width, clamped at zero so
                // the box never gets a negative width.
                box.setWidth(std::max(0, box.width() - kSliderCaptionInset));
                break;
            case LightingText::EffectName:
                text = texts_.Text(TextTable::UniqueName_LED, EffectNameText(shared.LED_TYPE));
                break;
            case LightingText::ReactiveKindName: {
                // Reactive kind entries run in order from kFirstReactiveKind, so the offset is the
                // button slot: the third such entry reads LED_REACT_TYPE[2].
                const auto slot =
                    static_cast<std::size_t>(entry - lighting_entry::kFirstReactiveKind);
                text = texts_.Text(TextTable::UniqueName_LED,
                                   ReactiveKindNameText(c.Profile().LED_REACT_TYPE[slot]));
                break;
            }
        }
        DrawCentred(c.painter, box, ToQString(text), kCaptionWhite);
    }
}

}  // namespace novu
