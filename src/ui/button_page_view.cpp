/*
 * Paints the button page and passes its hit tests and input through the button page rules. State
 * builds the page state from the current profile, the device's button count and whether MODE_LIGHT
 * is 1, and both Acts and Input go through it. Painting copies highlights from the over or down
 * image, draws the host-macro badge over a hovered slot whose LEFT_MAC is 1, and labels each slot
 * with the name of its function code, taken from the function table, the macro library or the
 * recoil presets.
 */
#include "ui/button_page_view.h"

#include <QTimer>
#include <algorithm>

#include "base/user_notices.h"
#include "macro/macro_library.h"
#include "macro/recoil_presets.h"
#include "skin/button_page_rules.h"
#include "skin/main_window_skin.h"
#include "skin/skin_catalog.h"
#include "ui/skin_image_cache.h"
#include "ui/skin_paint.h"

namespace novu {

namespace {

// The last entry that PaintTexts labels; it is further limited to the layout's control count.
constexpr int kLastEntry = 70;
// Slot labels sit a little right of the centre, clear of the slot's accent bar.
constexpr int kLabelShift = 5;
// The sound-reactive entry's caption goes below its button, whose middle shows an icon.
constexpr int kBelowShiftX = 5;
constexpr int kBelowGap = 2;

}  // namespace

ButtonPageView::ButtonPageView(SkinImageCache& images, const MainWindowSkin& skin,
                               const MacroLibrary& library, const RecoilPresets& presets,
                               std::function<std::filesystem::path()> languageFolder,
                               UserNotices& notices)
    : images_(images),
      skin_(skin),
      library_(library),
      presets_(presets),
      languageFolder_(std::move(languageFolder)),
      notices_(notices) {}

ButtonPageState ButtonPageView::State(const Settings& settings,
                                      const DeviceDescription& device) const {
    // CurConfig & 3 selects one of four profiles; CurConfig 5 selects profile 1.
    return ButtonPageState{settings.profiles[static_cast<std::size_t>(settings.CurConfig & 3)],
                           device.KEYNUM, settings.shared.MODE_LIGHT == 1};
}

bool ButtonPageView::Acts(int entry, const PageContext& context) const {
    return ButtonPageEntryActs(entry, State(context.settings, context.device));
}

PageAction ButtonPageView::Input(const PageInput& input, const PageContext& context) {
    return ButtonPageInput(input, State(context.settings, context.device));
}

void ButtonPageView::PaintImages(PageCanvas& c) {
    const int keyNum = c.device.KEYNUM;
    for (int entry : ButtonPageHighlights(c.hovered, keyNum)) {
        // A held button draws each highlighted entry from the down image; otherwise the over image
        // is used.
        CopyEntry(c.painter, c.held ? c.down : c.over, c.layout, entry);
    }
    const int slot = HoveredSlot(c.hovered, keyNum);
    // A negative slot means the hovered entry is not a button slot, so no badge is drawn.
    if (slot < 0 || c.Profile().LEFT_MAC[static_cast<std::size_t>(slot)] != 1) {
        return;
    }
    // The badge is looked up in the current language folder on every paint, through the image
    // cache.
    const QPixmap badge = images_.GetIn(languageFolder_(), kHostMacroBadgeImage);
    if (!badge.isNull()) {
        c.painter.drawPixmap(kHostMacroBadgeX, kHostMacroBadgeY, badge);
    } else if (!badgeMissingShown_) {
        // Said once, and after the paint: a message box on every repaint would never let the
        // user go on, and a modal box inside a paint would paint the window again.
        badgeMissingShown_ = true;
        // A zero-delay timer runs the notice after the current paint has returned; the lambda
        // captures the notices object, not the view.
        QTimer::singleShot(0,
                           [&notices = notices_] { notices.ShowMessageBox(kHostMacroBadgeImage); });
    }
}

void ButtonPageView::PaintTexts(PageCanvas& c) {
    c.painter.setFont(c.font);
    // Clamped to 0..kButtonSlots so that slot indices into K stay within the slot count, whatever
    // count the device reports.
    const int keyNum = std::clamp(c.device.KEYNUM, 0, kButtonSlots);
    const SlotLabelSources sources{
        skin_.functions,
        [this](int group, int macro) { return library_.MacroNameOf(group, macro); },
        [this](int preset) { return presets_.Name(preset); },
    };
    const int last = std::min(kLastEntry, static_cast<int>(c.layout.controls.size()) - 1);
    // Starts after the header entries, which get no text from this loop.
    for (int entry = kHeaderEntryCount; entry <= last; ++entry) {
        const SkinControl& control = c.layout.controls[static_cast<std::size_t>(entry)];
        const int slot = entry - button_entry::kFirstSlot;
        // Slots the device has get their function's name; slot entries past the device's button
        // count fall through and show the skin caption.
        if (slot >= 0 && slot < keyNum) {
            const std::int32_t code = c.Profile().K[static_cast<std::size_t>(slot)];
            DrawCentred(c.painter, QRectOf(control).translated(kLabelShift, 0),
                        ToQString(SlotLabel(code, sources)), kCaptionWhite);
            continue;
        }
        QRect box = QRectOf(control);
        if (entry == button_entry::kSoundLighting) {
            // For a control 30 px high, the caption box moves 5 px right and 32 px down, just
            // below the button.
            box.translate(kBelowShiftX, control.height + kBelowGap);
        }
        DrawCentred(c.painter, box, ToQString(control.caption), kCaptionWhite);
    }
}

}  // namespace novu
